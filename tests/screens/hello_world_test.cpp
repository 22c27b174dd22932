/*
 * Drives the home screen through the headless harness and checks its layout, its animations frame
 * by frame, and what its buttons, timer and back key do. Apart from the title test, tests arrive
 * through reach_home, which leaves the screen one frame old; the frame counts and waits below
 * allow for that frame. Pictures are found by file name or by their place among the screen's
 * children, so the Slot values, the resting table and the drawing order must agree.
 */
#include "screens/hello_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_nodes.h"

namespace {

using screen_nodes::NodeLine;
using screen_nodes::screen_children;
using screen_nodes::show_scene;
using screen_nodes::tap_picture;
using test_support::GameHarness;

// Indexes into the screen's children in drawing order. The panel comes last because its z-order is
// 5 and the pictures have 0, so a picture added to the screen shifts the values after it.
enum Slot { kBackground, kTitle, kCharacter, kPlayButton, kVideoButton, kLanguageButton, kPanel };

HeadlessOptions on_device(const char* language) {
    HeadlessOptions options;
    options.language = language;
    return options;
}

// The home screen as a player reaches it, on the frame it first shows (one frame after it
// was made).
void reach_home(GameHarness& game) {
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
}

struct TitleCase {
    int stored;  ///< "set_language" before the home screen is made; -1: never written
    const char* device;
    int title;
    bool lockopen;
};

// Stored 1, 6 and 11 win over the device language; 0 and 12 are passed over and the device
// decides, as when nothing was stored. With 12 and de the title is 5.
TEST(HomeTitle, ComesFromTheStoredLanguageOrElseTheDeviceLanguage) {
    constexpr TitleCase cases[] = {
        {-1, "fr", 4, false}, {-1, "it", 3, false},  {-1, "pt", 3, false},  {-1, "ar", 1, false},
        {-1, "zh", 2, false}, {-1, "en", 3, false},  {-1, "de", 5, false},  {-1, "ja", 8, false},
        {-1, "ko", 9, false}, {-1, "ru", 10, false}, {-1, "es", 11, false}, {0, "es", 11, false},
        {12, "de", 5, false}, {6, "fr", 6, true},    {1, "ru", 1, true},    {11, "ko", 11, true},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " device " << c.device);
        GameHarness game(on_device(c.device));
        if (c.stored >= 0)
            stage::Stage::instance().settings().set_int("set_language", c.stored);
        show_scene(game, home_scene());
        const NodeLine title = screen_children(game).at(kTitle);
        EXPECT_EQ(title.file, "Language_title_" + std::to_string(c.title) + ".png");
        EXPECT_NEAR(title.position.x, 379.008209, 0.01);
        EXPECT_NEAR(title.position.y, 1014.173584, 0.01);
        EXPECT_EQ(game.count("log lockopen"), c.lockopen ? 1 : 0);
        // LanguageID of a fresh process, not the stored value.
        EXPECT_EQ(game.count("log ID0"), c.lockopen ? 1 : 0);
        // The fallback leaves the setting as it was: 12 is still 12 afterwards, and one never
        // written reads as 0.
        EXPECT_EQ(game.stored_int("set_language"), c.stored < 0 ? 0 : c.stored);
    }
}

struct RestingPicture {
    const char* file;
    float x, y;
};

constexpr RestingPicture kResting[] = {
    {"main_bg.png", 384, 512},
    {"Language_title_3.png", 379.008209f, 1014.173584f},
    {"Character-1.png", 460.873535f, 359.251404f},
    {"Play-Button.png", 134.410797f, 103.672005f},
    {"video_ads_button.png", 60, 965},
    {"Multi_Button.png", 713.457764f, 965.254089f},
};

TEST(HomeScreen, ZoomsInFromDoubleSizeWithItsTopEdgeFixed) {
    GameHarness game;
    reach_home(game);
    const NodeLine first = scene_reader::of_kind(game, "layer").front();
    // The zoom goes from 2 to 1 in 0.5 s, or 30 frames, and one frame has passed: 2 - 1/30.
    EXPECT_NEAR(first.scale_y, 2.0 - 1.0 / 30, 1e-4);
    EXPECT_NEAR(first.box.max_y(), 1024, 0.01);
    const std::vector<NodeLine> pictures = screen_children(game);
    ASSERT_EQ(pictures.size(), std::size(kResting) + 1);
    for (size_t i = 0; i < std::size(kResting); ++i) {
        SCOPED_TRACE(kResting[i].file);
        EXPECT_EQ(pictures[i].kind, "sprite");
        EXPECT_EQ(pictures[i].file, kResting[i].file);
        EXPECT_NEAR(pictures[i].position.x, kResting[i].x, 0.01);
        EXPECT_NEAR(pictures[i].position.y, kResting[i].y, 0.01);
        EXPECT_EQ(pictures[i].z, 0);
    }
    EXPECT_EQ(pictures[kBackground].scale_x, 1.0f);
    EXPECT_EQ(pictures[kCharacter].scale_x, 0.9f);
    EXPECT_EQ(pictures[kPanel].kind, "layer");
    EXPECT_EQ(pictures[kPanel].z, 5);
    game.wait(0.5 - 1.0 / 60);
    const NodeLine zoomed = scene_reader::of_kind(game, "layer").front();
    // Compared exactly: the zoom has to land on 1, not near it.
    EXPECT_EQ(zoomed.scale_x, 1.0f);
    EXPECT_EQ(zoomed.scale_y, 1.0f);
    EXPECT_NEAR(zoomed.box.max_y(), 1024, 0.01);
}

// What the swinging title and the pulsing buttons show at a moment.
struct Beat {
    float seconds;  ///< counted from the frame the screen was made
    Slot slot;
    float scale;
    float rotation;
};

// In time order: one home screen is run through them.
constexpr Beat kBeats[] = {
    {0.25f, kTitle, 1, -1.5f},
    {0.35f, kPlayButton, 0.45f, 0},
    {0.35f, kVideoButton, 0.9f, 0},
    {0.35f, kLanguageButton, 1, 0},
    {0.5f, kTitle, 1, -3},
    {0.7f, kPlayButton, 0.9f, 0},
    {0.75f, kTitle, 1, 0},
    {1.0f, kTitle, 1, 3},
    {1.05f, kPlayButton, 0.95f, 0},
    {1.05f, kVideoButton, 0.95f, 0},
    {1.05f, kLanguageButton, 1.05f, 0},
    {1.4f, kPlayButton, 1, 0},
    {1.4f, kVideoButton, 1, 0},
    {1.4f, kLanguageButton, 1.1f, 0},
    {1.5f, kTitle, 1, -3},
    {1.75f, kPlayButton, 0.95f, 0},
    {2.1f, kLanguageButton, 1, 0},
    {2.1f, kCharacter, 0.9f, 0},
};

// The title goes from 0 to -3 in the first half second, then from side to side in half a second,
// passing 0 at 0.75 s. The play button is at 0.45 at 0.35 s and 0.9 at 0.7 s, then goes up to 1 at
// 1.4 s and down again.
TEST(HomeScreen, TitleSwingsAndButtonsPulseBetweenTheirScales) {
    GameHarness game;
    reach_home(game);
    // reach_home has used up the first frame.
    int elapsed = 1;
    for (const Beat& b : kBeats) {
        // Adding 0.5 rounds to the nearest frame. A product such as 0.35 * 60 may come out just
        // under 21, and plain truncation would give 20.
        const int target = static_cast<int>(b.seconds * 60 + 0.5f);
        ASSERT_GE(target, elapsed) << "beats out of time order";
        game.frames(target - elapsed);
        elapsed = target;
        SCOPED_TRACE(testing::Message() << "slot " << b.slot << " at " << b.seconds << " s");
        const NodeLine node = screen_children(game).at(b.slot);
        EXPECT_NEAR(node.scale_x, b.scale, 1e-3);
        EXPECT_NEAR(node.scale_y, b.scale, 1e-3);
        EXPECT_NEAR(node.rotation, b.rotation, 1e-3);
    }
}

// Every arrival: after the loading screen and back from the hub.
TEST(HomeScreen, AsksForTheMoreGamesPageZeroPointEightSecondsAfterEveryArrival) {
    GameHarness game;
    reach_home(game);
    for (int arrival = 1; arrival <= 2; ++arrival) {
        SCOPED_TRACE(testing::Message() << "arrival " << arrival);
        // The timer fires in the 48th frame after the one the screen was made in.
        game.frames(46);
        // 1 + 46 = 47 frames have passed, one short of the 48 that make 0.8 s.
        EXPECT_EQ(game.host_calls("moreGames"), arrival - 1);
        game.frames(1);
        EXPECT_EQ(game.host_calls("moreGames"), arrival);
        game.wait(2.0);
        EXPECT_EQ(game.host_calls("moreGames"), arrival);
        show_scene(game, hub_scene());
        game.back();
        // Leaves the new home screen one frame old, as reach_home did, so the same count of 46
        // fits the second arrival.
        game.frames(1);
        ASSERT_EQ(game.screen(), "HelloWorld");
    }
}

TEST(HomeScreen, BackKeyDoesNothingInTheFirstSecondAndThenAsksForTheExitDialog) {
    GameHarness game;
    reach_home(game);
    // Brings the screen to frame 59, so the first back lands in frame 60 and is still ignored, and
    // the second in a later one.
    game.frames(58);
    game.back();  // one second after the screen was made: key handling comes on after input
    EXPECT_EQ(game.host_calls("extiDialog"), 0);
    EXPECT_EQ(game.count("log You pressed back button"), 0);
    game.back();
    EXPECT_EQ(game.host_calls("extiDialog"), 1);
    EXPECT_EQ(game.count("log You pressed back button"), 1);
    game.frames(2);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

TEST(HomeScreen, PlayButtonPlaysItsSoundAndOpensTheHub) {
    GameHarness game;
    reach_home(game);
    game.wait(0.5);
    tap_picture(game, "Play-Button.png");
    EXPECT_EQ(game.count("sound play_btn.mp3"), 1);
    EXPECT_EQ(game.count("sound click.mp3"), 0);
    EXPECT_EQ(game.screen(), "level_screen");
}

TEST(HomeScreen, VideoButtonAsksForAVideoAndLocksEveryInputForZeroPointEightSeconds) {
    GameHarness game;
    reach_home(game);
    // Back is ignored during the first second. Waiting it out means that the lost back press below
    // is the lock's doing.
    game.wait(1.0);
    game.clear_events();
    tap_picture(game, "video_ads_button.png");
    EXPECT_EQ(game.events("sound "), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(game.count("log showVideo"), 1);
    EXPECT_EQ(game.count("input off"), 1);
    // The tap's two frames have run; the lock ends in the timers of the 48th frame after the
    // tap, after that frame's input was dropped.
    game.frames(44);
    // Sent in the last locked frames; the same tap on the play button goes through once the lock
    // is over.
    game.back();
    tap_picture(game, "Play-Button.png");
    EXPECT_EQ(game.count("input on"), 1);
    EXPECT_EQ(game.count("sound play_btn.mp3"), 0);
    EXPECT_EQ(game.host_calls("extiDialog"), 0);
    EXPECT_EQ(game.screen(), "HelloWorld");
    tap_picture(game, "Play-Button.png");
    EXPECT_EQ(game.count("sound play_btn.mp3"), 1);
    EXPECT_EQ(game.screen(), "level_screen");
}

}  // namespace
