/*
 * Gives the shared item screen its dress-up data and the few steps that differ here. The tables
 * name the character's pictures, the item categories and the panel's places; build() turns them
 * into sprites and starts the per-frame lock check. A touch runs four tests in turn. A tapped item
 * first reaches item_touched(), which saves where its layer stands, and an unlocked one ends in
 * finel_particle(), which celebrates at that saved point.
 */
#include "activities/dressup/dressup_playarea.h"

#include "activities/items/celebration.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/actions/actions.h"
#include "stage/scene/sprite.h"
#include "state/shared_state.h"

namespace {

// The values index kCategories and the base class's per-category vectors, so a new value needs its
// row at the same position, and kCount must stay last.
enum Category { kHair, kDress, kEarrings, kNecklace, kShoes, kCount };

// The character, back to front.
constexpr StackRow kCharacter[] = {
    stacked(PictureRow("Dress_I Pad Size.png", {384, 512})),
    stacked(PictureRow("dress_Eye-White-Part.png", {395.979919f, 919.330933f})),
    stacked(LookPart::lens, PictureRow("Lence-%d_Use.png", {395.979919f, 917.334229f})),
    stacked(PictureRow("dress_Character.png", {384, 520})),
    stacked(LookPart::eye_shadow, PictureRow("Eye-Shadow-%d_Use.png", {395.979919f, 919.330933f})),
    stacked(LookPart::lashes,
            PictureRow("Eye Lash %d_Use.png", {395.979919f, 916.335876f}).scaled(0.25f)),
    stacked(LookPart::blush, PictureRow("Blusher-%d_Use.png", {397.976654f, 889.380188f})),
    stacked(LookPart::lips,
            PictureRow("Lips %d_Use.png", {395.979919f, 878.398193f}).scaled(0.25f)),
    layer_of(kShoes),
    layer_of(kDress),
    layer_of(kNecklace),
    layer_of(kHair),
    layer_of(kEarrings),
};

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr stage::Vec2 kNextButtonOpen{726.437134f, 171.559189f};
constexpr float kThumbnailScale = 0.6f;
constexpr float kPressedScale = 0.5f;
// Design x of items 6..10 and of the lock icons once the panel has turned back to page 1.
constexpr float kOff = 1500;
// Items 7..10 repeat the heights of items 1..4 (780, 680, 580, 480); the overlap stays out of
// sight because all ten wait at x 1500.
constexpr TenYs kCreated{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kCreatedHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kClosed{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
constexpr FiveYs kLocksBack{705, 590, 483, 381, 240};

// In the order of the thumbnails and the touch tests.
constexpr ItemCategory kCategories[kCount] = {
    {{"Hair %d_Penal.png", PictureRow("Hair-%d_Use.png", {399.973328f, 873.406433f}).at_z(6),
      LookPart::hair},
     {PictureRow("Hair Button.png", {-1500, 500}), {}},
     {&hair_count, &unlocks::hair, 1},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}, {740, 630, 540, 400, 280}},
     {kCreatedHair,
      kClosed,
      {770, 605, 455, 295, 380},
      {kOff, {705, 590, 483, 381, 240}},
      {kOff, kLocksBack}}},
    {{"Dress %d_Penal.png", PictureRow("Dress %d_Use.png", {403.978241f, 448.106598f}).at_z(5),
      LookPart::dress},
     {PictureRow("Dress button.png", {-1500, 750}), {}},
     {&dress_count, &unlocks::dress, 0},
     {kThumbnailScale, kPressedScale, kTapSound, {726.437134f, 170.559189f}},
     {{750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}},
     {kCreated,
      kClosed,
      {800, 650, 524, 414, 265},
      {kOff, {800, 650, 524, 390, 265}},
      {kOff, kLocksBack}}},
    {{"Earing %d_Penal.png", PictureRow("Earing-%d_Use.png", {396.978241f, 875.403137f}).at_z(10),
      LookPart::earrings},
     {PictureRow("Earing Button.png", {-1500, 680}), {}},
     {&earing_count, &unlocks::earing, 3},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}},
     {kCreated,
      kClosed,
      {780, 680, 580, 480, 380},
      {kOff, {280, 780, 680, 580, 480}},
      {kOff, kLocksBack}}},
    {{"Neckless %d_Penal.png", PictureRow("Neckless-%d_Use.png", {401.970062f, 790.54248f}).at_z(5),
      LookPart::necklace},
     {PictureRow("Neckless button.png", {-1500, 340}), {}},
     {&neckless_count, &unlocks::neckless, 4},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}},
     {kCreated,
      kClosed,
      {780, 680, 580, 480, 380},
      {kOff, {780, 780, 680, 580, 480}},
      {kOff, {780, 780, 680, 580, 480}}}},
    {{"Shoe_panel_%d.png", PictureRow("Shoe %d_use.png", {462.870026f, 138.613297f}),
      LookPart::shoes},
     {PictureRow("shoe Buttoon.png", {-1500, 80}), {}},
     {&shoes_count, &unlocks::shoes, 2},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}},
     {kCreated,
      kClosed,
      {760, 610, 500, 375, 250},
      {kOff, {760, 610, 500, 375, 250}},
      {kOff, {780, 780, 680, 580, 480}}}},
};
// Holds a pointer to the rows, not a copy, so they must outlive the screen; as constants of the
// file they do.
constexpr ItemTable kTable{kCategories, kCount};

// The category buttons in the order they are made, sliding in from off the left edge.
struct ButtonSlide {
    Category category;
    stage::Vec2 to;
    float bounce_step;
};
// The order differs from the enum, so each entry names its category. The last number times each
// half of the bounce: hair takes 0.5 + 0.5 = 1.0 s, the others 0.2 + 0.2 = 0.4 s.
constexpr ButtonSlide kButtons[kCount] = {
    {kDress, {70, 820}, 0.2f},    {kEarrings, {70, 690}, 0.2f}, {kHair, {70, 560}, 0.5f},
    {kNecklace, {70, 430}, 0.2f}, {kShoes, {70, 300}, 0.2f},
};
constexpr float kButtonSlide = 0.5f;
constexpr float kBouncedScale = 0.9f;

constexpr PictureRow kSidePanel = PictureRow("Side-Penal.png", {1500, 520}).scaled(1.0f, 0.8f);
constexpr PictureRow kNextButton = PictureRow("dress_up_next_button.png", {1500, 150}).scaled(0.7f);
constexpr PictureRow kBackButton = PictureRow("dress_up_back_button.png", {1500, 905}).scaled(0.7f);

// The lock icon's position is overwritten by add_lock_icons(), so only its picture, scale and z
// count here. Z 100 puts it above the celebration's 25.
constexpr ItemPanelLayout kPanel{
    {700, 500},
    {1500, 820},
    {716, 839.46051f},
    {726.437134f, 171.559189f},
    kTapSound,
    1.0f,
    PictureRow("Level_lock.png", {1500, 0}).scaled(0.5f).at_z(100),
    false,
};

constexpr PictureRow kVideoButton = PictureRow("video_ads_button.png", {200, 820}).scaled(0.7f);
constexpr int kSettingsPanelZ = 500;

constexpr int kCelebrationZ = 25;
constexpr float kCelebrationLock = 1.0f;

}  // namespace

Dressup_playarea::Dressup_playarea() : ItemScreen(traits::kDressup, kTable, kPanel) {}

// The touch tests dereference the buttons and thumbnails, and lock_open() the lock icons, so all
// of them are made before the frame callback is scheduled.
bool Dressup_playarea::build() {
    add_stack(kCharacter);
    add_category_buttons();
    add_item_panel();
    add_thumbnails();
    add_lock_icons();
    video_button_ = add_picture(*this, kVideoButton);
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    schedule_lock_open();
    return true;
}

// Each button is made at its row's place and then slides: the dress button goes from (-1500, 750)
// to (70, 820) in 0.5 s. It is stored under its category, not its turn in the loop, because the
// touch tests look it up that way.
void Dressup_playarea::add_category_buttons() {
    for (const ButtonSlide& button : kButtons) {
        stage::Sprite* sprite = add_picture(*this, row(button.category).button.picture);
        sprite->run_action(stage::move_to(kButtonSlide, design(button.to)));
        category_buttons_[button.category] = sprite;
    }
}

void Dressup_playarea::add_item_panel() {
    side_panel_ = add_picture(*this, kSidePanel);
    next_button_ = add_picture(*this, kNextButton);
    back_button_ = add_picture(*this, kBackButton);
}

// No test ends the others, so one touch can be answered by more than one of them.
void Dressup_playarea::touch_began_at(stage::Vec2 point) {
    test_video_button(point);
    test_panel_pages(point);
    test_category_buttons(point);
    test_items(point);
}

void Dressup_playarea::category_opening(int category) {
    // The bounce time has to be searched for, as kButtons is not in enum order.
    for (const ButtonSlide& button : kButtons) {
        if (button.category != category)
            continue;
        category_buttons_[category]->run_action(
            stage::sequence(stage::scale_to(button.bounce_step, kBouncedScale),
                            stage::scale_to(button.bounce_step, 1.0f)));
    }
}

void Dressup_playarea::item_touched(int category) {
    // This runs before the lock check, so tapping a locked item also moves the saved point;
    // nothing shows there until an item is applied.
    const stage::Vec2 at = layers_[category]->position();
    particle_x_ = static_cast<int>(at.x);
    particle_y_ = static_cast<int>(at.y);
}

void Dressup_playarea::finel_particle(float) {
    lock_input(kCelebrationLock);
    // The saved point came from a sprite and is already in the layer's space, so it must not go
    // through design() again.
    celebrate(*this, {static_cast<float>(particle_x_), static_cast<float>(particle_y_)},
              kCelebrationZ);
}
