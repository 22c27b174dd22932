// A quick child in the item panels: a category opened while the last one's slides still run
// shows its own items and no padlock of another page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;

// A quick child: the next category 0.3 s after a page turn.
constexpr double kQuick = 0.3;

TEST(QuickTaps, MakeupLensPageTwoThenLashesShowsNoPadlock) {
    GameHarness game;
    makeup_support::enter_makeup(game);
    makeup_support::open_category(game, makeup_support::kLens);
    item_nodes::tap_at(game, makeup_support::kPanelNextLens);
    game.wait(kQuick);
    screen_nodes::tap_picture(game, makeup_support::kCategories[makeup_support::kLashes].button);
    game.wait(item_nodes::kSettled);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    EXPECT_EQ(item_nodes::visible_items(game, makeup_support::thumbnail_patterns()),
              item_nodes::page_files("Eye Lash %d_Penal.png", 1));
}

TEST(QuickTaps, DressUpDressPageTwoThenHairThenDressShowsNoPadlock) {
    GameHarness game;
    dressup_support::enter_dressup(game);
    dressup_support::open_category(game, dressup_support::kDress);
    item_nodes::tap_at(game, dressup_support::kPanelNext);
    game.wait(kQuick);
    screen_nodes::tap_picture(game, dressup_support::kCategories[dressup_support::kHair].button);
    game.wait(item_nodes::kSettled);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    dressup_support::open_category(game, dressup_support::kDress);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    EXPECT_EQ(item_nodes::visible_items(game, dressup_support::thumbnail_patterns()),
              item_nodes::page_files("Dress %d_Penal.png", 1));
}

// Hair's thumbnails leave at once when eye shadow opens, even while they still slide in: a tap
// on eye shadow 3 applies that and nothing of hair.
TEST(QuickTaps, HairStillSlidingInLeavesForEyeShadow) {
    GameHarness game;
    makeup_support::enter_makeup(game);
    makeup_support::turn_tools_to(game, makeup_support::kHair);
    screen_nodes::tap_picture(game, makeup_support::kCategories[makeup_support::kHair].button);
    game.wait(0.72);  // the input lock is over, the slide-in is not
    screen_nodes::tap_picture(game, makeup_support::kCategories[makeup_support::kShadow].button);
    game.wait(item_nodes::kSettled);
    EXPECT_EQ(item_nodes::visible_items(game, makeup_support::thumbnail_patterns()),
              item_nodes::page_files("Eye Shadow %d_Penal.png", 1));
    makeup_support::tap_slot(game, makeup_support::kShadow, 3);
    EXPECT_EQ(shadow_count, 3);
    EXPECT_EQ(hair_count, 0);
}

}  // namespace
