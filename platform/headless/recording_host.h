#pragma once

#include <atomic>
#include <memory>

#include "bridge/in_process_host.h"

/// A host that has every method the bridge can reach and does nothing but answer the banner
/// fraction; its observer sees every call.
std::unique_ptr<InProcessHost> make_recording_host(std::shared_ptr<std::atomic<float>> banner);
