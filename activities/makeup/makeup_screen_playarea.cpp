/*
 * Sets up the makeup activity on the shared item screen and adds a second kind of paging. The
 * category buttons share a bottom tool panel of three pages; tool_page_ holds the page, and a tap
 * on one of its arrows looks up in kToolTurns where the arrow and the buttons go. Choosing items
 * is left to the base class, which pages the item panel on its own. This screen changes how hair
 * and lash thumbnails leave, and celebrates at a fixed point.
 */
#include "activities/makeup/makeup_screen_playarea.h"

#include <optional>

#include "activities/items/celebration.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/audio/audio.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"
#include "state/shared_state.h"

namespace {

// These values index kCategories, so the two must keep the same order. Drawing order is set apart
// in kCharacter and kCategoryButtons and can change without touching either.
enum Category { kLens, kHair, kLashes, kShadow, kLips, kBlush, kEarrings, kNecklace, kCount };

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr const char* kClickSound = "click.mp3";
constexpr stage::Vec2 kNextButtonOpen{725.437134f, 375};

// Five slots 115 apart, top to bottom.
constexpr FiveYs kSlots{925, 810, 695, 580, 465};
// Also the hair's closed parking, where closing() sends the lashes too.
constexpr TenYs kCreatedLensHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr TenYs kCreatedLashes{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kCreatedLips{780, 680, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr TenYs kCreatedOthers{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kClosed{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
// Differs from kClosed in item 10 alone: 465 in place of 510.
constexpr TenYs kClosedLow{810, 710, 610, 510, 410, 310, 810, 710, 610, 465};
// Pictures sent here leave much faster than those sent to kOff, since the slide time is the same:
// from the slot x of 715 it is 6435 units against 785.
constexpr float kFar = 7150;
constexpr float kOff = 1500;
// The same heights as kSlots, so icons that stood in those slots leave straight sideways.
constexpr FiveYs kLocksBack{925, 810, 695, 580, 465};
// Marks a turn that leaves a button where it is; turn_tool_page() skips the empty place.
constexpr std::nullopt_t kStays = std::nullopt;

// In the order of the thumbnails and the touch tests.
constexpr ItemCategory kCategories[kCount] = {
    {{"Lence %d_Penal.png", PictureRow("Lence %d_Use.png", {373.017639f, 674.732727f}),
      LookPart::lens},
     {PictureRow("Lence-Tool-Penal.png", {150, 180}),
      {{{-1500, 200}}, kStays, kStays, {{150, 180}}}},
     {&lence_count, &unlocks::lens, 0},
     {1.0f, 0.8f, kTapSound, {725.437134f, 370}},
     {kSlots, kSlots, kSlots},
     {kCreatedLensHair,
      {810, 710, 610, 510, 510, 810, 710, 610, 510, 510},
      {810, 710, 610, 510, 410},
      {kFar, {925, 810, 695, 580, 580}},
      {kFar, {925, 810, 695, 580, 580}}}},
    {{"Hair %d_Penal.png", PictureRow("makeupHair %d_Use.png", {384.99469f, 507.009827f}),
      LookPart::hair},
     {PictureRow("Comb-Tool-penal.png", {1650, 200}),
      {{{380, 180}}, {{-1500, 200}}, {{370, 180}}, {{1500, 200}}}},
     {&hair_count, &unlocks::makeup_hair, 1},
     {0.6f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, {915, 800, 685, 570, 455}},
     {kCreatedLensHair,
      kCreatedLensHair,
      {780, 680, 580, 480, 380},
      {kOff, {800, 650, 524, 390, 265}},
      {kFar, {915, 800, 685, 570, 455}}}},
    {{"Eye Lash %d_Penal.png", PictureRow("Eye Lash %d_Use.png", {372.020905f, 675.727844f}),
      LookPart::lashes},
     {PictureRow("Eye-Lash-Tool-Penal.png", {600, 210}),
      {{{-370, 230}}, kStays, kStays, {{600, 210}}}},
     {&lash_count, &unlocks::lash, 2},
     {0.8f, 0.5f, kTapSound, kNextButtonOpen},
     {{915, 810, 695, 580, 465}, {915, 810, 695, 580, 465}, {920, 810, 695, 580, 465}},
     {kCreatedLashes,
      kClosed,
      {770, 605, 455, 295, 380},
      {kOff, {705, 590, 483, 381, 240}},
      {kFar, {920, 810, 695, 580, 465}}}},
    {{"Eye Shadow %d_Penal.png", PictureRow("Eye Shadow %d_Use.png", {375.014343f, 688.709717f}),
      LookPart::eye_shadow},
     {PictureRow("Eye-Shadow-Tool.png", {1500, 200}),
      {{{150, 230}}, {{-1500, 200}}, {{150, 230}}, {{6500, 200}}}},
     {&shadow_count, &unlocks::shadow, 3},
     {0.7f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosed,
      {800, 650, 524, 414, 265},
      {kOff, {800, 650, 524, 390, 265}},
      {kFar, kLocksBack}}},
    {{"Lip %d_Penal.png", PictureRow("Lips %d_Use.png", {375.014343f, 524.978699f}),
      LookPart::lips},
     {PictureRow("Lipstick-Penal.png", {1500, 150}),
      {{{650, 220}}, {{-3800, 230}}, {{650, 220}}, {{3700, 200}}}},
     {&lips_count, &unlocks::lips, 4},
     {0.6f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedLips,
      kClosedLow,
      {780, 680, 580, 480, 380},
      {kOff, {780, 780, 680, 580, 465}},
      {kFar, kLocksBack}}},
    {{"Blusher %d_Penal.png", PictureRow("Blusher %d_Use.png", {377.006134f, 553.931152f}),
      LookPart::blush},
     {PictureRow("Blusher-Tool-Penal.png", {1500, 150}),
      {kStays, {{150, 200}}, {{1500, 200}}, kStays}},
     {&blush_count, &unlocks::blush, 5},
     {0.7f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosed,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, kLocksBack}}},
    {{"Earing %d_Penal 2.png", PictureRow("Earing %d_Use.png", {380.004486f, 520.980286f}),
      LookPart::earrings},
     {PictureRow("Earing-Tool-Penal.png", {1500, 150}),
      {kStays, {{380, 200}}, {{1500, 200}}, kStays}},
     {&earing_count, &unlocks::makeup_earing, 6},
     {0.7f, 0.5f, kClickSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosedLow,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, kLocksBack}}},
    {{"Neckless %d_Penal.png", PictureRow("Neckless %d_Use.png", {369.024658f, 193.524109f}),
      LookPart::necklace},
     {PictureRow("Neckless-Tool-Penal.png", {1500, 150}),
      {kStays, {{650, 210}}, {{6500, 200}}, kStays}},
     {&neckless_count, &unlocks::makeup_neckless, 7},
     {0.6f, 0.3f, kTapSound, kNextButtonOpen},
     {kSlots, {920, 810, 695, 580, 465}, {915, 810, 695, 580, 450}},
     {kCreatedOthers,
      kClosedLow,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, {915, 810, 695, 580, 450}}}},
};
constexpr ItemTable kTable{kCategories, kCount};

// The scene is made back to front: the character, the tool panel and its category buttons
// (page by page), then the item panel.
constexpr StackRow kCharacter[] = {
    stacked(PictureRow("makeup_I-Pad-Size.png", {384, 512})),
    stacked(PictureRow("Eye-White-Part.png", {375.014343f, 676.729431f})),
    layer_of(kLens),
    stacked(PictureRow("makeup_Character.png", {375, 523})),
    layer_of(kShadow),
    layer_of(kLashes),
    layer_of(kNecklace),
    layer_of(kBlush),
    layer_of(kHair),
    layer_of(kEarrings),
    layer_of(kLips),
};
// Page 1 of the tool panel holds lens and lashes, page 2 shadow, hair and lips, page 3 blush,
// earrings and necklace. The buttons of pages 2 and 3 are made at x 1500 or 1650 and wait there
// for their turn.
constexpr StackRow kCategoryButtons[] = {
    button_of(kLens), button_of(kLashes), button_of(kShadow),   button_of(kHair),
    button_of(kLips), button_of(kBlush),  button_of(kEarrings), button_of(kNecklace),
};

constexpr PictureRow kBottomPanelBase =
    PictureRow("Bottom-Penall.png", {384, -10}).anchored({0.5f, 0});
constexpr PictureRow kBottomPanel("Bottom-Penall.png", {384, 140.637901f});
constexpr PictureRow kToolNextButton =
    PictureRow("down_panal_next_button.png", {735.422363f, 270.334534f}).scaled(0.8f);
constexpr PictureRow kToolBackButton =
    PictureRow("down_panal_back_button.png", {-30, 300}).scaled(0.8f);
constexpr PictureRow kSidePanel = PictureRow("Side-Penal.png", {1500, 520}).scaled(1.0f, 0.7f);
constexpr PictureRow kNextButton = PictureRow("dress_up_next_button.png", {1500, 140}).scaled(0.7f);
constexpr PictureRow kBackButton = PictureRow("dress_up_back_button.png", {1500, 905}).scaled(0.7f);

// The lock icon's position is replaced by add_lock_icons(), which also tags the icons 1..5 here.
constexpr ItemPanelLayout kPanel{
    {700, 680},
    {1500, 970},
    {716, 1000},
    {726.437134f, 370},
    kClickSound,
    0.7f,
    PictureRow("Level_lock.png", {1500, 0}).scaled(0.6f).at_z(1),
    true,
};

// The turns of the tool panel: the page a page button reaches, where the page buttons go, and
// the place in each category's row its button goes to.
struct ToolTurn {
    int step;  // +1 the next button, -1 the back button
    int page;
    // Each turn moves one arrow: the back button comes or goes at page 1, the next button at page
    // 3.
    bool moves_next_button;  // else the back button
    stage::Vec2 page_button_to;
    // Points at one of the members of ToolTurns, so a single loop can serve every turn and read
    // the right place from each category.
    std::optional<stage::Vec2> ToolTurns::*button_to;
};
// A row is found by step and page together, as page 2 is reached from both sides: from page 1 the
// back button comes to x 30, from page 3 the next button returns to x 735.
constexpr ToolTurn kToolTurns[] = {
    {+1, 2, false, {30, 270.334534f}, &ToolTurns::next_to_2},
    {+1, 3, true, {7350.422363f, 270.334534f}, &ToolTurns::next_to_3},
    {-1, 2, true, {735.422363f, 270.334534f}, &ToolTurns::back_to_2},
    {-1, 1, false, {-30, 270.334534f}, &ToolTurns::back_to_1},
};

constexpr PictureRow kVideoButton =
    PictureRow("video_ads_button.png", {60.430603f, 830.25061f}).scaled(0.9f);
constexpr int kSettingsPanelZ = 500;

// In design units, and the same for every category, so item_touched() needs no override here.
constexpr stage::Vec2 kCelebrationPoint{358, 560};
constexpr int kCelebrationZ = 5;
constexpr float kCelebrationLock = 0.7f;

void play(const char* sound) {
    stage::Stage::instance().audio().play_effect(sound);
}

}  // namespace

Makeup_screen_playarea::Makeup_screen_playarea() : ItemScreen(traits::kMakeup, kTable, kPanel) {}

bool Makeup_screen_playarea::build() {
    // Must agree with where the tables first place the buttons, which is the layout of page 1.
    tool_page_ = 1;
    add_pictures();
    add_thumbnails();
    add_lock_icons();
    video_button_ = add_picture(*this, kVideoButton);
    schedule_lock_open();
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}

void Makeup_screen_playarea::add_pictures() {
    // Fills layers_, as the button stack below fills category_buttons_. Each category needs an
    // entry in both stacks, or its pointer stays null and the touch tests or apply_item() would
    // dereference it.
    add_stack(kCharacter);
    add_picture(*this, kBottomPanelBase);
    add_picture(*this, kBottomPanel);
    tool_next_button_ = add_picture(*this, kToolNextButton);
    tool_back_button_ = add_picture(*this, kToolBackButton);
    add_stack(kCategoryButtons);
    side_panel_ = add_picture(*this, kSidePanel);
    next_button_ = add_picture(*this, kNextButton);
    back_button_ = add_picture(*this, kBackButton);
}

void Makeup_screen_playarea::touch_began_at(stage::Vec2 point) {
    test_video_button(point);
    // A tool page turn moves the category buttons at once, so the category test below sees them at
    // their new places.
    test_tool_pages(point);
    test_panel_pages(point);
    test_category_buttons(point);
    test_items(point);
}

void Makeup_screen_playarea::test_tool_pages(stage::Vec2 point) {
    if (hit_small(tool_next_button_, point))
        turn_tool_page(+1);
    if (hit_small(tool_back_button_, point))
        turn_tool_page(-1);
}

void Makeup_screen_playarea::turn_tool_page(int step) {
    play(kClickSound);
    // The page changes first because the rows are keyed by the page reached, not the one left.
    tool_page_ += step;
    for (const ToolTurn& turn : kToolTurns) {
        if (turn.step != step || turn.page != tool_page_)
            continue;
        stage::Sprite* page_button = turn.moves_next_button ? tool_next_button_ : tool_back_button_;
        // Set without an action, so the tool panel switches at once, while the item panel slides.
        page_button->set_position(design(turn.page_button_to));
        for (int c = 0; c < kCount; ++c) {
            // The member pointer picks this turn's place. Going from page 1 to 2, the lens button
            // moves to (-1500, 200) and hair to (380, 180), while blush has no place and stays.
            const std::optional<stage::Vec2>& to = kCategories[c].button.turns.*turn.button_to;
            if (to)
                category_buttons_[c]->set_position(design(*to));
        }
    }
}

// The hair thumbnails leave at once; so do the lashes, to the hair's places, when hair opens.
ItemScreen::Closing Makeup_screen_playarea::closing(int opened, int other) const {
    // Hair gets the same parking whichever category opens. Opening lips puts the hair there at
    // once while the lashes slide to kClosed; opening hair puts the lashes at the hair's heights
    // instead.
    if (other == kHair)
        return {&row(kHair).parking.closed, true};
    if (opened == kHair && other == kLashes)
        return {&row(kHair).parking.closed, true};
    return ItemScreen::closing(opened, other);
}

void Makeup_screen_playarea::finel_particle(float) {
    lock_input(kCelebrationLock);
    // The point is a design constant, not a sprite's position, so it has to go through design()
    // first.
    celebrate(*this, design(kCelebrationPoint), kCelebrationZ);
}
