/*
 * Follows locked items from the tap through the host's video call and the reward to the stored
 * key, then checks what applying an item does to the picture, the thumbnail, the input and the
 * saved look. A locked tap raises the category's flag and asks the host; the reward then stores
 * the key, and the icons are gone by the next frame. Taps are aimed by slot, so a category must be
 * opened, and turned if needed, before tap_slot. An applied item locks input for a while, so tests
 * that tap again must wait or expect the tap to be dropped.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bridge/reward_callback.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/look.h"
#include "state/shared_state.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace makeup_support;

constexpr const char* kLensWorn = "Lence %d_Use.png";

// True when the picture for item n is found in the scene; for the lens pattern and 7 that is
// "Lence 7_Use.png".
bool shows(GameHarness& game, const char* pattern, int n) {
    return scene_reader::only(game, item_picture(pattern, n)).has_value();
}

TEST(MakeupUnlock, ALockedTapAsksForAVideoAndChangesNothingUntilTheRewardUnlocksForGood) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kLens);
    turn_next(game, kLens);
    game.clear_events();
    tap_slot(game, kLens, 7);
    // The counter takes the tapped number even for a locked item, so it does not tell what is
    // worn; chosen_item below does.
    EXPECT_EQ(lence_count, 7);
    EXPECT_EQ(game.count("log videos7"), 1);
    EXPECT_EQ(game.host_calls("callRewardedVideo"), 1);
    EXPECT_EQ(get_free_lens_video, 1);
    EXPECT_TRUE(game.events("sound ").empty());
    // A locked tap leaves input open, so the player can tap again without waiting.
    EXPECT_EQ(game.count("input off"), 0);
    EXPECT_TRUE(shows(game, kLensWorn, 1));
    EXPECT_EQ(chosen_item(LookPart::lens), kNothingChosen);
    EXPECT_EQ(item_nodes::effects(game), 0);

    game.reward();
    EXPECT_TRUE(game.stored_bool("makeuplens"));
    game.frames(1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    tap_slot(game, kLens, 7);
    EXPECT_TRUE(shows(game, kLensWorn, 7));
    EXPECT_EQ(chosen_item(LookPart::lens), 7);
    EXPECT_EQ(game.count("sound texture_change.mp3"), 1);

    // Stored settings must outlast the relaunch, while the host call count starts over, which is
    // why zero is expected at the end.
    game.relaunch();
    enter_makeup(game);
    open_category(game, kLens);
    turn_next(game, kLens);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    tap_slot(game, kLens, 9);
    EXPECT_TRUE(shows(game, kLensWorn, 9));
    EXPECT_EQ(game.host_calls("callRewardedVideo"), 0);
}

// A host with a reward at hand (a fallback, a cached video) grants it from inside the call.
TEST(MakeupUnlock, ARewardGrantedInsideTheHostsCallUnlocksTheCategory) {
    GameHarness game;
    // Stands in for the host's video method; "()V" is the JNI signature for no arguments and no
    // result. The reward arrives before the call returns, so the unlock works only if the
    // category's flag is raised before the host is asked.
    game.host().add("callRewardedVideo", "()V", [](std::int64_t) {
        on_rewarded_video_completed();
        return 0.0f;
    });
    enter_makeup(game);
    open_category(game, kLens);
    turn_next(game, kLens);
    tap_slot(game, kLens, 7);
    ASSERT_EQ(game.host_calls("callRewardedVideo"), 1);
    EXPECT_TRUE(game.stored_bool("makeuplens"));
    game.frames(1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
}

TEST(MakeupUnlock, LockIconsOfACategoryUnlockedMidSlideAreNeverDrawnOnTheScreen) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kHair);
    turn_next(game, kHair);
    tap_slot(game, kHair, 8);
    ASSERT_EQ(get_free_makeuphair_video, 1);
    // Goes back to page 1 with the video still unanswered, so that the icons have to slide in
    // afresh.
    item_nodes::tap_at(game, kPanelBack);
    game.wait(item_nodes::kSettled);
    item_nodes::tap_at(game, kPanelNext);
    // Runs single frames until the first icon is on the screen, which stops the test in mid-slide;
    // the limit of 60 keeps a missing icon from looping forever.
    for (int frame = 0; frame < 60 && item_nodes::visible_locks(game).empty(); ++frame)
        game.frames(1);
    ASSERT_FALSE(item_nodes::visible_locks(game).empty());
    // The icons are still sliding in when the reward comes from the host's thread.
    game.reward();
    game.frames(1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    // Checked again once the slide has ended, since a slide still running could carry the icons
    // back into view.
    game.wait(item_nodes::kSettled);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()).size(), 5u);
    tap_slot(game, kHair, 8);
    EXPECT_TRUE(shows(game, "makeupHair %d_Use.png", 8));
}

TEST(MakeupUnlock, AnUnlockedCategorysIconsNeverShowAndItsItemsApplyFromTheStart) {
    GameHarness game;
    // Written before the screen is entered, as if the category had been unlocked on an earlier
    // visit.
    stage::Stage::instance().settings().set_bool("makeuplips", true);
    enter_makeup(game);
    open_category(game, kLips);
    // Taps the arrow directly because turn_next would wait out the slide, and every frame of it
    // has to be checked.
    item_nodes::tap_at(game, kPanelNext);
    for (int frame = 0; frame < 60; ++frame) {
        game.frames(1);
        ASSERT_TRUE(item_nodes::visible_locks(game).empty()) << "frame " << frame;
    }
    tap_slot(game, kLips, 10);
    EXPECT_TRUE(shows(game, "Lips %d_Use.png", 10));
}

TEST(MakeupUnlock, TheSixteenthAndThirtyFirstItemTapsAskForAnInterstitialLockedOnesCounted) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kBlush);
    turn_next(game, kBlush);
    std::vector<int> asked_on;
    for (int tap = 1; tap <= 31; ++tap) {
        const int before = game.host_calls("AppLovin_FullAd");
        // Walks through the locked slots 7, 8, 9, 10, 6 and round again. No reward is ever given,
        // so each of the 31 taps also asks for a video.
        tap_slot(game, kBlush, 6 + tap % 5);
        if (game.host_calls("AppLovin_FullAd") > before)
            asked_on.push_back(tap);
    }
    // The requests lie fifteen taps apart: 16, then 16 + 15 = 31.
    EXPECT_EQ(asked_on, (std::vector<int>{16, 31}));
    EXPECT_EQ(game.host_calls("callRewardedVideo"), 31);
}

TEST(MakeupUnlock, AnAppliedItemPulsesItsThumbnailAndLocksInputForSevenTenths) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kNecklace);
    tap_slot(game, kNecklace, 3);
    game.wait(0.1);
    // 0.6 is the thumbnail's resting scale, so a smaller value a tenth of a second in shows the
    // pulse under way.
    EXPECT_LT(item_nodes::item(game, "Neckless %d_Penal.png", 3).scale_x, 0.6f);
    tap_slot(game, kNecklace, 4);
    // Item 4 was tapped inside the lock, so the counter must still say 3. After 0.1 + 0.6 s the
    // same tap goes through.
    EXPECT_EQ(neckless_count, 3);
    game.wait(0.6);
    EXPECT_FLOAT_EQ(item_nodes::item(game, "Neckless %d_Penal.png", 3).scale_x, 0.6f);
    tap_slot(game, kNecklace, 4);
    EXPECT_EQ(neckless_count, 4);
    EXPECT_TRUE(shows(game, "Neckless %d_Use.png", 4));
}

TEST(MakeupUnlock, EveryCelebrationIsSeenOverManyItemsEachAtTheSamePoint) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kEarrings);
    std::set<std::string> cases;
    constexpr int kApplied = 24;
    for (int i = 0; i < kApplied; ++i) {
        // Cycles through items 1 to 5, which need no unlock, so every tap applies something.
        tap_slot(game, kEarrings, 1 + i % 5);
        const auto effects = scene_reader::of_kind(game, "particles");
        ASSERT_FALSE(effects.empty()) << "applied item " << i;
        // The last effect is the one just added; earlier ones may still be playing.
        EXPECT_TRUE(item_nodes::stands_at(effects.back(), {358, 560}));
        game.wait(0.7);
    }
    for (const char* log : {"case1", "case2", "case3"}) {
        const int seen = game.count("log " + std::string(log));
        EXPECT_GT(seen, 0) << log;
        // Together the two bounds require each case to turn up at least once and none to take all
        // 24, without fixing any order.
        EXPECT_LT(seen, kApplied) << log;
    }
    // The sums show that each applied item logs one case and plays one of the three voices.
    EXPECT_EQ(game.count("log case1") + game.count("log case2") + game.count("log case3"),
              kApplied);
    EXPECT_EQ(game.count("sound pretty.mp3") + game.count("sound ohwow.mp3") +
                  game.count("sound Perfect.mp3"),
              kApplied);
}

TEST(MakeupUnlock, TheLookIsKeptForTheNextVisitAndALockedTapLeavesIt) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kShadow);
    tap_slot(game, kShadow, 3);
    // Outlasts the 0.7 s lock of the applied item; otherwise the tap on the arrow would be
    // dropped.
    game.wait(0.8);
    turn_next(game, kShadow);
    // Item 8 is locked and no reward follows, so on the next visit item 3 must still be worn and
    // the lens still at its start picture.
    tap_slot(game, kShadow, 8);
    game.back();
    game.frames(1);
    ASSERT_EQ(game.screen(), "level_screen");
    enter_makeup(game);
    EXPECT_TRUE(shows(game, "Eye Shadow %d_Use.png", 3));
    EXPECT_TRUE(shows(game, "Lence %d_Use.png", 1));
    EXPECT_EQ(pass_shadow_count, 3);
}

}  // namespace
