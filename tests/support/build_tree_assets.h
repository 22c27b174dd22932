#pragma once

#include "stage/assets/files.h"

namespace test_support {

/// Looks pictures up in the build tree's studio art and pack, which only the desktop stage knows
/// by itself: for the test programs of every platform.
inline void use_build_tree_assets() {
    stage::set_asset_search_paths({MAKEOVER_SOURCE_DIR "/assets", MAKEOVER_PACK_DIR});
}

}  // namespace test_support
