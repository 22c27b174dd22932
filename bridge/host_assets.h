#pragma once

#include <optional>
#include <string>

#include "bridge/admob_helper.h"

/// The host method that returns the bytes of a packaged asset by name, null when it has none.
constexpr HostMethod kReadAssetMethod{"readAsset", "(Ljava/lang/String;)[B"};

/// The bytes of an asset as the host reads them from its package; nothing when it has no such
/// file or no such method (the failed lookup is logged once).
std::optional<std::string> read_asset_from_host(const std::string& name);
