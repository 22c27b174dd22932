/*
 * Plays through choosing a category on the makeup screen: turning the tool panel, opening a
 * category, paging its thumbnails and leaving by the back key. Taps go to fixed points or to a
 * picture's place, and results are read from node positions, sounds, host calls and shared
 * counters. Timing is part of what is tested, so waits are either long enough to outlast an input
 * lock or deliberately too short. Where sounds are counted, events from the setup are cleared
 * first if they would spoil the count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/shared_state.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace makeup_support;

// The five thumbnail files of a page, with first being 1 or 6, in the order visible_items is
// expected to report them.
std::vector<std::string> files_of(const Category& c, int first) {
    return item_nodes::page_files(c.thumbnail, first);
}

TEST(MakeupSelection, EachCategoryOpensWithItsFiveThumbnailsInTheirSlotsAndItsSound) {
    for (int c = 0; c < 8; ++c) {
        const Category& category = kCategories[c];
        // A new harness for each category, so no panel opened in an earlier pass is left on the
        // screen.
        GameHarness game;
        enter_makeup(game);
        // Turning the tools plays click.mp3, which is also the earrings' own opening sound.
        // Earrings are on tool page 3, so the two turns would otherwise be counted with it; hence
        // the turns come first and the events are cleared after them.
        turn_tools_to(game, c);
        game.clear_events();
        // Passing the category's own page as the starting page makes the turning loop run zero
        // times, so only the button tap follows.
        open_category(game, c, category.tool_page);
        EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()), files_of(category, 1))
            << category.name;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_TRUE(
                item_nodes::stands_at(item_nodes::item(game, category.thumbnail, n), slot(c, n)))
                << category.name << " item " << n;
        }
        EXPECT_EQ(game.count("sound " + std::string(category.sound)), 1) << category.name;
        EXPECT_TRUE(item_nodes::stands_at(screen_nodes::node_with_file(game, "Side-Penal.png"),
                                          {700, 680}));
    }
}

TEST(MakeupSelection, TheToolPanelTurnsBothWaysWithTheHairButtonAt380ForwardAnd370Back) {
    GameHarness game;
    enter_makeup(game);
    const auto x_of = [&](const char* file) {
        // The scene dump rounds to a thousandth.
        return std::round(screen_nodes::node_with_file(game, file).position.x * 100) / 100;
    };
    item_nodes::tap_at(game, kToolNext);
    EXPECT_FLOAT_EQ(x_of("Comb-Tool-penal.png"), 380);
    EXPECT_FLOAT_EQ(x_of("Eye-Shadow-Tool.png"), 150);
    // Parked pages lie well outside the 768 wide screen: page 1 goes to the left at -1500, later
    // pages wait on the right at 1500.
    EXPECT_FLOAT_EQ(x_of("Lence-Tool-Penal.png"), -1500);
    EXPECT_FLOAT_EQ(x_of("down_panal_back_button.png"), 30);
    item_nodes::tap_at(game, kToolNext);
    EXPECT_FLOAT_EQ(x_of("Blusher-Tool-Penal.png"), 150);
    EXPECT_FLOAT_EQ(x_of("Earing-Tool-Penal.png"), 380);
    EXPECT_FLOAT_EQ(x_of("Neckless-Tool-Penal.png"), 650);
    // Page 3 is the last, so the next arrow is moved far off to the right; turning back to page 2
    // must restore it to 735.42.
    EXPECT_FLOAT_EQ(x_of("down_panal_next_button.png"), 7350.42f);
    item_nodes::tap_at(game, kToolBack);
    EXPECT_FLOAT_EQ(x_of("Comb-Tool-penal.png"), 370);
    EXPECT_FLOAT_EQ(x_of("Blusher-Tool-Penal.png"), 1500);
    EXPECT_FLOAT_EQ(x_of("down_panal_next_button.png"), 735.42f);
    item_nodes::tap_at(game, kToolBack);
    EXPECT_FLOAT_EQ(x_of("Lence-Tool-Penal.png"), 150);
    EXPECT_FLOAT_EQ(x_of("Eye-Lash-Tool-Penal.png"), 600);
    EXPECT_FLOAT_EQ(x_of("Comb-Tool-penal.png"), 1500);
    EXPECT_FLOAT_EQ(x_of("down_panal_back_button.png"), -30);
    EXPECT_EQ(game.count("sound click.mp3"), 4);
    // Turning tools never locks input, which is why the four taps above can follow each other
    // without a wait.
    EXPECT_EQ(game.count("input off"), 0);
}

TEST(MakeupSelection, PageTwoShowsItemsSixToTenUnderLockIconsAndBackShowsOneToFive) {
    // Lens has its own arrow height, and hair and necklace have page 2 heights that differ from
    // page 1, for example 915 against 925 for the first slot.
    for (int c : {kLens, kHair, kNecklace}) {
        const Category& category = kCategories[c];
        GameHarness game;
        enter_makeup(game);
        open_category(game, c);
        turn_next(game, c);
        EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()), files_of(category, 6))
            << category.name;
        std::vector<stage::Vec2> expected;
        for (int n = 6; n <= 10; ++n)
            expected.push_back(slot(c, n));
        // The comparison covers positions, count and order: five icons, from item 6 to item 10,
        // each exactly on its thumbnail's slot.
        EXPECT_EQ(item_nodes::visible_locks(game), expected) << category.name;
        item_nodes::tap_at(game, kPanelBack);
        game.wait(item_nodes::kSettled);
        EXPECT_EQ(item_nodes::visible_items(game, thumbnail_patterns()), files_of(category, 1))
            << category.name;
        EXPECT_TRUE(item_nodes::visible_locks(game).empty()) << category.name;
    }
}

TEST(MakeupSelection, HairLeavesAtOnceAndOpeningHairSendsTheLashesAwayAtOnce) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kLashes);
    // The tool panel is still on page 1 after the lashes, so the default starting page is right
    // and one turn reaches the comb.
    open_category(game, kHair);
    EXPECT_TRUE(item_nodes::visible_items(game, {"Eye Lash %d_Penal.png"}).empty());
    // Other categories slide out over 0.8 s; hair leaves on the tap's frame.
    screen_nodes::tap_picture(game, "Eye-Shadow-Tool.png");
    // No wait before this check: an ordinary slide would still show the hair here.
    EXPECT_TRUE(item_nodes::visible_items(game, {"Hair %d_Penal.png"}).empty());
    EXPECT_TRUE(item_nodes::stands_at(item_nodes::item(game, "Hair %d_Penal.png", 2), {1500, 605}));
    game.wait(item_nodes::kSettled);
    screen_nodes::tap_picture(game, "Lipstick-Penal.png");
    // The contrast to hair: right after the tap the eye shadows are still sliding out, and only
    // after the wait are they gone.
    EXPECT_FALSE(item_nodes::visible_items(game, {"Eye Shadow %d_Penal.png"}).empty());
    game.wait(item_nodes::kSettled);
    EXPECT_TRUE(item_nodes::visible_items(game, {"Eye Shadow %d_Penal.png"}).empty());
}

// The back arrow parked by the left edge on tool page 1 takes no tap there, with a banner or
// without: one tap on the next arrow still shows page 2.
TEST(MakeupSelection, TapsAtTheLeftEdgeOnToolPageOneLeaveOneNextToPageTwo) {
    for (float banner : {1.0f, 0.8f}) {
        HeadlessOptions options;
        options.banner = banner;
        GameHarness game(options);
        enter_makeup(game);
        game.wait(item_nodes::kSettled);
        // The height is read from the drawn box, not taken from kToolBack, because it has to hold
        // for both banner values.
        const float arrow_y =
            screen_nodes::node_with_file(game, "down_panal_back_button.png").box.center().y;
        game.clear_events();
        for (int i = 0; i < 3; ++i) {
            game.tap(1, arrow_y);
            game.frames(1);
        }
        EXPECT_EQ(game.count("sound click.mp3"), 0) << "banner " << banner;
        screen_nodes::tap_picture(game, "down_panal_next_button.png");
        // Had a tap at the edge been taken as a turn, a single next might not end on page 2.
        EXPECT_FALSE(
            scene_reader::off_screen(screen_nodes::node_with_file(game, "Eye-Shadow-Tool.png").box))
            << "banner " << banner;
    }
}

TEST(MakeupSelection, TheOpenCategorysButtonDoesNothing) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kLens);
    // Opening the category made a sound itself, so it is cleared before the second tap is judged.
    game.clear_events();
    screen_nodes::tap_picture(game, "Lence-Tool-Penal.png");
    EXPECT_TRUE(game.events("sound ").empty());
    EXPECT_EQ(game.count("input off"), 0);
}

TEST(MakeupSelection, OpeningACategoryLocksEveryInputForSevenTenthsOfASecond) {
    GameHarness game;
    enter_makeup(game);
    screen_nodes::tap_picture(game, "Lence-Tool-Penal.png");
    // Half a second is inside the 0.7 s lock; with the 0.3 s below the total is 0.8 s, and the
    // same tap is accepted.
    game.wait(0.5);
    // Too early: the thumbnail tap, the other button and the back key are all dropped.
    tap_slot(game, kLens, 1);
    screen_nodes::tap_picture(game, "Eye-Lash-Tool-Penal.png");
    game.back();
    EXPECT_EQ(lence_count, 0);
    // The one sound is from opening the lens; a second would mean the lash button got through.
    EXPECT_EQ(game.count("sound tap_sound.mp3"), 1);
    EXPECT_EQ(game.screen(), "Makeup_screen_playarea");
    game.wait(0.3);
    tap_slot(game, kLens, 1);
    EXPECT_EQ(lence_count, 1);
}

TEST(MakeupSelection, TheVideoButtonAsksForAVideoAndLocksInputForEightTenths) {
    GameHarness game;
    enter_makeup(game);
    // The node is kept so that all three taps go to the same place.
    const NodeLine video = screen_nodes::node_with_file(game, "video_ads_button.png");
    screen_nodes::tap_node(game, video);
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(game.count("sound click.mp3"), 1);
    game.wait(0.7);
    screen_nodes::tap_node(game, video);
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    // 0.7 s was still inside the 0.8 s lock; 0.9 s in all is past it, so the third tap asks again.
    game.wait(0.2);
    screen_nodes::tap_node(game, video);
    EXPECT_EQ(game.host_calls("displayVideoAds"), 2);
    // This button belongs to no category, so it must not mark the lens as waiting for a reward.
    EXPECT_EQ(get_free_lens_video, 0);
}

TEST(MakeupSelection, TheBackKeyLeadsToTheHub) {
    GameHarness game;
    enter_makeup(game);
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(game.count("log You pressed back button"), 1);
}

}  // namespace
