/*
 * Checks the rate-us popup that the hub opens when its dress-up tile is tapped in the first frame.
 * The fixture does that tap and clears the events, so each case starts with an open popup and
 * counts from zero. The cases then press rate, close, the back key or a spot outside the buttons,
 * and look at what the popup, the hub beneath it, the host calls and the stored values make of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/shared_state.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"

namespace {

using test_support::GameHarness;

// The pictures of the popup, which a press on rate or close moves out of sight.
const char* const kPopupPictures[] = {"black_bg.png", "rate_popup.png", "rate_title.png",
                                      "Rate-Us.png", "PopUp_Close.png"};

// A hub whose dress-up tile was tapped in its first frame, so that the popup is open.
class RateUsPopup : public testing::Test {
  protected:
    // The default argument lets plain cases build the fixture without options, while a derived
    // fixture can pass its own before the game starts.
    explicit RateUsPopup(HeadlessOptions options = {}) : h(options) {
        hub_support::start_hub(h);
        h.tap(tiles_[2].x, tiles_[2].y);
        // Drops the tile sound of the opening tap, which would otherwise add to the counts of
        // `level_viewtap.mp3` in the cases below.
        h.clear_events();
    }

    stage::Vec2 centre_of(const std::string& file) {
        const auto node = scene_reader::only(h, file);
        // A picture that is not found gives a point outside the screen, so the checks on the
        // centre fail instead of reading an empty result.
        return node ? node->box.center() : stage::Vec2(-1, -1);
    }

    void expect_parked() {
        for (const char* file : kPopupPictures) {
            const auto node = scene_reader::only(h, file);
            // Leaves only this helper when it fails; the calling test goes on with its next line.
            ASSERT_TRUE(node) << file;
            EXPECT_TRUE(scene_reader::off_screen(node->box)) << file;
        }
        for (const scene_reader::NodeLine& label : scene_reader::of_kind(h, "label"))
            EXPECT_EQ(label.position, stage::Vec2(2000, 2000));
    }

    const std::array<stage::Vec2, 4> tiles_ = hub_support::tile_points();
    GameHarness h;
};

TEST_F(RateUsPopup, ShowsItsLayoutOverTheHub) {
    EXPECT_EQ(h.screen(), "level_screen");
    const stage::Vec2 rate = centre_of("Rate-Us.png");
    EXPECT_NEAR(rate.x, 293.14389, 1e-3);
    EXPECT_NEAR(rate.y, 391.198425, 1e-3);
    const stage::Vec2 close = centre_of("PopUp_Close.png");
    EXPECT_NEAR(close.x, 481.835602, 1e-3);
    EXPECT_NEAR(close.y, 391.198425, 1e-3);
    // The title picture lies off screen even while the popup is open, so its place says nothing
    // about whether the popup shows.
    EXPECT_TRUE(scene_reader::off_screen(scene_reader::only(h, "rate_title.png")->box));
    const auto labels = scene_reader::of_kind(h, "label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_NEAR(labels[0].position.x, 384.997955, 0.01);
    EXPECT_NEAR(labels[0].position.y, 605.857361, 0.01);
    EXPECT_NEAR(labels[1].position.x, 384.997955, 0.01);
    EXPECT_NEAR(labels[1].position.y, 550, 0.01);
    // The background covers the whole design space.
    const stage::Rect bg = scene_reader::only(h, "black_bg.png")->box;
    EXPECT_LE(bg.min_x(), 0);
    EXPECT_LE(bg.min_y(), 0);
    EXPECT_GE(bg.max_x(), 768);
    EXPECT_GE(bg.max_y(), 1024);
}

TEST_F(RateUsPopup, RateAsksForTheRatingPageOpensTheGateAndHidesThePopup) {
    const stage::Vec2 rate = centre_of("Rate-Us.png");
    h.tap(rate.x, rate.y);
    EXPECT_EQ(h.count("sound click.mp3"), 1);
    EXPECT_EQ(h.host_calls("rateUs"), 1);
    EXPECT_EQ(h.stored_int("chack_lock_level"), 2);
    // Looks in the text of the store file as well, so that a value held only in memory would not
    // be enough.
    EXPECT_NE(h.store_file_text().find("chack_lock_level"), std::string::npos);
    EXPECT_EQ(get_rateus_item, 2);
    expect_parked();
    EXPECT_EQ(h.screen(), "level_screen");

    h.tap(tiles_[2].x, tiles_[2].y);
    EXPECT_TRUE(h.wait_for_screen("Dressup_playarea", 1.1));
}

TEST_F(RateUsPopup, CloseOnlyHidesThePopup) {
    const stage::Vec2 close = centre_of("PopUp_Close.png");
    h.tap(close.x, close.y);
    EXPECT_EQ(h.count("sound click.mp3"), 1);
    EXPECT_EQ(h.host_calls("rateUs"), 0);
    EXPECT_EQ(h.stored_int("chack_lock_level"), 0);
    expect_parked();
    EXPECT_EQ(h.screen(), "level_screen");
}

TEST_F(RateUsPopup, TapsOutsideItsButtonsDoNothing) {
    for (const stage::Vec2& tile : tiles_)
        h.tap(tile.x, tile.y);
    h.tap(20, 20);
    // Longer than the one second a tile needs to change the scene, so a tap that got through to
    // the hub would show by now.
    h.wait(1.2);
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 0);
    EXPECT_EQ(h.count("sound click.mp3"), 0);
    EXPECT_TRUE(scene_reader::of_kind(h, "particles").empty());
    EXPECT_EQ(scene_reader::with_file(h, "rate_popup.png").size(), 1u);
    EXPECT_EQ(h.screen(), "level_screen");
}

TEST_F(RateUsPopup, HiddenPopupLetsTheTilesWorkAgain) {
    const stage::Vec2 close = centre_of("PopUp_Close.png");
    h.tap(close.x, close.y);
    // The popup's nodes still exist off screen after closing, so this shows that they no longer
    // hold touches back from the hub.
    h.tap(tiles_[0].x, tiles_[0].y);
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 1);
    EXPECT_TRUE(h.wait_for_screen("spa_screen_playarea", 1.1));
}

TEST_F(RateUsPopup, BackKeyGoesHomeFromTheHubAndThePopupAlike) {
    h.back();
    // One key press is logged twice, once by the hub and once by the popup on top of it, and still
    // ends on the home screen.
    EXPECT_EQ(h.count("log You pressed back button"), 2);
    h.frames(1);
    EXPECT_EQ(h.screen(), "HelloWorld");
}

class SqueezedRateUsPopup : public RateUsPopup {
  protected:
    // Static because it runs while the base class is being constructed, before this object's own
    // part exists.
    static HeadlessOptions banner() {
        HeadlessOptions options;
        options.banner = 0.9f;
        return options;
    }
    SqueezedRateUsPopup() : RateUsPopup(banner()) {}
};

// The popup lies on the hub, which squeezes itself over 0.3 s; the popup does it at once.
TEST_F(SqueezedRateUsPopup, SqueezesItselfAtOnce) {
    // Four frames are well within the 18 that a 0.3 s squeeze takes at 60 frames per second, so
    // the hub is caught between 1 and 0.9 while the popup already has its final scale.
    h.frames(4);
    const auto layers = scene_reader::of_kind(h, "layer");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_LT(layers[0].scale_y, 1.0f);
    EXPECT_GT(layers[0].scale_y, 0.9f);
    EXPECT_FLOAT_EQ(layers[1].scale_y, 0.9f);
}

}  // namespace
