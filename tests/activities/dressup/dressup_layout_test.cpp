/*
 * Checks the dress-up screen as drawn: what the character wears, the drawing order, where the
 * category buttons stop and what carries over between visits. Each test builds its own
 * GameHarness, shows the scene and finds nodes by picture file, so the file names tie an
 * expectation to a part. The look lives in globals, which is why an item chosen in makeup or on an
 * earlier visit shows up in a scene created later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/look.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace dressup_support;

// The makeup scene's start picture: eye shadow 5, item 1 of every other part.
TEST(DressupLayout, WithNothingChosenTheCharacterWearsTheStartItemOfEveryPart) {
    GameHarness game;
    enter_dressup(game);
    ASSERT_EQ(game.screen(), "Dressup_playarea");
    for (const char* worn :
         {"Lence-1_Use.png", "Eye-Shadow-5_Use.png", "Eye Lash 1_Use.png", "Blusher-1_Use.png",
          "Lips 1_Use.png", "Dress 1_Use.png", "Hair-1_Use.png", "Neckless-1_Use.png",
          "Earing-1_Use.png", "Shoe 1_use.png"}) {
        EXPECT_TRUE(scene_reader::only(game, worn)) << worn;
    }
    for (const char* small : {"Eye Lash 1_Use.png", "Lips 1_Use.png"})
        EXPECT_FLOAT_EQ(screen_nodes::node_with_file(game, small).scale_x, 0.25f) << small;
    EXPECT_TRUE(item_nodes::visible_items(game, thumbnail_patterns()).empty());
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    // The padlocks exist before a category is opened, five categories times the five locked items
    // 6..10, but none lies on the screen yet.
    EXPECT_EQ(scene_reader::with_file(game, "Level_lock.png").size(), 25u);
}

TEST(DressupLayout, TheMakeupChosenBeforeIsWornHereItemTenIncluded) {
    GameHarness game;
    // Lips 10 is among the locked items 6..10, so its key has to be true before the tap, or the
    // tap would not apply it.
    stage::Stage::instance().settings().set_bool("makeuplips", true);
    makeup_support::enter_makeup(game);
    makeup_support::open_category(game, makeup_support::kLens);
    makeup_support::tap_slot(game, makeup_support::kLens, 3);
    game.wait(0.8);
    makeup_support::open_category(game, makeup_support::kLips);
    makeup_support::turn_next(game, makeup_support::kLips);
    makeup_support::tap_slot(game, makeup_support::kLips, 10);
    game.wait(0.8);
    enter_dressup(game);
    // Eye shadow was not touched in makeup, so its start item 5 stands beside the two chosen
    // items.
    for (const char* worn : {"Lence-3_Use.png", "Lips 10_Use.png", "Eye-Shadow-5_Use.png"})
        EXPECT_TRUE(scene_reader::only(game, worn)) << worn;
}

TEST(DressupLayout, EarringsAreDrawnOverHairOverNecklaceOverDress) {
    GameHarness game;
    enter_dressup(game);
    const std::vector<NodeLine> drawn = screen_nodes::screen_children(game);
    const auto place = [&](const std::string& file) {
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].file == file)
                return static_cast<int>(i);
        }
        return -1;
    };
    // Each picture is compared with its neighbour, which together fixes the order from bottom to
    // top: shoes, dress, necklace, hair, earrings, padlocks.
    const int dress = place("Dress 1_Use.png");
    EXPECT_GT(dress, place("Shoe 1_use.png"));
    EXPECT_GT(place("Neckless-1_Use.png"), dress);
    EXPECT_GT(place("Hair-1_Use.png"), place("Neckless-1_Use.png"));
    EXPECT_GT(place("Earing-1_Use.png"), place("Hair-1_Use.png"));
    // Several nodes share this file and place returns the first, so the other padlocks come later
    // still.
    EXPECT_GT(place("Level_lock.png"), place("Earing-1_Use.png"));
}

TEST(DressupLayout, TheCategoryButtonsSlideInToTheLeftEdgeInHalfASecond) {
    GameHarness game;
    // The scene is shown directly because enter_dressup waits 0.6 seconds, by which time the
    // buttons have left their start position.
    screen_nodes::show_scene(game, Dressup_playarea::scene());
    for (const Category& c : kCategories)
        EXPECT_LT(screen_nodes::node_with_file(game, c.button).position.x, 0) << c.name;
    game.wait(0.5);
    // By index in kCategories: hair 560, dress 820, earrings 690, necklace 430, shoes 300.
    const float ys[] = {560, 820, 690, 430, 300};
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(item_nodes::stands_at(screen_nodes::node_with_file(game, kCategories[c].button),
                                          {kButtonX, ys[c]}))
            << kCategories[c].name;
    }
}

TEST(DressupLayout, TheOutfitIsKeptForTheNextVisit) {
    GameHarness game;
    enter_dressup(game);
    open_category(game, kDress);
    tap_slot(game, kDress, 4);
    // An applied item locks input for a second; a sooner tap on the shoes button would be lost.
    game.wait(1.0);
    open_category(game, kShoes);
    tap_slot(game, kShoes, 2);
    game.wait(1.0);
    game.back();
    game.frames(1);
    ASSERT_EQ(game.screen(), "level_screen");
    // This shows a new scene, so dress 4 and shoe 2 can come only from the stored look.
    enter_dressup(game);
    for (const char* worn : {"Dress 4_Use.png", "Shoe 2_use.png", "Hair-1_Use.png"})
        EXPECT_TRUE(scene_reader::only(game, worn)) << worn;
    EXPECT_EQ(chosen_item(LookPart::dress), 4);
}

}  // namespace
