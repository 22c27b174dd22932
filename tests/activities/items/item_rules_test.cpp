/*
 * Checks the two rules behind item taps: how often count_item_tap asks for an interstitial, and
 * when item_locked holds an item back by its number and stored key.
 */
#include "activities/items/item_rules.h"

#include <gtest/gtest.h>

#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

TEST(ItemRules, TheSixteenthItemTapAndEveryFifteenthAfterAskForAnInterstitial) {
    GameHarness game;
    std::vector<int> asked_on;
    for (int tap = 1; tap <= 46; ++tap) {
        // Comparing the calls before and after ties each request to its tap.
        const int before = game.host_calls("AppLovin_FullAd");
        count_item_tap();
        if (game.host_calls("AppLovin_FullAd") > before)
            asked_on.push_back(tap);
    }
    EXPECT_EQ(asked_on, (std::vector<int>{16, 31, 46}));
    EXPECT_EQ(game.count("log AppLovin_FullAd CALLED"), 3);
}

TEST(ItemRules, ItemsSixToTenAreLockedUntilTheirKeyIsTrue) {
    GameHarness game;
    EXPECT_FALSE(item_locked(5, "makeuplens"));
    EXPECT_TRUE(item_locked(6, "makeuplens"));
    EXPECT_TRUE(item_locked(10, "shoes"));
    // A key that was never stored counts as locked.
    EXPECT_TRUE(item_locked(7, "no such key"));
    stage::Stage::instance().settings().set_bool("makeuplens", true);
    EXPECT_FALSE(item_locked(6, "makeuplens"));
    // Unlocking lenses leaves the lashes locked, since each key is looked up by itself.
    EXPECT_TRUE(item_locked(6, "makeuplash"));
}

}  // namespace
