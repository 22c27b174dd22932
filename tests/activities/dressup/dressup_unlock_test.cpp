/*
 * Checks what a tap on a dress-up item leads to. An unlocked item is applied with a sound, an
 * effect and an input lock; a locked one asks the host for a rewarded video, raises the category's
 * pending-reward flag and leaves the look alone. After game.reward() the padlocks are gone and the
 * same tap applies the item. The interstitial count is shared with makeup, so one test goes
 * through both screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/look.h"
#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace dressup_support;

bool shows(GameHarness& game, const char* pattern, int n) {
    return scene_reader::only(game, item_picture(pattern, n)).has_value();
}

TEST(DressupUnlock, ALockedDressAsksForAVideoAndAppliesOnceTheRewardCame) {
    GameHarness game;
    enter_dressup(game);
    open_category(game, kDress);
    turn_next(game);
    // Opening and turning the page made sounds of their own, which would fail the check for no
    // sound below.
    game.clear_events();
    tap_slot(game, kDress, 7);
    EXPECT_EQ(game.count("log videos7"), 1);
    EXPECT_EQ(game.host_calls("callRewardedVideo"), 1);
    EXPECT_EQ(get_free_dress_video, 1);
    // The counter takes the tapped number even when the item is locked; chosen_item stays at
    // kNothingChosen because nothing was applied.
    EXPECT_EQ(dress_count, 7);
    EXPECT_TRUE(shows(game, "Dress %d_Use.png", 1));
    EXPECT_TRUE(game.events("sound ").empty());
    EXPECT_EQ(item_nodes::effects(game), 0);
    EXPECT_EQ(chosen_item(LookPart::dress), kNothingChosen);
    EXPECT_EQ(item_nodes::visible_locks(game).size(), 5u);

    // The reward clears all five padlocks of the page, not just that of dress 7, which is then
    // tapped again to apply it.
    game.reward();
    game.frames(1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    tap_slot(game, kDress, 7);
    EXPECT_TRUE(shows(game, "Dress %d_Use.png", 7));
    EXPECT_EQ(game.count("sound texture_change.mp3"), 1);
    EXPECT_EQ(item_nodes::effects(game), 1);
    EXPECT_EQ(chosen_item(LookPart::dress), 7);
}

TEST(DressupUnlock, TheInterstitialCountsMakeupAndDressUpTapsTogether) {
    GameHarness game;
    makeup_support::enter_makeup(game);
    makeup_support::open_category(game, makeup_support::kLens);
    makeup_support::turn_next(game, makeup_support::kLens);
    // 6 + tap % 5 runs through 7, 8, 9, 10, 6, so every tap hits a locked item. Nothing is
    // applied, so no input lock swallows the next tap and the loop needs no waits.
    for (int tap = 1; tap <= 10; ++tap)
        makeup_support::tap_slot(game, makeup_support::kLens, 6 + tap % 5);
    EXPECT_EQ(game.host_calls("AppLovin_FullAd"), 0);
    enter_dressup(game);
    open_category(game, kNecklace);
    turn_next(game);
    // Taps 11 to 15 carry on the count begun in makeup; the next one is the sixteenth and asks for
    // the interstitial.
    for (int tap = 11; tap <= 15; ++tap)
        tap_slot(game, kNecklace, 6 + tap % 5);
    EXPECT_EQ(game.host_calls("AppLovin_FullAd"), 0);
    tap_slot(game, kNecklace, 9);
    EXPECT_EQ(game.host_calls("AppLovin_FullAd"), 1);
    // The sixteenth was locked too: both the interstitial and the video were asked for.
    EXPECT_EQ(game.host_calls("callRewardedVideo"), 16);
}

TEST(DressupUnlock, EachCelebrationShowsOnThePartJustChanged) {
    GameHarness game;
    enter_dressup(game);
    for (int c : {kHair, kShoes, kEarrings}) {
        open_category(game, c);
        tap_slot(game, c, 3);
        // Each plays out and leaves before the next.
        const std::vector<NodeLine> effects = scene_reader::of_kind(game, "particles");
        ASSERT_EQ(effects.size(), 1u) << kCategories[c].name;
        const stage::Vec2 layer = kCategories[c].layer;
        // The effect stands at the layer's position cut to whole numbers: hair's 399.97, 873.41
        // becomes 399, 873.
        EXPECT_TRUE(item_nodes::stands_at(effects[0], {float(int(layer.x)), float(int(layer.y))}))
            << kCategories[c].name;
        EXPECT_EQ(effects[0].z, 25);
        game.wait(1.0);
    }
    // Which of the three cases is logged is left open; only their sum, one for each applied item,
    // is fixed.
    EXPECT_EQ(game.count("log case1") + game.count("log case2") + game.count("log case3"), 3);
}

TEST(DressupUnlock, AnAppliedItemLocksInputForASecond) {
    GameHarness game;
    enter_dressup(game);
    open_category(game, kHair);
    tap_slot(game, kHair, 2);
    game.wait(0.9);
    // Still inside the lock, so hair_count keeps 2; the same tap 0.1 seconds later sets it to 4.
    tap_slot(game, kHair, 4);
    EXPECT_EQ(hair_count, 2);
    game.wait(0.1);
    tap_slot(game, kHair, 4);
    EXPECT_EQ(hair_count, 4);
    EXPECT_TRUE(shows(game, "Hair-%d_Use.png", 4));
    EXPECT_EQ(chosen_item(LookPart::hair), 4);
}

TEST(DressupUnlock, UnlockedCategoriesLoseTheirIconsOnTheFirstFrameAndKeepThemAway) {
    GameHarness game;
    enter_dressup(game);
    open_category(game, kShoes);
    turn_next(game);
    tap_slot(game, kShoes, 8);
    game.back();
    game.frames(1);
    // The reward arrives after the dress-up screen was left, so the unlock has to reach the new
    // screen through stored state.
    game.reward();
    enter_dressup(game);
    open_category(game, kShoes);
    // Taps the arrow directly because turn_next would wait for the slides and miss a padlock that
    // shows for a few frames.
    item_nodes::tap_at(game, kPanelNext);
    for (int frame = 0; frame < 60; ++frame) {
        game.frames(1);
        ASSERT_TRUE(item_nodes::visible_locks(game).empty()) << "frame " << frame;
    }
    tap_slot(game, kShoes, 8);
    EXPECT_TRUE(shows(game, "Shoe %d_use.png", 8));
}

}  // namespace
