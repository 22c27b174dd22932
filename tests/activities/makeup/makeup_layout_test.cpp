/*
 * Checks what stands where on the makeup screen: the parked panels, the pictures the character
 * wears and the drawing order. Each test builds its own harness, enters the screen and reads the
 * node dump, finding nodes by picture file or kind. The look must be set before enter_makeup,
 * since the tests expect the character to be dressed from it on entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes.h"
#include "stage/run/stage.h"
#include "state/look.h"
#include "tests/activities/makeup/makeup_support.h"

namespace {

using item_nodes::GameHarness;
using item_nodes::NodeLine;
using namespace makeup_support;

TEST(MakeupLayout, AtTheStartOnlyTheCharacterAndTheFirstToolPageStandOnTheScreen) {
    GameHarness game;
    enter_makeup(game);
    ASSERT_EQ(game.screen(), "Makeup_screen_playarea");
    EXPECT_TRUE(item_nodes::visible_items(game, thumbnail_patterns()).empty());
    EXPECT_TRUE(item_nodes::visible_locks(game).empty());
    // Eight categories with five locked items each give 40 icons, all present from the start
    // although none is on the screen yet.
    EXPECT_EQ(scene_reader::with_file(game, "Level_lock.png").size(), 40u);
    for (const char* panel :
         {"Side-Penal.png", "dress_up_next_button.png", "dress_up_back_button.png",
          "down_panal_back_button.png", "Eye-Shadow-Tool.png", "Comb-Tool-penal.png",
          "Lipstick-Penal.png", "Blusher-Tool-Penal.png", "Earing-Tool-Penal.png",
          "Neckless-Tool-Penal.png"}) {
        const NodeLine node = screen_nodes::node_with_file(game, panel);
        // Only the node's position is tested against the 768 by 1024 screen here, while the shown
        // panels below are tested by their whole box.
        EXPECT_FALSE(stage::Rect(0, 0, 768, 1024).contains_point(node.position)) << panel;
    }
    for (const char* shown :
         {"Lence-Tool-Penal.png", "Eye-Lash-Tool-Penal.png", "down_panal_next_button.png"}) {
        EXPECT_FALSE(scene_reader::off_screen(screen_nodes::node_with_file(game, shown).box))
            << shown;
    }
    // Parked, never hidden.
    for (const NodeLine& node : scene_reader::nodes(game))
        EXPECT_TRUE(node.visible) << node.file;
}

// Eye shadow is the exception among the defaults: it starts with picture 5, the other seven with
// picture 1.
TEST(MakeupLayout, ANeverChosenLookShowsTheStartPicturesAndEyeShadowFive) {
    GameHarness game;
    enter_makeup(game);
    for (const char* start :
         {"Lence 1_Use.png", "Eye Shadow 5_Use.png", "Eye Lash 1_Use.png", "makeupHair 1_Use.png",
          "Lips 1_Use.png", "Blusher 1_Use.png", "Earing 1_Use.png", "Neckless 1_Use.png"}) {
        EXPECT_TRUE(scene_reader::only(game, start)) << start;
    }
}

TEST(MakeupLayout, TheCharacterIsBuiltFromTheLookItemTenIncluded) {
    // These calls come before enter_makeup, so the pictures must come from the stored look and not
    // from taps. Lips is left out on purpose: it has to fall back to picture 1 beside the chosen
    // parts.
    GameHarness game;
    apply_to_look(LookPart::lens, 10);
    apply_to_look(LookPart::eye_shadow, 2);
    apply_to_look(LookPart::hair, 7);
    apply_to_look(LookPart::necklace, 4);
    enter_makeup(game);
    for (const char* worn : {"Lence 10_Use.png", "Eye Shadow 2_Use.png", "makeupHair 7_Use.png",
                             "Neckless 4_Use.png", "Lips 1_Use.png"}) {
        EXPECT_TRUE(scene_reader::only(game, worn)) << worn;
    }
}

TEST(MakeupLayout, LocksCoverThumbnailsEffectsCoverBothAndThePanelCoversAll) {
    GameHarness game;
    enter_makeup(game);
    open_category(game, kLens);
    // An applied item is what brings up the particle effect examined below; item 2 is on page 1,
    // so no unlock is needed.
    item_nodes::tap_item(game, "Lence %d_Penal.png", 2);
    game.frames(1);
    const auto z_of = [&](const std::string& file) {
        return screen_nodes::node_with_file(game, file).z;
    };
    EXPECT_EQ(z_of("Lence 2_Penal.png"), 0);
    EXPECT_EQ(scene_reader::with_file(game, "Level_lock.png").front().z, 1);
    const auto effects = scene_reader::of_kind(game, "particles");
    // Asserted, not expected, because front() on an empty list would be undefined.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front().z, 5);
    EXPECT_TRUE(item_nodes::stands_at(effects.front(), {358, 560}));
    // Without this flag the loop would pass even if the screen had no layer at all.
    bool panel_found = false;
    for (const NodeLine& node : screen_nodes::screen_children(game)) {
        if (node.kind == "layer") {
            // Far above the thumbnails at 0, the icons at 1 and the effects at 5, so the panel is
            // drawn over all three.
            EXPECT_EQ(node.z, 500);
            panel_found = true;
        }
    }
    EXPECT_TRUE(panel_found);
}

}  // namespace
