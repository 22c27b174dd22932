#pragma once

#include <vector>

#include "app/scenes.h"
#include "tests/activities/items/item_nodes.h"

// The makeup screen as a player reaches it: its categories, how to open each, where their
// thumbnails stand.
namespace makeup_support {

using item_nodes::GameHarness;

struct Category {
    const char* name;
    const char* thumbnail;
    const char* worn;
    const char* button;
    int tool_page;
    float slots[5];  // items 1..5 when the category opens
    float next[5];   // items 6..10 on page 2
    const char* sound;
};

// In the order of the screen's touch tests.
constexpr Category kCategories[] = {
    {"lens",
     "Lence %d_Penal.png",
     "Lence %d_Use.png",
     "Lence-Tool-Penal.png",
     1,
     {925, 810, 695, 580, 465},
     {925, 810, 695, 580, 465},
     "tap_sound.mp3"},
    {"hair",
     "Hair %d_Penal.png",
     "makeupHair %d_Use.png",
     "Comb-Tool-penal.png",
     2,
     {925, 810, 695, 580, 465},
     {915, 800, 685, 570, 455},
     "tap_sound.mp3"},
    {"lashes",
     "Eye Lash %d_Penal.png",
     "Eye Lash %d_Use.png",
     "Eye-Lash-Tool-Penal.png",
     1,
     {915, 810, 695, 580, 465},
     {920, 810, 695, 580, 465},
     "tap_sound.mp3"},
    {"eye shadow",
     "Eye Shadow %d_Penal.png",
     "Eye Shadow %d_Use.png",
     "Eye-Shadow-Tool.png",
     2,
     {925, 810, 695, 580, 465},
     {925, 810, 695, 580, 465},
     "tap_sound.mp3"},
    {"lips",
     "Lip %d_Penal.png",
     "Lips %d_Use.png",
     "Lipstick-Penal.png",
     2,
     {925, 810, 695, 580, 465},
     {925, 810, 695, 580, 465},
     "tap_sound.mp3"},
    {"blush",
     "Blusher %d_Penal.png",
     "Blusher %d_Use.png",
     "Blusher-Tool-Penal.png",
     3,
     {925, 810, 695, 580, 465},
     {925, 810, 695, 580, 465},
     "tap_sound.mp3"},
    {"earrings",
     "Earing %d_Penal 2.png",
     "Earing %d_Use.png",
     "Earing-Tool-Penal.png",
     3,
     {925, 810, 695, 580, 465},
     {925, 810, 695, 580, 465},
     "click.mp3"},
    {"necklace",
     "Neckless %d_Penal.png",
     "Neckless %d_Use.png",
     "Neckless-Tool-Penal.png",
     3,
     {925, 810, 695, 580, 465},
     {915, 810, 695, 580, 450},
     "tap_sound.mp3"},
};
enum { kLens, kHair, kLashes, kShadow, kLips, kBlush, kEarrings, kNecklace };

constexpr stage::Vec2 kToolNext{735.422363f, 270.334534f};
constexpr stage::Vec2 kToolBack{30, 270.334534f};
constexpr stage::Vec2 kPanelNext{725.437134f, 375};
constexpr stage::Vec2 kPanelNextLens{725.437134f, 370};
constexpr stage::Vec2 kPanelBack{716, 1000};
constexpr float kSlotX = 715;

inline std::vector<const char*> thumbnail_patterns() {
    return item_nodes::thumbnail_patterns(kCategories);
}

/// Shows a new makeup screen and runs its first frame.
inline void enter_makeup(GameHarness& game) {
    screen_nodes::show_scene(game, Makeup_screen_playarea::scene());
}

/// Turns the tool panel forward from a page to the category's page.
inline void turn_tools_to(GameHarness& game, int category, int from_page = 1) {
    for (int page = from_page; page < kCategories[category].tool_page; ++page)
        item_nodes::tap_at(game, kToolNext);
}

/// Turns the tool panel from a page to the category's and taps the category's button; returns
/// once its slides and input lock are over.
inline void open_category(GameHarness& game, int category, int from_page = 1) {
    turn_tools_to(game, category, from_page);
    screen_nodes::tap_picture(game, kCategories[category].button);
    game.wait(item_nodes::kSettled);
}

/// The slot of item n (1..5 on page 1, 6..10 on page 2) of an open category.
inline stage::Vec2 slot(int category, int n) {
    const Category& c = kCategories[category];
    return {kSlotX, n <= 5 ? c.slots[n - 1] : c.next[n - 6]};
}

/// Taps item n where it stands in the open panel.
inline void tap_slot(GameHarness& game, int category, int n) {
    item_nodes::tap_at(game, slot(category, n));
}

/// Turns the open panel to page 2 and waits for the slides.
inline void turn_next(GameHarness& game, int category) {
    item_nodes::tap_at(game, category == kLens ? kPanelNextLens : kPanelNext);
    game.wait(item_nodes::kSettled);
}

}  // namespace makeup_support
