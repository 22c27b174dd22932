/*
 * Builds an in-process host in which each method listed by host_methods() answers the shared
 * banner value, read at call time.
 */
#include "platform/headless/recording_host.h"

#include "bridge/admob_helper.h"

std::unique_ptr<InProcessHost> make_recording_host(std::shared_ptr<std::atomic<float>> banner) {
    auto host = std::make_unique<InProcessHost>();
    for (const HostMethod& m : host_methods()) {
        host->add(m.name, m.signature, [banner](std::int64_t) { return banner->load(); });
    }
    return host;
}
