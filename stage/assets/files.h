#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

/// Sets the folders in which asset names are looked up, first match wins. The default is
/// the studio's `assets/` folder, then the generated pack, of the build tree on the desktop;
/// none elsewhere.
void set_asset_search_paths(std::vector<std::string> folders);
const std::vector<std::string>& asset_search_paths();

/// The full path of an asset name, or nothing when no folder holds it. Names are relative
/// paths inside the asset folders ("fonts/Marker Felt.ttf"); a name that climbs out of them
/// ("..") or is absolute is never found.
std::optional<std::string> find_asset(const std::string& name);

/// Reads the bytes of an asset by name; nothing when its source has no such file.
using AssetReader = std::function<std::optional<std::string>(const std::string& name)>;

/// Reads every asset through `reader` instead of the folders (a host that serves the files of
/// its package); an empty reader restores the folders. Names are checked as find_asset checks
/// them before the reader sees them.
void set_asset_reader(AssetReader reader);

/// The whole content of an asset, or nothing when no source holds it (not logged, so that the
/// caller can say what was missing).
std::optional<std::string> load_asset(const std::string& name);

/// The content of every version of an asset, the winning one first: one for each folder that
/// holds it, or the reader's one.
std::vector<std::string> load_asset_versions(const std::string& name);

/// True when a source holds the asset.
bool asset_exists(const std::string& name);

/// The whole content of an asset file, or nothing (logged once by name) when it is missing.
std::optional<std::string> read_asset(const std::string& name);

/// The folder where the game may write (settings file, saved photo), with a trailing '/'.
/// It is created on first use; the default is a per-user data folder.
const std::string& writable_path();
/// Overrides the writable folder; an empty name restores the default.
void set_writable_path(std::string folder);

}  // namespace stage
