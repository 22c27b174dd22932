/*
 * Drives the dress-up item panel by taps and checks what opens, where it comes to rest and when a
 * tap counts. The usual path is enter_dressup, open_category, then a page turn or a slot tap, with
 * waits between because the slides and the input lock last about a second. Expected positions come
 * from the tables in dressup_support, sounds and input changes from the harness's events, and the
 * last tapped item from the global counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace dressup_support;

// The page is named by its first item: 1 gives items 1..5, 6 gives items 6..10.
std::vector<std::string> files_of(const Category& c, int first) {
    return item_nodes::page_files(c.thumbnail, first);
}

TEST(DressupSelection, EachCategoryOpensInItsSlotsAndPutsTheOthersLockIconsAwayAtOnce) {
    for (int c = 0; c < 5; ++c) {
        const Category& category = kCategories[c];
        // A new harness for each category keeps the panel opened in one round from affecting the
        // next.
        GameHarness game;
        enter_dressup(game);
        // The other categories' icons were parked elsewhere; the tap's frame moves them.
        screen_nodes::tap_picture(game, category.button);
        int at_gate = 0;
        for (const NodeLine& icon : scene_reader::with_file(game, "Level_lock.png"))
            at_gate += item_nodes::stands_at(icon, {1500, 710});
        // Four other categories with five padlocks each make 20; the opened category's own five
        // must not be at this point.
        EXPECT_EQ(at_gate, 20) << category.name;
        EXPECT_EQ(game.count("sound tap_sound.mp3"), 1) << category.name;
        // The gate check comes before this wait because it is about the tap's own frame, while the
        // thumbnails need the wait to reach their slots.
        game.wait(item_nodes::kSettled);
        EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()), files_of(category, 1))
            << category.name;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(
                item_nodes::stands_at(item_nodes::item(game, category.thumbnail, n), slot(c, n)))
                << category.name << " item " << n;
        }
        EXPECT_TRUE(item_nodes::stands_at(screen_nodes::node_with_file(game, "Side-Penal.png"),
                                          {700, 500}));
    }
}

TEST(DressupSelection, TheHairButtonBouncesForASecondAndDoesNothingWhileHairIsOpen) {
    GameHarness game;
    enter_dressup(game);
    screen_nodes::tap_picture(game, "Hair Button.png");
    // 0.4 seconds falls inside the bounce; with the further 0.7 it is 1.1 seconds and the button
    // is back at full size.
    game.wait(0.4);
    EXPECT_LT(screen_nodes::node_with_file(game, "Hair Button.png").scale_x, 1.0f);
    game.wait(0.7);
    EXPECT_FLOAT_EQ(screen_nodes::node_with_file(game, "Hair Button.png").scale_x, 1.0f);
    // Drops the sound and input lock of the first tap, so the checks below see the second alone.
    game.clear_events();
    screen_nodes::tap_picture(game, "Hair Button.png");
    game.frames(1);
    EXPECT_TRUE(game.events("sound ").empty());
    EXPECT_EQ(game.count("input off"), 0);
    EXPECT_FLOAT_EQ(screen_nodes::node_with_file(game, "Hair Button.png").scale_x, 1.0f);
}

TEST(DressupSelection, NextAndBackTurnThePanelWithTheirOwnSounds) {
    GameHarness game;
    enter_dressup(game);
    open_category(game, kShoes);
    game.clear_events();
    turn_next(game);
    EXPECT_EQ(game.count("sound click.mp3"), 1);
    EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()),
              files_of(kCategories[kShoes], 6));
    // Items 6..10 are all locked here, so a padlock stands on each slot. The vectors are compared
    // in order, so the icons must also come in item order.
    std::vector<stage::Vec2> expected;
    for (int n = 6; n <= 10; ++n)
        expected.push_back(slot(kShoes, n));
    EXPECT_EQ(item_nodes::visible_locks(game), expected);
    item_nodes::tap_at(game, kPanelBack);
    game.wait(item_nodes::kSettled);
    EXPECT_EQ(game.count("sound tap_sound.mp3"), 1);
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    // A page that comes back has its own heights: shoe 1 opened at y 745 but returns to 740.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(item_nodes::stands_at(item_nodes::item(game, "Shoe_panel_%d.png", n),
                                          slot(kShoes, n, Page::back)));
    }
}

TEST(DressupSelection, ATapWithinASecondOfOpeningACategoryIsIgnored) {
    GameHarness game;
    enter_dressup(game);
    screen_nodes::tap_picture(game, "Dress button.png");
    game.wait(0.9);
    // At 0.9 seconds the tap is dropped and the counter stays 0; after another 0.1 the same tap
    // counts.
    tap_slot(game, kDress, 2);
    EXPECT_EQ(dress_count, 0);
    game.wait(0.1);
    tap_slot(game, kDress, 2);
    EXPECT_EQ(dress_count, 2);
}

TEST(DressupSelection, TheVideoButtonAsksForAVideo) {
    GameHarness game;
    enter_dressup(game);
    screen_nodes::tap_picture(game, "video_ads_button.png");
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(game.count("sound click.mp3"), 1);
    EXPECT_EQ(game.count("input off"), 1);
}

}  // namespace
