/*
 * Fetches an asset's bytes, passing its name as the only argument.
 */
#include "bridge/host_assets.h"

#include "bridge/host_channel.h"

std::optional<std::string> read_asset_from_host(const std::string& name) {
    return host_channel().call_bytes(kReadAssetMethod.name, kReadAssetMethod.signature, {name});
}
