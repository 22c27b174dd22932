/*
 * Checks that a global panel pointer is set while its scene is shown and null again once back has
 * led to the level screen.
 */
#include "activities/photo/photo_view_playarea.h"

#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/shared_state.h"
#include "stage/run/stage.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

// One frame runs after each scene change before anything is read; a wrong first screen ends the
// test there.
TEST(PhotoViewPlayarea, ItsSettingsPanelIsKnownOnlyWhileTheSceneLives) {
    GameHarness game;
    game.frames(1);
    stage::Stage::instance().replace_scene(photo_view_playarea::scene());
    game.frames(1);
    ASSERT_EQ(game.screen(), "photo_view_playarea");
    EXPECT_NE(Setting_Playarea1, nullptr);
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(Setting_Playarea1, nullptr);
}

}  // namespace
