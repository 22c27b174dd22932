/*
 * Checks that a reward stores true under the key of each category whose pending flag is raised.
 * The flags are shared state that a test sets before calling reward(); the outcome is read from
 * the store events, the stored values and the text of the saved file.
 */
#include "bridge/reward_callback.h"

#include <gtest/gtest.h>

#include "state/shared_state.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

TEST(RewardCallback, WithoutAPendingFlagOnlyTheLogLineIsWritten) {
    GameHarness game;
    game.clear_events();
    game.reward();
    EXPECT_TRUE(game.events("store ").empty());
    EXPECT_EQ(game.events("log "),
              std::vector<std::string>{"get_free_item_video callRewardedVideo"});
}

TEST(RewardCallback, OneRewardUnlocksEveryFlaggedCategoryInTableOrderAndFlagsStayRaised) {
    GameHarness game;
    // Shoes are flagged before lenses, yet lenses are expected first, so the order comes from the
    // table and not from the raising.
    get_free_shoes_video = 1;
    get_free_lens_video = 1;
    game.clear_events();
    const int writes = game.store_disk_writes();
    game.reward();
    EXPECT_EQ(game.events("store "), (std::vector<std::string>{"makeuplens true", "shoes true"}));
    EXPECT_EQ(game.store_disk_writes(), writes + 1) << "both keys in one write";
    EXPECT_TRUE(game.stored_bool("makeuplens"));
    EXPECT_TRUE(game.stored_bool("shoes"));
    EXPECT_FALSE(game.stored_bool("dress"));
    EXPECT_NE(game.store_file_text().find("<boolean name=\"shoes\" value=\"true\""),
              std::string::npos);

    // The flags were not lowered by the first reward, so a second one stores the same two keys
    // again.
    game.clear_events();
    game.reward();
    EXPECT_EQ(game.events("store "), (std::vector<std::string>{"makeuplens true", "shoes true"}));
}

TEST(RewardCallback, EveryCategoryHasItsOwnKey) {
    GameHarness game;
    for (const UnlockCategory* entry : kUnlockTable) {
        // An entry may have no flag, and then there is nothing to raise.
        if (entry->flag)
            entry->flag->store(1);
    }
    game.reward();
    for (const char* key :
         {"makeuplens", "makeuplash", "makeupshadow", "makeuphair", "makeuplips", "makeupblush",
          "makeupearing", "makeupneckless", "dress", "hair", "shoes", "earing", "neckless"}) {
        EXPECT_TRUE(game.stored_bool(key)) << key;
    }
    // This key stays false even with every available flag raised.
    EXPECT_FALSE(game.stored_bool("braclate"));
}

}  // namespace
