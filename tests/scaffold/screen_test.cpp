/*
 * Runs the shared Screen behaviour headless: the squeeze under a banner, the mapping of touches on
 * a squeezed screen, the input lock and the back key. Some tests follow the app's own screens from
 * the loading screen on; others swap in a TestScreen that keeps the points its hooks receive. The
 * banner fraction reaches a screen through the shared scale_view, filled from the host's
 * getScaleLevel answer or written by the test.
 */
#include "scaffold/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "stage/actions/actions.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

// exit_dialog is what turns the back key into the host's extiDialog call counted under InputLock.
constexpr ScreenTraits kTestTraits{ScreenTraits::top_centre_anchor | ScreenTraits::touch_listener |
                                       ScreenTraits::touch_correction |
                                       ScreenTraits::keypad_at_creation,
                                   BackKey::exit_dialog,
                                   {0.0f, 0.5f}};

// A screen that records where its touches were tested and can lock input.
struct TestScreen : Screen {
    TestScreen() : Screen(kTestTraits) {}
    void touch_began_at(stage::Vec2 p) override {
        tested.push_back(p);
        if (lock_on_tap)
            lock_input(0.8f);
    }
    void touch_moved_at(stage::Vec2 p) override { moved.push_back(p); }
    void touch_ended_at(stage::Vec2 p) override {
        ended.push_back(p);
        // Marks the hook's place in the log, so a test can see whether it runs before the touch's
        // coordinate line.
        stage::log("ended at hook");
    }
    using Screen::lock_input;
    // Points as the hooks get them, already mapped back into the unsqueezed screen.
    std::vector<stage::Vec2> tested, moved, ended;
    bool lock_on_tap = false;
};

HeadlessOptions with_banner(float fraction) {
    HeadlessOptions options;
    options.banner = fraction;
    return options;
}

HeadlessOptions without_host() {
    HeadlessOptions options;
    options.no_host = true;
    return options;
}

// Takes a raw pointer to the first child before the scene is moved away; it stays good only while
// that scene is alive.
TestScreen* show_test_screen(GameHarness& game) {
    game.frames(1);
    auto scene = Screen::scene<TestScreen>();
    auto* screen = static_cast<TestScreen*>(scene->children().front().get());
    stage::Stage::instance().replace_scene(std::move(scene));
    game.frames(1);
    return screen;
}

stage::Layer* running_layer() {
    return static_cast<stage::Layer*>(
        stage::Stage::instance().running_scene()->children().front().get());
}

// With a 0.9 answer one question is enough: none by 4.95 s, one by 5.05 s, and the shrink is still
// under way half a second later.
TEST(BannerSqueeze, LoadingScreenAsksFromFiveSecondsAndShrinksWithItsTopEdgeFixed) {
    GameHarness game(with_banner(0.9f));
    game.wait(4.95);
    EXPECT_EQ(game.host_calls("getScaleLevel"), 0);
    game.wait(0.1);
    EXPECT_EQ(game.host_calls("getScaleLevel"), 1);
    EXPECT_EQ(game.count("log Get Scale Height 0.900000"), 1);
    EXPECT_EQ(game.count("log continues call= 0.900000"), 1);
    game.wait(0.5);
    EXPECT_EQ(game.count("log not zero call= 0.900000"), 1);
    EXPECT_EQ(game.count("log zelbon_VIEW_SCALE= 0.900000"), 1);
    const float halfway = running_layer()->scale_y();
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    game.wait(1.0);
    stage::Layer* layer = running_layer();
    EXPECT_FLOAT_EQ(layer->scale_y(), 0.9f);
    EXPECT_FLOAT_EQ(layer->scale_x(), 1.0f);
    EXPECT_NEAR(layer->bounding_box().max_y(), 1024, 1e-3);
    // 1024 - 1024 * 0.9 = 102.4: only the bottom edge rises.
    EXPECT_NEAR(layer->bounding_box().min_y(), 102.4, 1e-3);
}

TEST(BannerSqueeze, LaterScreensSqueezeAtOnceWithoutAskingTheHost) {
    GameHarness game(with_banner(0.9f));
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    const int asked = game.host_calls("getScaleLevel");
    game.wait(1.0);
    EXPECT_EQ(game.host_calls("getScaleLevel"), asked);
    EXPECT_FLOAT_EQ(running_layer()->scale_y(), 0.9f);
}

// An answer of 1 leaves the question open, so polling goes on: 60 frames, 60 calls.
TEST(BannerSqueeze, AHostThatAnswersOneIsAskedEveryFrameAndNothingShrinks) {
    GameHarness game;
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    const int before = game.host_calls("getScaleLevel");
    game.frames(60);
    EXPECT_EQ(game.host_calls("getScaleLevel") - before, 60);
    EXPECT_FLOAT_EQ(running_layer()->scale_y(), 1.0f);
}

TEST(BannerSqueeze, AHostWithoutTheMethodLeavesTheScreenUnsqueezed) {
    GameHarness game(without_host());
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.frames(30);
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(game.events("log Get Scale Height").empty());
    // The call was tried and reported missing; scale_view simply keeps 1.
    EXPECT_GT(game.count("host-missing getScaleLevel ()F"), 0);
    EXPECT_FLOAT_EQ(running_layer()->scale_y(), 1.0f);
}

TEST(BannerSqueeze, AFractionOutsideZeroToOneIsIgnoredAndSaidOnce) {
    const float kInfinity = std::numeric_limits<float>::infinity();
    for (const float fraction : {std::nanf(""), 0.0f, -0.5f, 5.0f, kInfinity, -kInfinity}) {
        SCOPED_TRACE(fraction);
        GameHarness game(with_banner(fraction));
        ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
        game.wait(1.0);
        EXPECT_EQ(scale_view, 1.0f);
        EXPECT_FLOAT_EQ(running_layer()->scale_y(), 1.0f);
        // The host repeats its bad answer on later polls, yet it is logged a single time.
        EXPECT_EQ(game.events("log banner fraction").size(), 1u);
        TestScreen* screen = show_test_screen(game);
        game.tap(100, 300);
        ASSERT_EQ(screen->tested.size(), 1u);
        EXPECT_FLOAT_EQ(screen->tested[0].y, 300) << "taps land where they are";
        // Works only because a refused answer does not stop the polling.
        game.set_banner(0.9f);
        game.wait(1.0);
        EXPECT_FLOAT_EQ(running_layer()->scale_y(), 0.9f) << "a good answer later is taken";
    }
}

TEST(BannerSqueeze, TheSqueezeWaitsForAnEntranceZoomToEnd) {
    GameHarness game(with_banner(0.9f));
    scale_view = 0.9f;
    TestScreen* screen = show_test_screen(game);
    screen->set_scale(2.0f);
    // Zoom and squeeze both set the scale, so the squeeze may start only after this half second:
    // its log line is absent after 20 frames and there 0.4 s later.
    screen->run_action(stage::scale_to(0.5f, 1.0f));
    game.frames(20);
    EXPECT_EQ(game.count("log zelbon_VIEW_SCALE= 0.900000"), 0);
    game.wait(0.4);
    EXPECT_EQ(game.count("log zelbon_VIEW_SCALE= 0.900000"), 1);
    game.wait(0.6);
    EXPECT_FLOAT_EQ(screen->scale_y(), 0.9f);
}

struct CorrectionCase {
    float banner;
    float y;
    float tested_y;
};

// Squeezed towards its top edge, the screen draws its design point y at
// 1024 - (1024 - y) * banner: a touch there is tested at y, in the lower half and the upper.
TEST(TouchCorrection, TouchesUnderABannerAreTestedWhereTheScreenDrawsThem) {
    // In the first row the touch is at 1024 - 724 * 0.9 = 372.4, and mapping back gives 1024 -
    // (1024 - 372.4) / 0.9 = 300. The last row has no squeeze, so y stays as it is.
    constexpr CorrectionCase cases[] = {{0.9f, 1024 - 724 * 0.9f, 300},
                                        {0.9f, 1024 - 512 * 0.9f, 512},
                                        {0.9f, 1024 - 100 * 0.9f, 924},
                                        {0.8f, 1024 - 924 * 0.8f, 100},
                                        {1.0f, 300, 300}};
    for (const CorrectionCase& c : cases) {
        GameHarness game;
        // Written before the screen is shown, since the default host answers 1.
        scale_view = c.banner;
        TestScreen* screen = show_test_screen(game);
        game.wait(1);
        ASSERT_FLOAT_EQ(screen->scale_y(), c.banner);
        game.tap(100, c.y);
        ASSERT_EQ(screen->tested.size(), 1u);
        EXPECT_NEAR(screen->tested[0].y, c.tested_y, 0.01f)
            << "banner " << c.banner << " y " << c.y;
        EXPECT_NEAR(screen->tested[0].x, 100, 0.01f);
    }
}

// Moves and the end are taken into the screen's space as the begin is; the log line keeps the
// touch as the player made it.
TEST(TouchHooks, MovesAndTheEndReachTheScreenWhereItDrawsThemBeforeTheEndsLogLine) {
    GameHarness game;
    scale_view = 0.5f;
    TestScreen* screen = show_test_screen(game);
    game.wait(1);
    // At half height y maps to 1024 - (1024 - y) / 0.5: the start 524 becomes 24, the midpoint 574
    // becomes 124 and the end 624 becomes 224. x is not squeezed and passes unchanged.
    game.drag({100, 524}, {200, 624}, 2);
    ASSERT_EQ(screen->tested.size(), 1u);
    EXPECT_NEAR(screen->tested[0].y, 24, 0.01f);
    ASSERT_EQ(screen->moved.size(), 2u);
    EXPECT_NEAR(screen->moved[0].x, 150, 0.01f);
    EXPECT_NEAR(screen->moved[0].y, 124, 0.01f);
    ASSERT_EQ(screen->ended.size(), 1u);
    EXPECT_NEAR(screen->ended[0].y, 224, 0.01f);
    const std::vector<std::string> logs = game.events("log ");
    const auto hook = std::find(logs.begin(), logs.end(), "ended at hook");
    ASSERT_NE(hook, logs.end());
    ASSERT_NE(hook + 1, logs.end());
    // The hook's line must come directly before the touch line, which still holds the raw 200,
    // 624.
    EXPECT_EQ(*(hook + 1), "x= 200.000000  y = 624.000000");
}

TEST(InputLock, NoTapOrBackKeyActsUntilTheLockEnds) {
    GameHarness game;
    TestScreen* screen = show_test_screen(game);
    screen->lock_on_tap = true;
    game.tap(10, 900);
    EXPECT_EQ(game.count("input off"), 1);
    screen->lock_on_tap = false;
    // The lock lasts 0.8 s: at 0.7 s the tap and the back key are dropped, not queued, and 0.1 s
    // more ends it.
    game.wait(0.7);
    game.tap(10, 900);
    game.back();
    EXPECT_EQ(screen->tested.size(), 1u);
    EXPECT_EQ(game.host_calls("extiDialog"), 0);
    game.wait(0.1);
    EXPECT_EQ(game.count("input on"), 1);
    game.tap(10, 900);
    game.back();
    EXPECT_EQ(screen->tested.size(), 2u);
    EXPECT_EQ(game.host_calls("extiDialog"), 1);
}

TEST(BackKey, LoadingScreenAsksForTheExitDialogAndKeepsItsTimer) {
    GameHarness game;
    game.wait(2.0);
    game.back();
    EXPECT_EQ(game.count("log You pressed back button"), 1);
    EXPECT_EQ(game.host_calls("extiDialog"), 1);
    EXPECT_EQ(game.screen(), "Loading_Screen");
    // 2.0 s and 8.1 s together pass the loading screen's own change to the home screen, which the
    // dialog request must not stop.
    game.wait(8.1);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

// wait_for_screen returns as the screen appears, so the two presses fall at 0.5 s, ignored, and at
// 1.0 s, taken.
TEST(BackKey, HomeScreenTakesTheBackKeyOnlyFromOneSecondAfterItAppears) {
    GameHarness game;
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.wait(0.5);
    game.back();
    EXPECT_EQ(game.host_calls("extiDialog"), 0);
    game.wait(0.5);
    game.back();
    EXPECT_EQ(game.host_calls("extiDialog"), 1);
}

TEST(BackKey, HubReturnsToTheHomeScreen) {
    GameHarness game;
    game.frames(1);
    // A replacement takes effect on the next frame, hence the frames stepped here and after the
    // back key.
    stage::Stage::instance().replace_scene(hub_scene());
    game.frames(1);
    ASSERT_EQ(game.screen(), "level_screen");
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

}  // namespace
