/*
 * Drives the settings panel as a player would, once inside the spa screen and once on a bare test
 * layer, and checks where its buttons stand, what they play and what they ask of the host.
 * PanelTest boots the game, shows the panel and reads positions back from the scene. A Variant row
 * supplies the coordinates, so shared tests run once per row. Tests wait out the lock with open()
 * before tapping another button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/spa/spa_screen_playarea.h"
#include "screens/baby_setting_panel.h"
#include "stage/audio/audio.h"
#include "stage/run/stage.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"

namespace {

using test_support::GameHarness;

// A plain screen under a home-screen panel that counts the touches reaching it.
class TouchCounter : public stage::Layer {
  public:
    TouchCounter() { set_touch_enabled(true); }
    int touches = 0;

  protected:
    bool on_touch_began(const stage::Touch&) override {
        ++touches;
        return false;
    }
};

struct Variant {
    const char* name;
    bool home;          // Baby_setting_panel on a test layer, else Setting_Playarea in the spa
    stage::Vec2 stack;  // all five buttons while closed
    stage::Vec2 step;   // from one opened button to the next
    const char* second;
    float open_turn;  // the settings button's rotation once open
    int share_taps;   // tap sounds of a share tap
};

constexpr Variant kPlayarea{"Setting_Playarea", false, {60, 960}, {120, 0},
                            "Menu-Button.png",  180,   1};
constexpr Variant kHomePanel{"Baby_setting_panel", true, {700, 200}, {0, 120}, "Rate-Us.png", 0, 2};
constexpr Variant kVariants[] = {kPlayarea, kHomePanel};

// Slide index k (1 settings, 2 menu or rate, 3 sound, 4 share, 5 more) of the opened panel.
stage::Vec2 opened(const Variant& v, int k) {
    // Index 1 stays on the stack because the step is multiplied by k - 1. Index 4 gives (60 + 3 *
    // 120, 960) = (420, 960) in the spa and (700, 200 + 3 * 120) = (700, 560) on the test layer.
    return v.stack + v.step * static_cast<float>(k - 1);
}

// Frames of the one-second panel lock, counted from the frame after tap() returns.
constexpr int kLockFrames = 60;

// A panel on its screen: Setting_Playarea in the spa, Baby_setting_panel on a test layer.
class PanelTest : public testing::Test {
  protected:
    // Keeps a reference, so the variant must outlive the fixture. One frame runs before the
    // panel's scene replaces the first screen, and one after it so that the panel is running when
    // a test starts.
    explicit PanelTest(const Variant& v) : v_(v) {
        h.frames(1);
        show_panel();
        h.frames(1);
    }

    void show_panel() {
        if (!v_.home) {
            stage::Stage::instance().replace_scene(spa_screen_playarea::scene());
            return;
        }
        auto scene = stage::Scene::create();
        // The scene owns the counter, so this pointer is good only while that scene lives; in the
        // spa it stays null.
        counter_ = scene->add_child(std::make_unique<TouchCounter>());
        counter_->add_child(Baby_setting_panel::create(), 5);
        stage::Stage::instance().replace_scene(std::move(scene));
    }

    void tap(stage::Vec2 p) { h.tap(p.x, p.y); }
    void tap_settings() { tap(v_.stack); }
    // Opens the panel and waits out its lock.
    void open() {
        tap_settings();
        // Without this wait the next tap would fall within the lock and be ignored, as
        // SecondTapWithinTheSecondDoesNothing shows.
        h.frames(kLockFrames);
    }

    std::optional<scene_reader::NodeLine> button(const std::string& file) {
        return scene_reader::only(h, file);
    }
    stage::Vec2 centre(const std::string& file) {
        const auto node = button(file);
        // A missing picture yields (-1, -1), which is no position of either panel, so expect_at()
        // fails with the file's name instead of reading an empty optional.
        return node ? node->box.center() : stage::Vec2(-1, -1);
    }
    void expect_at(const std::string& file, stage::Vec2 p) {
        const stage::Vec2 c = centre(file);
        EXPECT_NEAR(c.x, p.x, 1e-3) << file;
        EXPECT_NEAR(c.y, p.y, 1e-3) << file;
    }
    // The pictures of slide index 1..5.
    std::vector<std::string> pictures(const char* sound = "Sound-On.png") const {
        // The order must follow the slide index, since callers look up the picture of index k at k
        // - 1.
        return {"Setting-Button.png", v_.second, sound, "main_Share-Button.png", "More.png"};
    }
    void expect_closed(const char* sound = "Sound-On.png") {
        for (const std::string& file : pictures(sound))
            expect_at(file, v_.stack);
    }
    void expect_open() {
        const std::vector<std::string> files = pictures();
        for (int k = 1; k <= 5; ++k)
            expect_at(files[k - 1], opened(v_, k));
    }

    const Variant& v_;
    GameHarness h;
    TouchCounter* counter_ = nullptr;
};

class SettingsPanel : public PanelTest, public testing::WithParamInterface<Variant> {
  protected:
    SettingsPanel() : PanelTest(GetParam()) {}
};

TEST_P(SettingsPanel, StartsClosedWithTheSettingsButtonOverTheStack) {
    expect_closed();
    // The closed buttons share one point, so position cannot tell which is on top; the test takes
    // the last menu item listed as the top one.
    const auto buttons = scene_reader::of_kind(h, "menuitem");
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons.back().file, "Setting-Button.png");
    EXPECT_FLOAT_EQ(buttons.back().scale_x, 1.2f);
}

TEST_P(SettingsPanel, SettingsButtonSlidesTheButtonsOutAndBack) {
    tap_settings();
    EXPECT_EQ(h.count("sound tap_sound.mp3"), 1);
    h.frames(30);
    expect_open();
    EXPECT_FLOAT_EQ(button("Setting-Button.png")->rotation, v_.open_turn);

    h.frames(kLockFrames - 30);
    tap_settings();
    h.frames(30);
    expect_closed();
    EXPECT_FLOAT_EQ(button("Setting-Button.png")->rotation, 0);
}

TEST_P(SettingsPanel, SlideRunsPastItsTargetAndSettlesBack) {
    tap_settings();
    h.frames(15);
    const stage::Vec2 beyond = centre("More.png") - opened(v_, 5);
    // A positive dot product with the step means More.png is beyond its target in the slide's
    // direction, whichever axis that is. In the spa, x = 546 against a target of 540 gives 120 * 6
    // = 720; a missing picture gives a negative value and fails too.
    EXPECT_GT(v_.step.x * beyond.x + v_.step.y * beyond.y, 0);
}

TEST_P(SettingsPanel, SecondTapWithinTheSecondDoesNothing) {
    tap_settings();
    h.frames(30);
    tap_settings();
    // Share stands at this point by now, so the absent host call shows that the lock holds for the
    // other buttons as well as for settings.
    tap(opened(v_, 4));
    h.frames(30);
    expect_open();
    EXPECT_EQ(h.count("sound tap_sound.mp3"), 1);
    EXPECT_EQ(h.host_calls("shareApp"), 0);

    tap_settings();
    h.frames(30);
    expect_closed();
}

TEST_P(SettingsPanel, SoundButtonSwitchesTheSoundOffAndOnAgainAudiblyOnce) {
    open();
    const stage::Audio& audio = stage::Stage::instance().audio();
    tap(opened(v_, 3));
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(audio.effects_volume(), 0);
    EXPECT_EQ(audio.background_music_volume(), 0);
    EXPECT_TRUE(button("Sound-Off.png"));

    h.frames(kLockFrames);
    const int taps = h.count("sound tap_sound.mp3");
    const int heard = scene_reader::audible(h, "tap_sound.mp3");
    tap(opened(v_, 3));
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(audio.effects_volume(), 1.0f);
    EXPECT_EQ(audio.background_music_volume(), 0.5f);
    EXPECT_TRUE(button("Sound-On.png"));
    // The switching tap requests the sound twice, but one request is made while the effects volume
    // is still 0: count() sees both, audible() just one.
    EXPECT_EQ(h.count("sound tap_sound.mp3"), taps + 2);
    EXPECT_EQ(scene_reader::audible(h, "tap_sound.mp3"), heard + 1);
}

TEST_P(SettingsPanel, ShareAsksTheHostToShare) {
    open();
    const int heard = scene_reader::audible(h, "tap_sound.mp3");
    tap(opened(v_, 4));
    EXPECT_EQ(h.host_calls("shareApp"), 1);
    EXPECT_EQ(scene_reader::audible(h, "tap_sound.mp3"), heard + v_.share_taps);
}

TEST_P(SettingsPanel, MoreGamesLogsAndAsksTheHost) {
    open();
    tap(opened(v_, 5));
    EXPECT_EQ(h.count("log More_games"), 1);
    EXPECT_EQ(h.host_calls("moreGames"), 1);
}

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

INSTANTIATE_TEST_SUITE_P(Variants, SettingsPanel, testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// A tapped button's bounce: its scale at the end of each step, in frames after tap().
struct BounceCase {
    const Variant* variant;
    int slide_index;
    // Frames count from the tap, not from the previous checkpoint, and must ascend.
    std::vector<std::pair<int, float>> checkpoints;
};

const BounceCase kBounces[] = {
    {&kPlayarea, 2, {{12, 0.9f}, {24, 1.0f}}},
    {&kPlayarea, 3, {{9, 1.0f}, {18, 1.0f}}},
    {&kPlayarea, 4, {{12, 0.5f}, {24, 1.0f}}},
    {&kPlayarea, 5, {{18, 0.5f}, {36, 1.0f}, {48, 1.0f}}},
    {&kHomePanel, 2, {{18, 0.5f}, {36, 1.2f}, {48, 1.0f}}},
    {&kHomePanel, 3, {{18, 0.5f}, {36, 1.2f}, {48, 1.0f}}},
    {&kHomePanel, 4, {{12, 0.5f}, {24, 1.0f}}},
    {&kHomePanel, 5, {{18, 0.5f}, {36, 1.2f}, {48, 1.0f}}},
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.variant->name << " button " << c.slide_index;
}

class ButtonBounce : public PanelTest, public testing::WithParamInterface<BounceCase> {
  protected:
    ButtonBounce() : PanelTest(*GetParam().variant) {}
};

TEST_P(ButtonBounce, TappedButtonScalesThroughItsSteps) {
    open();
    const BounceCase& c = GetParam();
    // The sound button shows its new state at once.
    const std::string file = pictures("Sound-Off.png")[c.slide_index - 1];
    tap(opened(v_, c.slide_index));
    int done = 0;
    for (const auto& [frames, scale] : c.checkpoints) {
        // Runs just the frames still missing: checkpoints 18, 36 and 48 become runs of 18, 18 and
        // 12.
        h.frames(frames - done);
        done = frames;
        const auto node = button(file);
        ASSERT_TRUE(node) << file;
        EXPECT_NEAR(node->scale_x, scale, 1e-4) << file << " after " << frames << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonBounce, testing::ValuesIn(kBounces), [](const auto& info) {
    return std::string(info.param.variant->name) + "_" + std::to_string(info.param.slide_index);
});

class PlayareaPanel : public PanelTest {
  protected:
    PlayareaPanel() : PanelTest(kPlayarea) {}
};

TEST_F(PlayareaPanel, MenuButtonGoesToTheHubHalfASecondLater) {
    open();
    tap(opened(v_, 2));
    // Thirty frames are half a second; checking before and after one more pins the change of
    // screen to the 31st frame.
    h.frames(30);
    EXPECT_EQ(h.screen(), "spa_screen_playarea");
    h.frames(1);
    EXPECT_EQ(h.screen(), "level_screen");
}

TEST_F(PlayareaPanel, SoundSwitchedOffStaysOffInTheNextActivityUntilARestart) {
    open();
    tap(opened(v_, 3));
    h.back();
    h.frames(1);
    ASSERT_EQ(h.screen(), "level_screen");
    const stage::Vec2 makeup = hub_support::tile_point(h, 2);
    h.tap(makeup.x, makeup.y);
    ASSERT_TRUE(h.wait_for_screen("Makeup_screen_playarea", 1.1));
    expect_closed("Sound-Off.png");
    const stage::Audio& audio = stage::Stage::instance().audio();
    EXPECT_EQ(audio.effects_volume(), 0);
    EXPECT_EQ(audio.background_music_volume(), 0);
    // The hub did request its tap sound, so the zero below means silence and not a missing call.
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 1);
    EXPECT_EQ(scene_reader::audible(h, "level_viewtap.mp3"), 0);

    // The data folder is kept, so sound being on again shows that the switch lasts for one run of
    // the game and is not restored from the stored files.
    h.relaunch();
    h.frames(1);
    stage::Stage::instance().replace_scene(spa_screen_playarea::scene());
    h.frames(1);
    expect_closed("Sound-On.png");
    EXPECT_EQ(stage::Stage::instance().audio().effects_volume(), 1.0f);
    EXPECT_EQ(stage::Stage::instance().audio().background_music_volume(), 0.5f);
}

TEST_F(PlayareaPanel, LeavingWhileOpenBringsAClosedPanelBack) {
    open();
    expect_open();
    h.back();
    h.frames(1);
    const stage::Vec2 spa = hub_support::tile_point(h, 1);
    h.tap(spa.x, spa.y);
    ASSERT_TRUE(h.wait_for_screen("spa_screen_playarea", 1.1));
    expect_closed();
}

class HomePanel : public PanelTest {
  protected:
    HomePanel() : PanelTest(kHomePanel) {}
};

TEST_F(HomePanel, RateButtonLogsAndAsksForTheRatingPage) {
    open();
    tap(opened(v_, 2));
    EXPECT_EQ(h.count("log RATE US"), 1);
    EXPECT_EQ(h.host_calls("rateUs"), 1);
}

TEST_F(HomePanel, TapsOutsideTheButtonsReachTheScreenBeneath) {
    // This point is clear of the stack at (700, 200), so the touch passes through to the counter.
    // The settings tap then leaves the count at 1 because the button takes it, and the single tap
    // sound proves it was hit.
    tap({100, 100});
    EXPECT_EQ(counter_->touches, 1);
    tap_settings();
    EXPECT_EQ(counter_->touches, 1);
    EXPECT_EQ(h.count("sound tap_sound.mp3"), 1);
}

}  // namespace
