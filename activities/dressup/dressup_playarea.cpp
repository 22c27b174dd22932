#include "activities/dressup/dressup_playarea.h"

#include <string>

#include "activities/items/celebration.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/actions/actions.h"
#include "stage/scene/sprite.h"
#include "state/shared_state.h"

namespace {

// The character's pictures, in drawing order of creation.
enum Picture {
    kBackground,
    kEyeWhite,
    kLensLayer,
    kBody,
    kShadowLayer,
    kLashLayer,
    kBlushLayer,
    kLipsLayer,
    kShoesLayer,
    kDressLayer,
    kNecklessLayer,
    kHairLayer,
    kEaringLayer,
};

// A picture of the character; those that show a part of the look name its pattern.
struct CharacterRow {
    PictureRow picture;
    const char* look_pattern;
    LookPart part;
};

constexpr CharacterRow kCharacter[Dressup_playarea::kCharacterCount] = {
    {PictureRow("Dress_I Pad Size.png", {384, 512}), nullptr, LookPart::lens},
    {PictureRow("dress_Eye-White-Part.png", {395.979919f, 919.330933f}), nullptr, LookPart::lens},
    {PictureRow("Lence-1_Use.png", {395.979919f, 917.334229f}), "Lence-%d_Use.png", LookPart::lens},
    {PictureRow("dress_Character.png", {384, 520}), nullptr, LookPart::lens},
    {PictureRow("Eye-Shadow-1_Use.png", {395.979919f, 919.330933f}), "Eye-Shadow-%d_Use.png",
     LookPart::eye_shadow},
    {PictureRow("Eye Lash 1_Use.png", {395.979919f, 916.335876f}).scaled(0.25f),
     "Eye Lash %d_Use.png", LookPart::lashes},
    {PictureRow("Blusher-1_Use.png", {397.976654f, 889.380188f}), "Blusher-%d_Use.png",
     LookPart::blush},
    {PictureRow("Lips 1_Use.png", {395.979919f, 878.398193f}).scaled(0.25f), "Lips %d_Use.png",
     LookPart::lips},
    {PictureRow("Shoe 1_use.png", {462.870026f, 138.613297f}), "Shoe %d_use.png", LookPart::shoes},
    {PictureRow("Dress 1_Use.png", {403.978241f, 448.106598f}).at_z(5), "Dress %d_Use.png",
     LookPart::dress},
    {PictureRow("Neckless-1_Use.png", {401.970062f, 790.54248f}).at_z(5), "Neckless-%d_Use.png",
     LookPart::necklace},
    {PictureRow("Hair-1_Use.png", {399.973328f, 873.406433f}).at_z(6), "Hair-%d_Use.png",
     LookPart::hair},
    {PictureRow("Earing-1_Use.png", {396.978241f, 875.403137f}).at_z(10), "Earing-%d_Use.png",
     LookPart::earrings},
};

enum Category { kHair, kDress, kEarrings, kNecklace, kShoes, kCount };

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr stage::Vec2 kNextButtonOpen{726.437134f, 171.559189f};
constexpr float kThumbnailScale = 0.6f;
constexpr float kPressedScale = 0.5f;
constexpr float kOff = 1500;
constexpr TenYs kCreated{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kCreatedHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kClosed{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
constexpr FiveYs kLocksBack{705, 590, 483, 381, 240};

// In the order of the thumbnails and the touch tests.
constexpr ItemCategory kCategories[kCount] = {
    {{"Hair %d_Penal.png", "Hair-%d_Use.png", LookPart::hair},
     {&hair_count, &unlocks::hair},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}, {740, 630, 540, 400, 280}},
     {kCreatedHair,
      kClosed,
      {770, 605, 455, 295, 380},
      {kOff, {705, 590, 483, 381, 240}},
      {kOff, kLocksBack}}},
    {{"Dress %d_Penal.png", "Dress %d_Use.png", LookPart::dress},
     {&dress_count, &unlocks::dress},
     {kThumbnailScale, kPressedScale, kTapSound, {726.437134f, 170.559189f}},
     {{750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}},
     {kCreated,
      kClosed,
      {800, 650, 524, 414, 265},
      {kOff, {800, 650, 524, 390, 265}},
      {kOff, kLocksBack}}},
    {{"Earing %d_Penal.png", "Earing-%d_Use.png", LookPart::earrings},
     {&earing_count, &unlocks::earing},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}},
     {kCreated,
      kClosed,
      {780, 680, 580, 480, 380},
      {kOff, {280, 780, 680, 580, 480}},
      {kOff, kLocksBack}}},
    {{"Neckless %d_Penal.png", "Neckless-%d_Use.png", LookPart::necklace},
     {&neckless_count, &unlocks::neckless},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}},
     {kCreated,
      kClosed,
      {780, 680, 580, 480, 380},
      {kOff, {780, 780, 680, 580, 480}},
      {kOff, {780, 780, 680, 580, 480}}}},
    {{"Shoe_panel_%d.png", "Shoe %d_use.png", LookPart::shoes},
     {&shoes_count, &unlocks::shoes},
     {kThumbnailScale, kPressedScale, kTapSound, kNextButtonOpen},
     {{745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}},
     {kCreated,
      kClosed,
      {760, 610, 500, 375, 250},
      {kOff, {760, 610, 500, 375, 250}},
      {kOff, {780, 780, 680, 580, 480}}}},
};
constexpr int kLockOrder[kCount] = {kDress, kHair, kShoes, kEarrings, kNecklace};
constexpr ItemTable kTable{kCategories, kCount, kLockOrder, kLockOrder};

// By category: the character's layer it dresses.
constexpr Picture kLayers[kCount] = {kHairLayer, kDressLayer, kEaringLayer, kNecklessLayer,
                                     kShoesLayer};

// The category buttons in the order they are made, sliding in from off the left edge.
struct CategoryButton {
    Category category;
    const char* file;
    stage::Vec2 start;
    stage::Vec2 to;
    float bounce_step;
};
constexpr CategoryButton kButtons[kCount] = {
    {kDress, "Dress button.png", {-1500, 750}, {70, 820}, 0.2f},
    {kEarrings, "Earing Button.png", {-1500, 680}, {70, 690}, 0.2f},
    {kHair, "Hair Button.png", {-1500, 500}, {70, 560}, 0.5f},
    {kNecklace, "Neckless button.png", {-1500, 340}, {70, 430}, 0.2f},
    {kShoes, "shoe Buttoon.png", {-1500, 80}, {70, 300}, 0.2f},
};
constexpr float kButtonSlide = 0.5f;
constexpr float kBouncedScale = 0.9f;

constexpr PictureRow kSidePanel = PictureRow("Side-Penal.png", {1500, 520}).scaled(1.0f, 0.8f);
constexpr PictureRow kNextButton = PictureRow("dress_up_next_button.png", {1500, 150}).scaled(0.7f);
constexpr PictureRow kBackButton = PictureRow("dress_up_back_button.png", {1500, 905}).scaled(0.7f);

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

bool Dressup_playarea::build() {
    add_character();
    add_category_buttons();
    add_item_panel();
    add_thumbnails();
    add_lock_icons();
    video_button_ = add_picture(*this, kVideoButton);
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    schedule_lock_open();
    return true;
}

void Dressup_playarea::add_character() {
    for (int p = 0; p < kCharacterCount; ++p) {
        const CharacterRow& row = kCharacter[p];
        const std::string file =
            row.look_pattern ? look_picture(row.part, row.look_pattern) : std::string();
        character_[p] = add_picture(*this, row.picture, file);
    }
    for (int c = 0; c < kCount; ++c)
        layers_[c] = character_[kLayers[c]];
}

void Dressup_playarea::add_category_buttons() {
    for (const CategoryButton& button : kButtons) {
        stage::Sprite* sprite = add_picture(*this, PictureRow(button.file, button.start));
        sprite->run_action(stage::move_to(kButtonSlide, design(button.to)));
        category_buttons_[button.category] = sprite;
    }
}

void Dressup_playarea::add_item_panel() {
    side_panel_ = add_picture(*this, kSidePanel);
    next_button_ = add_picture(*this, kNextButton);
    back_button_ = add_picture(*this, kBackButton);
}

void Dressup_playarea::touch_began_at(stage::Vec2 point) {
    test_video_button(point);
    test_panel_pages(point);
    test_category_buttons(point);
    test_items(point);
}

void Dressup_playarea::category_opening(int category) {
    for (const CategoryButton& button : kButtons) {
        if (button.category != category)
            continue;
        category_buttons_[category]->run_action(
            stage::sequence(stage::scale_to(button.bounce_step, kBouncedScale),
                            stage::scale_to(button.bounce_step, 1.0f)));
    }
}

void Dressup_playarea::item_touched(int category) {
    const stage::Vec2 at = layers_[category]->position();
    particle_x_ = static_cast<int>(at.x);
    particle_y_ = static_cast<int>(at.y);
}

void Dressup_playarea::finel_particle(float) {
    lock_input(kCelebrationLock);
    celebrate(*this, {static_cast<float>(particle_x_), static_cast<float>(particle_y_)},
              kCelebrationZ);
}
