/*
 * Drives the game-links screen through a headless harness and checks what the player and the host
 * would notice. Tests show the screen, tap pictures by file name or press back, and then read the
 * recorded sounds, log lines, host calls and the name of the current screen. Tests that look at
 * sounds first clear what entering the screen recorded.
 */
#include "screens/games_link_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/screen_nodes.h"

namespace {

using screen_nodes::NodeLine;
using screen_nodes::tap_picture;
using test_support::GameHarness;

// Tile k, counted from 1, belongs to entry k - 1.
const char* const kLinks[] = {"game1_link", "game2_link", "game3_link", "game4_link"};

// The hub's next button lies far off-screen, so the screen is shown directly; the tests tap
// once its first frame has run.
void enter_games_link(GameHarness& game) {
    screen_nodes::show_scene(game, GamesLink_Screen::scene());
    ASSERT_EQ(game.screen(), "GamesLink_Screen");
}

int link_calls(const GameHarness& game) {
    int n = 0;
    for (const char* link : kLinks)
        n += game.host_calls(link);
    return n;
}

TEST(GamesLink, LogsItsCreationStepsInOrder) {
    GameHarness game;
    enter_games_link(game);
    const std::vector<std::string> expected = {"1_level", "2_level", "3_level", "6_level"};
    std::vector<std::string> steps;
    for (const std::string& line : game.events("log ")) {
        // Keeps lines made of one character and _level, whatever the character, so an unexpected
        // 4_level would fail the comparison too.
        if (line.size() == 7 && line.compare(1, 6, "_level") == 0)
            steps.push_back(line);
    }
    EXPECT_EQ(steps, expected);
}

TEST(GamesLink, EachTileAsksTheHostForItsOwnGameAndTheScreenStays) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        GameHarness game;
        enter_games_link(game);
        game.clear_events();
        tap_picture(game, "game" + std::to_string(k) + ".png");
        EXPECT_EQ(game.events("sound "), std::vector<std::string>{"level_viewtap.mp3"});
        EXPECT_EQ(game.host_calls(kLinks[k - 1]), 1);
        // One call to the tile's own link and one over the four links together means that no other
        // link was called.
        EXPECT_EQ(link_calls(game), 1);
        EXPECT_EQ(game.count("input off"), 0);
        game.frames(2);
        EXPECT_EQ(game.screen(), "GamesLink_Screen");
    }
}

TEST(GamesLink, TilesSwingAgainstEachOther) {
    GameHarness game;
    enter_games_link(game);
    // The first frame has already run, so this stops 0.5 s after the screen was made, at the far
    // end of the swing; half a second later the signs are reversed.
    game.wait(0.5 - 1.0 / 60);
    constexpr float kSwing[] = {3, -3, 3, -3};
    for (int k = 1; k <= 4; ++k) {
        const NodeLine tile =
            screen_nodes::node_with_file(game, "game" + std::to_string(k) + ".png");
        EXPECT_NEAR(tile.rotation, kSwing[k - 1], 1e-3) << k;
    }
    game.wait(0.5);
    for (int k = 1; k <= 4; ++k) {
        const NodeLine tile =
            screen_nodes::node_with_file(game, "game" + std::to_string(k) + ".png");
        EXPECT_NEAR(tile.rotation, -kSwing[k - 1], 1e-3) << k;
    }
}

TEST(GamesLink, VideoButtonAsksForAVideoAndNoTapActsForZeroPointEightSeconds) {
    GameHarness game;
    enter_games_link(game);
    game.clear_events();
    tap_picture(game, "video_ads_button.png");
    EXPECT_EQ(game.events("sound "), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(game.count("input off"), 1);
    // The lock ends in the timers of the 48th frame after the tap, after that frame's input.
    game.frames(44);
    // This press and the tap after it fall in the last frames of the 0.8 s lock, 48 frames at 60 a
    // second, and are lost. The same tap succeeds below, so the lock and not the position stopped
    // it.
    game.back();
    tap_picture(game, "game2.png");
    EXPECT_EQ(link_calls(game), 0);
    EXPECT_EQ(game.count("input on"), 1);
    EXPECT_EQ(game.screen(), "GamesLink_Screen");
    tap_picture(game, "game2.png");
    EXPECT_EQ(game.host_calls("game2_link"), 1);
}

TEST(GamesLink, PreviousButtonLeadsToTheHub) {
    GameHarness game;
    enter_games_link(game);
    game.clear_events();
    tap_picture(game, "Previous.png");
    EXPECT_EQ(game.count("sound level_viewtap.mp3"), 1);
    EXPECT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(link_calls(game), 0);
}

TEST(GamesLink, BackKeyLeadsToTheHub) {
    GameHarness game;
    enter_games_link(game);
    game.back();
    EXPECT_EQ(game.count("log You pressed back button"), 1);
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
}

}  // namespace
