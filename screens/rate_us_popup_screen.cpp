#include "screens/rate_us_popup_screen.h"

#include "app/screen_traits.h"
#include "app/shared_state.h"
#include "bridge/admob_helper.h"
#include "screens/layout_table.h"
#include "stage/audio/audio.h"
#include "stage/run/stage.h"
#include "stage/scene/label.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"

namespace {

struct TextLine {
    const char* text;
    stage::Vec2 position;
};

// A button alone in its menu: picture, tag, menu position, button factor (of the design
// factors) and whether the menu too is scaled by the design factors.
struct ButtonMenu {
    const char* file;
    int tag;
    stage::Vec2 position;
    float button_factor;
    bool menu_scaled;
};

// Covers the whole design space, so it takes every tap that misses the other buttons.
constexpr ButtonMenu kBackground{"black_bg.png", 1000, {384, 512}, 1.0f, false};
constexpr stage::Vec2 kCentre{0.5f, 0.5f};
constexpr PictureRow kPanel{"rate_popup.png", {384, 512}, kCentre, 1};
// Far above the screen: the title is never seen.
constexpr PictureRow kTitle{"rate_title.png", {384.997955f, 59800.857361f}, kCentre, 1};
constexpr TextLine kFirstLine{"To Unlock This View", {384.997955f, 605.857361f}};
constexpr TextLine kSecondLine{"Rate This Game", {384.997955f, 550}};
constexpr ButtonMenu kRate{"Rate-Us.png", 2000, {293.14389f, 391.198425f}, 0.9f, false};
constexpr ButtonMenu kClose{"PopUp_Close.png", 3000, {481.835602f, 391.198425f}, 0.8f, true};

constexpr const char* kFont = "fonts/Marker Felt.ttf";
constexpr float kFontSize = 40;
constexpr stage::Color3B kTextColour{255, 255, 255};
constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseLow = 0.85f;
constexpr float kPulseHigh = 0.9f;
constexpr stage::Vec2 kParked{2000, 2000};
constexpr const char* kClickSound = "click.mp3";
constexpr int kRated = 2;
constexpr int kGateOpen = 2;

// Makes the menu of one button and hands out the button.
std::unique_ptr<stage::Menu> button_menu(const ButtonMenu& row, stage::Vec2 factors,
                                         stage::MenuItem::Callback callback,
                                         stage::MenuItem** button) {
    auto item = stage::MenuItem::create(row.file, row.file, std::move(callback));
    item->set_scale(factors.x * row.button_factor, factors.y * row.button_factor);
    item->set_tag(row.tag);
    *button = item.get();
    auto menu = stage::Menu::create(std::move(item));
    menu->set_position(factors.x * row.position.x, factors.y * row.position.y);
    if (row.menu_scaled)
        menu->set_scale(factors.x, factors.y);
    return menu;
}

void play_click() {
    stage::Stage::instance().audio().play_effect(kClickSound);
}

}  // namespace

Rate_Us_Popup_screen::Rate_Us_Popup_screen() : Screen(traits::kRateUsPopup) {}

bool Rate_Us_Popup_screen::build() {
    const stage::Vec2 factors{factor_x(), factor_y()};
    background_menu_ = add_child(button_menu(
        kBackground, factors, [this](stage::MenuItem* s) { Button_TouchMethod(s); },
        &background_button_));
    panel_ = add_picture(*this, kPanel);
    title_ = add_picture(*this, kTitle);
    first_line_ = add_line(kFirstLine.text, kFirstLine.position);
    second_line_ = add_line(kSecondLine.text, kSecondLine.position);
    rate_menu_ = add_child(button_menu(
        kRate, factors, [this](stage::MenuItem* s) { rate_TouchMethod(s); }, &rate_button_));
    rate_button_->run_action(pulse(kPulseSeconds, kPulseLow, kPulseHigh));
    close_menu_ = add_child(button_menu(
        kClose, factors, [this](stage::MenuItem* s) { cancel_TouchMethod(s); }, &close_button_));
    return true;
}

stage::Label* Rate_Us_Popup_screen::add_line(const char* text, stage::Vec2 position) {
    auto label = stage::Label::create(text, kFont, kFontSize);
    label->set_color(kTextColour);
    label->set_position(design(position.x, position.y));
    return add_child(std::move(label));
}

void Rate_Us_Popup_screen::rate_TouchMethod(stage::MenuItem*) {
    play_click();
    AdmobHelper::rateUs();
    chack_lock->set_int(keys::kRated, kRated);
    chack_lock->flush();
    get_rateus_item = kGateOpen;
    park();
}

void Rate_Us_Popup_screen::cancel_TouchMethod(stage::MenuItem*) {
    play_click();
    park();
}

void Rate_Us_Popup_screen::Button_TouchMethod(stage::MenuItem*) {}

void Rate_Us_Popup_screen::park() {
    stage::Node* const parts[] = {background_menu_, panel_,       title_,       first_line_,
                                  second_line_,     rate_button_, close_button_};
    for (stage::Node* part : parts)
        part->set_position(kParked);
}
