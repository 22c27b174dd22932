/*
 * Builds a popup whose parts appear in steps, and turns a tap on a language into a stored setting
 * and a fresh home scene. The buttons come from one helper and report to one callback, which tells
 * them apart by tag. Each sits in a menu of its own, and it is the menu that is placed on the
 * screen. The raw pointers in the members only refer to items that the popup's child tree holds.
 */
#include "screens/language_selection.h"

#include <cstdio>

#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

constexpr const char* kBackgroundFile = "black_bg.png";
constexpr int kBackgroundTag = 1000;

constexpr const char* kPanelFile = "popup.png";
constexpr float kPanelOffset = 500;
constexpr float kPanelSlide = 1;

constexpr const char* kCloseFile = "PopUp_Close.png";
constexpr int kCloseTag = 420;
constexpr int kCloseZ = 100;
constexpr stage::Vec2 kCloseAnchor{0.5f, 1.0f};
constexpr stage::Vec2 kCloseStart{-670, 860};
constexpr stage::Vec2 kCloseEnd{670, 860};
constexpr float kCloseSlide = 1;
constexpr float kCloseWait = 1;
constexpr float kClosePulseTime = 1;
constexpr float kClosePulseFirst = 0.9f;
constexpr float kClosePulseSecond = 0.8f;

// Button k + 1 shows "Language_%d.png" with k + 1 and has tag k (the language index).
constexpr const char* kLanguagePattern = "Language_%d.png";
// Rows of three from the top left, the last with two. The number of entries must match
// language_buttons_, whose size drives the loop that reads them.
constexpr stage::Vec2 kLanguagePositions[] = {
    {180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400}, {180, 235}, {380, 235},
};
constexpr float kLanguageScale = 0.7f;
constexpr float kLanguageShowDelay = 1;
constexpr float kLanguagePulseTime = 1;
constexpr float kLanguagePulseFirst = 0.7f;
constexpr float kLanguagePulseSecond = 0.6f;

}  // namespace

std::unique_ptr<LanguageSelection> LanguageSelection::create() {
    return DesignLayer::create<LanguageSelection>();
}

bool LanguageSelection::init() {
    stage::Stage::instance().input().set_enabled(true);
    add_background();
    add_close_button();
    add_language_buttons();
    return true;
}

// One picture serves both states, so a pressed button looks the same. The callback holds a plain
// this, so the item must not outlive the popup.
std::unique_ptr<stage::MenuItem> LanguageSelection::make_button(const char* file, int tag) {
    auto item = stage::MenuItem::create(
        file, file, [this](stage::MenuItem* sender) { Button_TouchMethod(sender); });
    item->set_tag(tag);
    item->set_touch_size(finger_size(*this));
    return item;
}

void LanguageSelection::add_background() {
    auto button = make_button(kBackgroundFile, kBackgroundTag);
    // Width and height take their own factors to fit the screen; the other buttons use
    // mean_scale() and keep their proportions.
    button->set_scale(factor_x(), factor_y());
    // Taken before the move below, which leaves button empty.
    background_button_ = button.get();
    background_menu_ = add_child(stage::Menu::create(std::move(button)));
    background_menu_->set_position(window_size().width / 2, window_size().height / 2);

    // The panel slides in from the left within the background picture.
    const stage::Size size = background_button_->content_size();
    // The panel is a child of the button, so it is placed in the button's own space: with a width
    // of 800 it slides from x -100 to 400.
    const stage::Vec2 centre{size.width / 2, size.height / 2};
    auto panel = stage::Sprite::create(kPanelFile);
    panel->set_position(centre.x - kPanelOffset, centre.y);
    panel->run_action(stage::move_to(kPanelSlide, centre));
    panel_ = background_button_->add_child(std::move(panel));
}

void LanguageSelection::add_close_button() {
    auto button = make_button(kCloseFile, kCloseTag);
    button->set_anchor_point(kCloseAnchor);
    button->set_scale(mean_scale());
    button->run_action(pulse(kClosePulseTime, kClosePulseFirst, kClosePulseSecond));
    close_button_ = button.get();
    close_menu_ = add_child(stage::Menu::create(std::move(button)), kCloseZ);
    close_menu_->set_position(design(kCloseStart));
    close_menu_->set_visible(false);
    // Travels unseen: the slide takes 1 s and the wait another, so the button shows 2 s after
    // creation, already in place.
    close_menu_->run_action(stage::sequence(stage::move_to(kCloseSlide, design(kCloseEnd)),
                                            stage::delay(kCloseWait), stage::show()));
}

void LanguageSelection::add_language_buttons() {
    for (size_t i = 0; i < language_buttons_.size(); ++i) {
        char file[32];
        std::snprintf(file, sizeof file, kLanguagePattern, static_cast<int>(i) + 1);
        // Index 4 gives Language_5.png, tag 4 and the middle place of the second row.
        auto button = make_button(file, static_cast<int>(i));
        button->set_scale(mean_scale() * kLanguageScale);
        button->run_action(pulse(kLanguagePulseTime, kLanguagePulseFirst, kLanguagePulseSecond));
        language_buttons_[i] = button.get();
        stage::Menu* menu = add_child(stage::Menu::create(std::move(button)));
        menu->set_position(design(kLanguagePositions[i]));
        menu->set_visible(false);
        // The delay equals the panel's slide time, so the buttons show as it comes to rest.
        menu->run_action(stage::sequence(stage::delay(kLanguageShowDelay), stage::show()));
        language_menus_[i] = menu;
    }
}

void LanguageSelection::Button_TouchMethod(stage::MenuItem* sender) {
    const int tag = sender->tag();
    if (tag == kCloseTag) {
        stage::Stage::instance().audio().play_effect("click.mp3");
        // Gone rather than parked, so that opening and closing it again and again does not
        // pile up popups on the home screen; the player sees the same.
        remove_from_parent();
        return;
    }
    // The background's tag 1000 fails this test, so a tap there is taken and does nothing.
    if (tag >= 0 && tag < static_cast<int>(language_buttons_.size()))
        choose_language(tag);
}

void LanguageSelection::choose_language(int id) {
    LanguageID = id;
    stage::log("lang_id%d", LanguageID);
    set_language = &stage::Stage::instance().settings();
    // Stored one above the index: tag 4 becomes 5, for which the home screen shows
    // Language_title_5.png. This must precede the scene change, because the new home screen reads
    // the number while it is built.
    set_language->set_int(keys::kLanguage, LanguageID + 1);
    set_language->flush();
    stage::Stage::instance().replace_scene(home_scene);
}
