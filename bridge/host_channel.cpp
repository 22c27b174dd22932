#include "bridge/host_channel.h"

#include "bridge/in_process_host.h"

namespace {

std::unique_ptr<HostChannel>& current_channel() {
    static std::unique_ptr<HostChannel> channel = std::make_unique<InProcessHost>();
    return channel;
}

}  // namespace

HostChannel& host_channel() {
    return *current_channel();
}

void set_host_channel(std::unique_ptr<HostChannel> channel) {
    current_channel() = channel ? std::move(channel) : std::make_unique<InProcessHost>();
}
