/*
 * Lays a popup over the hub with a picture panel, two text lines, a rate button and a close
 * button, and hides it again once either button is tapped. build() creates the parts, keeps plain
 * pointers to them and ties each button to its touch method. Both the rate and the close path end
 * in park(), which moves the parts away but leaves them as children. The rate path also stores a
 * mark in the settings and opens the gate in the shared state.
 */
#include "screens/rate_us_popup_screen.h"

#include "bridge/admob_helper.h"
#include "scaffold/layout.h"
#include "scaffold/screen_traits.h"
#include "stage/audio/audio.h"
#include "stage/run/stage.h"
#include "stage/scene/label.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

struct TextLine {
    const char* text;
    stage::Vec2 position;
};

// Covers the whole design space, so it takes every tap that misses the other buttons.
constexpr ButtonRow kBackground{"black_bg.png", 1000, {384, 512}};
constexpr PictureRow kPanel("rate_popup.png", {384, 512});
// Far above the screen: the title is never seen.
constexpr PictureRow kTitle("rate_title.png", {384.997955f, 59800.857361f});
constexpr TextLine kFirstLine{"To Unlock This View", {384.997955f, 605.857361f}};
constexpr TextLine kSecondLine{"Rate This Game", {384.997955f, 550}};
constexpr ButtonRow kRate{"Rate-Us.png", 2000, {293.14389f, 391.198425f}, 0.9f};
constexpr ButtonRow kClose{"PopUp_Close.png", 3000, {481.835602f, 391.198425f}, 0.8f, true};

constexpr const char* kFont = "fonts/Marker Felt.ttf";
constexpr float kFontSize = 40;
constexpr stage::Color3B kTextColour{255, 255, 255};
constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseLow = 0.85f;
constexpr float kPulseHigh = 0.9f;
// Handed to set_position as it stands, without the design() conversion that add_line applies to
// its positions.
constexpr stage::Vec2 kParked{2000, 2000};
constexpr const char* kClickSound = "click.mp3";
constexpr int kRated = 2;
constexpr int kGateOpen = 2;

void play_click() {
    stage::Stage::instance().audio().play_effect(kClickSound);
}

}  // namespace

Rate_Us_Popup_screen::Rate_Us_Popup_screen() : Screen(traits::kRateUsPopup) {}

bool Rate_Us_Popup_screen::build() {
    const MenuButton background =
        add_menu_button(*this, kBackground, [this](stage::MenuItem* s) { Button_TouchMethod(s); });
    background_menu_ = background.menu;
    background_button_ = background.button;
    panel_ = add_picture(*this, kPanel);
    title_ = add_picture(*this, kTitle);
    first_line_ = add_line(kFirstLine.text, kFirstLine.position);
    second_line_ = add_line(kSecondLine.text, kSecondLine.position);
    const MenuButton rate =
        add_menu_button(*this, kRate, [this](stage::MenuItem* s) { rate_TouchMethod(s); });
    rate_menu_ = rate.menu;
    rate_button_ = rate.button;
    // Runs on the button, not on its menu. kPulseHigh equals the 0.9 scale given in kRate, so
    // change the two together.
    rate_button_->run_action(pulse(kPulseSeconds, kPulseLow, kPulseHigh));
    const MenuButton close =
        add_menu_button(*this, kClose, [this](stage::MenuItem* s) { cancel_TouchMethod(s); });
    close_menu_ = close.menu;
    close_button_ = close.button;
    return true;
}

stage::Label* Rate_Us_Popup_screen::add_line(const char* text, stage::Vec2 position) {
    auto label = stage::Label::create(text, kFont, kFontSize);
    label->set_color(kTextColour);
    label->set_position(design(position.x, position.y));
    // Colour and position are set before this point because the move empties the local pointer.
    // The caller gets a plain pointer that does not own the label.
    return add_child(std::move(label));
}

// The gate opens on the tap itself: no result of rateUs() is looked at.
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
    // build() must have filled these pointers. A visible part added there needs an entry here too,
    // or it would stay on the screen after the popup closes.
    stage::Node* const parts[] = {background_menu_, panel_,       title_,       first_line_,
                                  second_line_,     rate_button_, close_button_};
    for (stage::Node* part : parts)
        part->set_position(kParked);
}
