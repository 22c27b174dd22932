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

// --- double taps on the page arrows --------------------------------------------------------

struct PanelCase {
    const char* activity;
    void (*open)(GameHarness&);  ///< enters the activity and opens the category
    const char* thumbnail;
    const char* back_sound;
};

const PanelCase kPanels[] = {
    {"makeup",
     [](GameHarness& g) {
         makeup_support::enter_makeup(g);
         makeup_support::open_category(g, makeup_support::kLips);
     },
     "Lip %d_Penal.png", "click.mp3"},
    {"dress-up",
     [](GameHarness& g) {
         dressup_support::enter_dressup(g);
         dressup_support::open_category(g, dressup_support::kEarrings);
     },
     "Earing %d_Penal.png", "tap_sound.mp3"},
};

// A double tap at the arrow where it is drawn: the second lands two frames after the first,
// while the arrow slides away.
void double_tap(GameHarness& game, const char* arrow) {
    screen_nodes::tap_picture(game, arrow);
    screen_nodes::tap_picture(game, arrow);
    game.wait(item_nodes::kSettled);
}

void single_tap(GameHarness& game, const char* arrow) {
    screen_nodes::tap_picture(game, arrow);
    game.wait(item_nodes::kSettled);
}

// Each arrow turns one page however quickly it is tapped again, so the other arrow always
// brings the other page back.
TEST(QuickTaps, DoubleTapsOnThePageArrowsKeepThePanelWithinItsTwoPages) {
    constexpr const char* kNext = "dress_up_next_button.png";
    constexpr const char* kBack = "dress_up_back_button.png";
    for (const PanelCase& panel : kPanels) {
        GameHarness game;
        panel.open(game);
        const std::vector<const char*> shown = {panel.thumbnail};
        game.clear_events();
        double_tap(game, kNext);
        EXPECT_EQ(item_nodes::visible_items(game, shown),
                  item_nodes::page_files(panel.thumbnail, 6))
            << panel.activity << ": double next";
        EXPECT_EQ(game.count("sound click.mp3"), 1) << panel.activity << ": one page turned";
        single_tap(game, kBack);
        EXPECT_EQ(item_nodes::visible_items(game, shown),
                  item_nodes::page_files(panel.thumbnail, 1))
            << panel.activity << ": back after a double next";
        single_tap(game, kNext);
        game.clear_events();
        double_tap(game, kBack);
        EXPECT_EQ(item_nodes::visible_items(game, shown),
                  item_nodes::page_files(panel.thumbnail, 1))
            << panel.activity << ": double back";
        EXPECT_EQ(game.count(std::string("sound ") + panel.back_sound), 1)
            << panel.activity << ": one page turned back";
        single_tap(game, kNext);
        EXPECT_EQ(item_nodes::visible_items(game, shown),
                  item_nodes::page_files(panel.thumbnail, 6))
            << panel.activity << ": next after a double back";
    }
}

}  // namespace
