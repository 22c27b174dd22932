#pragma once

#include <vector>

#include "app/scenes.h"
#include "tests/activities/items/item_nodes.h"

// The dress-up screen as a player reaches it: its categories, their buttons and slots.
namespace dressup_support {

using item_nodes::GameHarness;

struct Category {
    const char* name;
    const char* thumbnail;
    const char* worn;
    const char* button;
    stage::Vec2 layer;  // where the character's picture of the category stands
    float opening[5];   // items 1..5 when the category opens
    float back[5];      // items 1..5 back on page 1
    float next[5];      // items 6..10 on page 2
};

// In the order of the screen's touch tests.
constexpr Category kCategories[] = {
    {"hair",
     "Hair %d_Penal.png",
     "Hair-%d_Use.png",
     "Hair Button.png",
     {399.973328f, 873.406433f},
     {755, 650, 530, 400, 280},
     {750, 650, 530, 400, 280},
     {740, 630, 540, 400, 280}},
    {"dress",
     "Dress %d_Penal.png",
     "Dress %d_Use.png",
     "Dress button.png",
     {403.978241f, 448.106598f},
     {750, 620, 495, 375, 255},
     {750, 620, 495, 375, 255},
     {750, 620, 495, 375, 255}},
    {"earrings",
     "Earing %d_Penal.png",
     "Earing-%d_Use.png",
     "Earing Button.png",
     {396.978241f, 875.403137f},
     {750, 630, 515, 415, 300},
     {750, 630, 515, 415, 300},
     {750, 630, 515, 415, 300}},
    {"necklace",
     "Neckless %d_Penal.png",
     "Neckless-%d_Use.png",
     "Neckless button.png",
     {401.970062f, 790.54248f},
     {730, 630, 530, 420, 300},
     {730, 630, 530, 420, 300},
     {730, 630, 530, 420, 300}},
    {"shoes",
     "Shoe_panel_%d.png",
     "Shoe %d_use.png",
     "shoe Buttoon.png",
     {462.870026f, 138.613297f},
     {745, 610, 485, 365, 250},
     {740, 610, 485, 365, 250},
     {725, 610, 485, 365, 260}},
};
enum { kHair, kDress, kEarrings, kNecklace, kShoes };

// The category buttons once they have slid in.
constexpr float kButtonX = 70;
constexpr stage::Vec2 kPanelNext{726.437134f, 171.559189f};
constexpr stage::Vec2 kPanelBack{716, 839.46051f};
constexpr float kSlotX = 715;

inline std::vector<const char*> thumbnail_patterns() {
    return item_nodes::thumbnail_patterns(kCategories);
}

/// Shows a new dress-up screen and lets its buttons slide in.
inline void enter_dressup(GameHarness& game) {
    screen_nodes::show_scene(game, Dressup_playarea::scene());
    game.wait(0.6);
}

/// Taps the category's button; returns once its slides and input lock are over.
inline void open_category(GameHarness& game, int category) {
    screen_nodes::tap_picture(game, kCategories[category].button);
    game.wait(item_nodes::kSettled);
}

/// Where item n of the open category stands: on page 1 as opened, on page 2, or back on 1.
enum class Page { opened, next, back };
inline stage::Vec2 slot(int category, int n, Page page = Page::opened) {
    const Category& c = kCategories[category];
    if (n > 5)
        return {kSlotX, c.next[n - 6]};
    return {kSlotX, page == Page::back ? c.back[n - 1] : c.opening[n - 1]};
}

inline void tap_slot(GameHarness& game, int category, int n, Page page = Page::opened) {
    item_nodes::tap_at(game, slot(category, n, page));
}

/// Turns the open panel to page 2 and waits for the slides.
inline void turn_next(GameHarness& game) {
    item_nodes::tap_at(game, kPanelNext);
    game.wait(item_nodes::kSettled);
}

}  // namespace dressup_support
