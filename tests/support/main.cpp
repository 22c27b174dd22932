#include <gtest/gtest.h>

#include <cstdlib>

#include "stage/assets/files.h"

int main(int argc, char** argv) {
    // Tests never open a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The build tree's studio art and pack, which only the desktop stage knows by itself.
    stage::set_asset_search_paths({MAKEOVER_SOURCE_DIR "/assets", MAKEOVER_PACK_DIR});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
