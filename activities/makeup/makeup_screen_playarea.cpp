#include "activities/makeup/makeup_screen_playarea.h"

#include <string>

#include "activities/items/celebration.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/audio/audio.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"
#include "state/shared_state.h"

namespace {

// The scene's pictures, in drawing order from back to front.
enum Picture {
    kBackground,
    kEyeWhite,
    kLensLayer,
    kBody,
    kShadowLayer,
    kLashLayer,
    kNecklessLayer,
    kBlushLayer,
    kHairLayer,
    kEaringLayer,
    kLipsLayer,
    kBottomPanelBase,
    kBottomPanel,
    kToolNextButton,
    kToolBackButton,
    kLensButton,
    kLashButton,
    kShadowButton,
    kHairButton,
    kLipsButton,
    kBlushButton,
    kEaringButton,
    kNecklessButton,
    kSidePanel,
    kNextButton,
    kBackButton,
};

// The character layers show the look; their files here are the scene's start pictures.
constexpr PictureRow kPictures[Makeup_screen_playarea::kPictureCount] = {
    PictureRow("makeup_I-Pad-Size.png", {384, 512}),
    PictureRow("Eye-White-Part.png", {375.014343f, 676.729431f}),
    PictureRow("Lence 1_Use.png", {373.017639f, 674.732727f}),
    PictureRow("makeup_Character.png", {375, 523}),
    PictureRow("Eye Shadow 5_Use.png", {375.014343f, 688.709717f}),
    PictureRow("Eye Lash 1_Use.png", {372.020905f, 675.727844f}),
    PictureRow("Neckless 1_Use.png", {369.024658f, 193.524109f}),
    PictureRow("Blusher 1_Use.png", {377.006134f, 553.931152f}),
    PictureRow("makeupHair 1_Use.png", {384.99469f, 507.009827f}),
    PictureRow("Earing 1_Use.png", {380.004486f, 520.980286f}),
    PictureRow("Lips 1_Use.png", {375.014343f, 524.978699f}),
    PictureRow("Bottom-Penall.png", {384, -10}).anchored({0.5f, 0}),
    PictureRow("Bottom-Penall.png", {384, 140.637901f}),
    PictureRow("down_panal_next_button.png", {735.422363f, 270.334534f}).scaled(0.8f),
    PictureRow("down_panal_back_button.png", {-30, 300}).scaled(0.8f),
    PictureRow("Lence-Tool-Penal.png", {150, 180}),
    PictureRow("Eye-Lash-Tool-Penal.png", {600, 210}),
    PictureRow("Eye-Shadow-Tool.png", {1500, 200}),
    PictureRow("Comb-Tool-penal.png", {1650, 200}),
    PictureRow("Lipstick-Penal.png", {1500, 150}),
    PictureRow("Blusher-Tool-Penal.png", {1500, 150}),
    PictureRow("Earing-Tool-Penal.png", {1500, 150}),
    PictureRow("Neckless-Tool-Penal.png", {1500, 150}),
    PictureRow("Side-Penal.png", {1500, 520}).scaled(1.0f, 0.7f),
    PictureRow("dress_up_next_button.png", {1500, 140}).scaled(0.7f),
    PictureRow("dress_up_back_button.png", {1500, 905}).scaled(0.7f),
};

enum Category { kLens, kHair, kLashes, kShadow, kLips, kBlush, kEarrings, kNecklace, kCount };

constexpr const char* kTapSound = "tap_sound.mp3";
constexpr const char* kClickSound = "click.mp3";
constexpr stage::Vec2 kNextButtonOpen{725.437134f, 375};

constexpr FiveYs kSlots{925, 810, 695, 580, 465};
constexpr TenYs kCreatedLensHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr TenYs kCreatedLashes{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kCreatedLips{780, 680, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr TenYs kCreatedOthers{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr TenYs kClosed{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
constexpr TenYs kClosedLow{810, 710, 610, 510, 410, 310, 810, 710, 610, 465};
constexpr float kFar = 7150;
constexpr float kOff = 1500;
constexpr FiveYs kLocksBack{925, 810, 695, 580, 465};

// In the order of the thumbnails and the touch tests.
constexpr ItemCategory kCategories[kCount] = {
    {{"Lence %d_Penal.png", "Lence %d_Use.png", LookPart::lens},
     {&lence_count, &unlocks::lens},
     {1.0f, 0.8f, kTapSound, {725.437134f, 370}},
     {kSlots, kSlots, kSlots},
     {kCreatedLensHair,
      {810, 710, 610, 510, 510, 810, 710, 610, 510, 510},
      {810, 710, 610, 510, 410},
      {kFar, {925, 810, 695, 580, 580}},
      {kFar, {925, 810, 695, 580, 580}}}},
    {{"Hair %d_Penal.png", "makeupHair %d_Use.png", LookPart::hair},
     {&hair_count, &unlocks::makeup_hair},
     {0.6f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, {915, 800, 685, 570, 455}},
     {kCreatedLensHair,
      kCreatedLensHair,
      {780, 680, 580, 480, 380},
      {kOff, {800, 650, 524, 390, 265}},
      {kFar, {915, 800, 685, 570, 455}}}},
    {{"Eye Lash %d_Penal.png", "Eye Lash %d_Use.png", LookPart::lashes},
     {&lash_count, &unlocks::lash},
     {0.8f, 0.5f, kTapSound, kNextButtonOpen},
     {{915, 810, 695, 580, 465}, {915, 810, 695, 580, 465}, {920, 810, 695, 580, 465}},
     {kCreatedLashes,
      kClosed,
      {770, 605, 455, 295, 380},
      {kOff, {705, 590, 483, 381, 240}},
      {kFar, {920, 810, 695, 580, 465}}}},
    {{"Eye Shadow %d_Penal.png", "Eye Shadow %d_Use.png", LookPart::eye_shadow},
     {&shadow_count, &unlocks::shadow},
     {0.7f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosed,
      {800, 650, 524, 414, 265},
      {kOff, {800, 650, 524, 390, 265}},
      {kFar, kLocksBack}}},
    {{"Lip %d_Penal.png", "Lips %d_Use.png", LookPart::lips},
     {&lips_count, &unlocks::lips},
     {0.6f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedLips,
      kClosedLow,
      {780, 680, 580, 480, 380},
      {kOff, {780, 780, 680, 580, 465}},
      {kFar, kLocksBack}}},
    {{"Blusher %d_Penal.png", "Blusher %d_Use.png", LookPart::blush},
     {&blush_count, &unlocks::blush},
     {0.7f, 0.5f, kTapSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosed,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, kLocksBack}}},
    {{"Earing %d_Penal 2.png", "Earing %d_Use.png", LookPart::earrings},
     {&earing_count, &unlocks::makeup_earing},
     {0.7f, 0.5f, kClickSound, kNextButtonOpen},
     {kSlots, kSlots, kSlots},
     {kCreatedOthers,
      kClosedLow,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, kLocksBack}}},
    {{"Neckless %d_Penal.png", "Neckless %d_Use.png", LookPart::necklace},
     {&neckless_count, &unlocks::makeup_neckless},
     {0.6f, 0.3f, kTapSound, kNextButtonOpen},
     {kSlots, {920, 810, 695, 580, 465}, {915, 810, 695, 580, 450}},
     {kCreatedOthers,
      kClosedLow,
      {790, 650, 518, 376, 248},
      {kOff, {730, 620, 500, 370, 260}},
      {kFar, {915, 810, 695, 580, 450}}}},
};
constexpr int kIconOrder[kCount] = {kLens, kHair,  kLashes,   kShadow,
                                    kLips, kBlush, kEarrings, kNecklace};
constexpr int kUnlockOrder[kCount] = {kLens, kLashes, kShadow,   kHair,
                                      kLips, kBlush,  kEarrings, kNecklace};
constexpr ItemTable kTable{kCategories, kCount, kIconOrder, kUnlockOrder};

// By category: the character's layer and the tool-panel button.
struct CategoryPictures {
    Picture layer;
    Picture button;
};
constexpr CategoryPictures kCategoryPictures[kCount] = {
    {kLensLayer, kLensButton},     {kHairLayer, kHairButton},         {kLashLayer, kLashButton},
    {kShadowLayer, kShadowButton}, {kLipsLayer, kLipsButton},         {kBlushLayer, kBlushButton},
    {kEaringLayer, kEaringButton}, {kNecklessLayer, kNecklessButton},
};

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

// Tool-panel pages: the positions set when a page button reaches a page.
struct ToolMove {
    Picture picture;
    stage::Vec2 to;
};
struct ToolPage {
    int step;  // +1 the next button, -1 the back button
    int page;
    int count;
    ToolMove moves[7];
};
constexpr ToolPage kToolPages[] = {
    {+1,
     2,
     6,
     {{kToolBackButton, {30, 270.334534f}},
      {kLensButton, {-1500, 200}},
      {kLashButton, {-370, 230}},
      {kShadowButton, {150, 230}},
      {kHairButton, {380, 180}},
      {kLipsButton, {650, 220}}}},
    {+1,
     3,
     7,
     {{kToolNextButton, {7350.422363f, 270.334534f}},
      {kShadowButton, {-1500, 200}},
      {kHairButton, {-1500, 200}},
      {kLipsButton, {-3800, 230}},
      {kBlushButton, {150, 200}},
      {kEaringButton, {380, 200}},
      {kNecklessButton, {650, 210}}}},
    {-1,
     2,
     7,
     {{kToolNextButton, {735.422363f, 270.334534f}},
      {kEaringButton, {1500, 200}},
      {kNecklessButton, {6500, 200}},
      {kBlushButton, {1500, 200}},
      {kShadowButton, {150, 230}},
      {kHairButton, {370, 180}},
      {kLipsButton, {650, 220}}}},
    {-1,
     1,
     6,
     {{kToolBackButton, {-30, 270.334534f}},
      {kHairButton, {1500, 200}},
      {kLipsButton, {3700, 200}},
      {kShadowButton, {6500, 200}},
      {kLensButton, {150, 180}},
      {kLashButton, {600, 210}}}},
};

constexpr PictureRow kVideoButton =
    PictureRow("video_ads_button.png", {60.430603f, 830.25061f}).scaled(0.9f);
constexpr int kSettingsPanelZ = 500;

constexpr stage::Vec2 kCelebrationPoint{358, 560};
constexpr int kCelebrationZ = 5;
constexpr float kCelebrationLock = 0.7f;

void play(const char* sound) {
    stage::Stage::instance().audio().play_effect(sound);
}

}  // namespace

Makeup_screen_playarea::Makeup_screen_playarea() : ItemScreen(traits::kMakeup, kTable, kPanel) {}

bool Makeup_screen_playarea::build() {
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
    std::array<std::string, kPictureCount> files;
    for (int c = 0; c < kCount; ++c) {
        const ItemPictures& worn = kCategories[c].pictures;
        files[kCategoryPictures[c].layer] = look_picture(worn.part, worn.worn);
    }
    for (int p = 0; p < kPictureCount; ++p)
        pictures_[p] = add_picture(*this, kPictures[p], files[p]);
    for (int c = 0; c < kCount; ++c) {
        layers_[c] = pictures_[kCategoryPictures[c].layer];
        category_buttons_[c] = pictures_[kCategoryPictures[c].button];
    }
    side_panel_ = pictures_[kSidePanel];
    next_button_ = pictures_[kNextButton];
    back_button_ = pictures_[kBackButton];
}

void Makeup_screen_playarea::touch_began_at(stage::Vec2 point) {
    test_video_button(point);
    test_tool_pages(point);
    test_panel_pages(point);
    test_category_buttons(point);
    test_items(point);
}

void Makeup_screen_playarea::test_tool_pages(stage::Vec2 point) {
    if (hit_small(pictures_[kToolNextButton], point))
        turn_tool_page(+1);
    if (hit_small(pictures_[kToolBackButton], point))
        turn_tool_page(-1);
}

void Makeup_screen_playarea::turn_tool_page(int step) {
    play(kClickSound);
    tool_page_ += step;
    for (const ToolPage& page : kToolPages) {
        if (page.step != step || page.page != tool_page_)
            continue;
        for (int m = 0; m < page.count; ++m)
            pictures_[page.moves[m].picture]->set_position(design(page.moves[m].to));
    }
}

// The hair thumbnails leave at once; so do the lashes, to the hair's places, when hair opens.
ItemScreen::Closing Makeup_screen_playarea::closing(int opened, int other) const {
    if (other == kHair)
        return {&row(kHair).parking.closed, true};
    if (opened == kHair && other == kLashes)
        return {&row(kHair).parking.closed, true};
    return ItemScreen::closing(opened, other);
}

void Makeup_screen_playarea::finel_particle(float) {
    lock_input(kCelebrationLock);
    celebrate(*this, design(kCelebrationPoint), kCelebrationZ);
}
