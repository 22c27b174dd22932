#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "bridge/admob_helper.h"
#include "bridge/in_process_host.h"

class HostOverlays;

/// The host that stands in for the Android activity on a desktop: every method of
/// host_methods() by its exact name and signature, each showing what a phone would show on
/// the overlays (adverts, videos, the exit dialog, notices naming what the phone would open,
/// the banner). "getScaleLevel" answers the banner fraction. The overlays must outlive it.
std::unique_ptr<InProcessHost> make_desktop_host(HostOverlays& overlays,
                                                 std::shared_ptr<std::atomic<float>> banner);

/// The methods the desktop host has.
std::vector<HostMethod> desktop_host_methods();
