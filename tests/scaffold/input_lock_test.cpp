/*
 * Checks that an input lock taken on a screen already being replaced does not outlive it. Each
 * table row brings a fresh harness to a screen and names two touch points. The one test body
 * presses both, waits, then counts the lock's events and sends a back key to the screen that
 * arrived.
 */
#include <gtest/gtest.h>

#include <functional>

#include "screens/games_link_screen.h"
#include "stage/run/stage.h"
#include "tests/support/game_harness.h"

namespace {

using stage::TouchPhase;
using test_support::GameHarness;

// Two fingers land in one frame: the first replaces the screen, the second locks input on the
// screen being replaced, whose timer that would end the lock dies with it.
struct TwoFingers {
    const char* name;
    std::function<void(GameHarness&)> show_screen;
    stage::Vec2 replaces;
    stage::Vec2 locks;
};

const TwoFingers kTwoFingers[] = {
    {"home_play_and_video",
     [](GameHarness& game) {
         ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
         game.wait(1.1);
     },
     {134, 103},
     {60, 965}},
    {"games_link_previous_and_video",
     [](GameHarness& game) {
         game.frames(1);
         stage::Stage::instance().replace_scene(GamesLink_Screen::scene());
         game.wait(1);
     },
     {100, 958},
     {700.430603f, 958.25061f}},
};

// GoogleTest finds this by argument lookup and prints the row's name in place of raw bytes.
void PrintTo(const TwoFingers& c, std::ostream* out) {
    *out << c.name;
}

class InputLockTest : public testing::TestWithParam<TwoFingers> {};

TEST_P(InputLockTest, EndsWithTheScreenThatTookIt) {
    GameHarness game;
    GetParam().show_screen(game);
    const stage::Vec2 replaces = GetParam().replaces;
    const stage::Vec2 locks = GetParam().locks;
    game.clear_events();
    game.touch(TouchPhase::began, replaces.x, replaces.y);
    // No frame is stepped between the presses, so the outgoing screen still receives this one and
    // locks.
    game.touch(TouchPhase::began, locks.x, locks.y);
    game.frames(1);
    game.touch(TouchPhase::ended, locks.x, locks.y);
    game.wait(2);
    ASSERT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(game.count("input off"), 1);
    EXPECT_EQ(game.count("input on"), 1);
    // A lock left behind would swallow this key.
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screen(), "HelloWorld") << "the hub hears its back key";
}

INSTANTIATE_TEST_SUITE_P(Screens, InputLockTest, testing::ValuesIn(kTwoFingers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
