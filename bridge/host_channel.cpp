/*
 * Owns the one current host channel and gives the optional channel methods defaults that behave
 * like a failed lookup. host_channel() returns whatever set_host_channel last installed, starting
 * with an empty in-process host.
 */
#include "bridge/host_channel.h"

#include "bridge/in_process_host.h"
#include "stage/base/log.h"

const char* const AppActivityClassName = MAKEOVER_HOST_CLASS;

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
    // Null restores an empty in-process host, so host_channel() can always dereference. The
    // previous channel is destroyed here, which leaves earlier references to it dangling.
    current_channel() = channel ? std::move(channel) : std::make_unique<InProcessHost>();
}

void log_host_method_missing(const char* method, const char* signature) {
    // The key joins name and signature, so the same name with another signature is logged
    // separately.
    stage::log_once(std::string("host:") + method + signature, "host method not found: %s %s",
                    method, signature);
}

bool HostChannel::call_void_with(const char* method, const char* signature, const HostArguments&) {
    log_host_method_missing(method, signature);
    return false;
}

std::optional<std::int32_t> HostChannel::call_int(const char* method, const char* signature,
                                                  const HostArguments&) {
    log_host_method_missing(method, signature);
    return std::nullopt;
}

std::optional<std::string> HostChannel::call_bytes(const char* method, const char* signature,
                                                   const HostArguments&) {
    log_host_method_missing(method, signature);
    return std::nullopt;
}
