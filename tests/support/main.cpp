#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/build_tree_assets.h"

int main(int argc, char** argv) {
    // Tests never open a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::use_build_tree_assets();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
