/*
 * Builds a fold-out bar of five buttons and handles their taps, with pictures, place, direction
 * and bounces taken from the variant. init() stacks all five menus at one point, and every tap
 * then arrives in panel_clicked, which locks the bar for a second and acts by the button's tag.
 * slide() fans the menus out or folds them back, depending on panel_open. The sound button flips
 * the shared is_music_on, from which both volumes are derived. What the second button does beyond
 * its bounce is left to the subclass.
 */
#include "screens/settings_panel.h"

#include <vector>

#include "bridge/admob_helper.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "state/shared_state.h"

namespace {

// The values are also indexes into button_menus, and the loops below run from 1 to button_count. A
// sixth button would need a larger array and a higher count.
enum Tag { kSettings = 1, kSecond = 2, kSound = 3, kShare = 4, kMore = 5 };

constexpr int kButtonZ = 100;
constexpr float kSettingsScale = 1.2f;
constexpr float kSlideSpacing = 120;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSettingsTurn = 180;
// Twice kSlideSeconds, so a slide is over before the next tap can start the opposite one.
constexpr float kLockSeconds = 1.0f;
constexpr const char* kTapSound = "tap_sound.mp3";
constexpr const char* kSoundOn = "Sound-On.png";
constexpr const char* kSoundOff = "Sound-Off.png";
constexpr float kEffectsOn = 1.0f;
constexpr float kMusicOn = 0.5f;

// Unit vectors of the opening directions 1 down, 2 up, 3 right, 4 left.
constexpr stage::Vec2 kDirections[] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

stage::Audio& audio() {
    return stage::Stage::instance().audio();
}

// Sound on plays effects in full and the music at half; sound off silences both.
void apply_sound_switch() {
    audio().set_effects_volume(is_music_on ? kEffectsOn : 0);
    audio().set_background_music_volume(is_music_on ? kMusicOn : 0);
}

}  // namespace

bool Settings_panel::init() {
    slide_direction = variant_.slide_direction;
    const float s = mean_scale();
    add_button(kSecond, variant_.second_file, s);
    add_sound_button();
    add_button(kShare, "main_Share-Button.png", s);
    add_button(kMore, "More.png", s);
    // Last, so that it lies over the closed stack and takes the taps there.
    settings_button_ = add_button(kSettings, "Setting-Button.png", kSettingsScale * s);
    set_touch_enabled(true);
    return true;
}

// The menu owns the item and the panel owns the menu, so button_menus and the returned pointer
// only refer to them. The pointer is taken before the item is moved away.
stage::MenuItem* Settings_panel::add_button(int tag, const char* file, float scale) {
    auto item = stage::MenuItem::create(file, file,
                                        [this](stage::MenuItem* sender) { panel_clicked(sender); });
    item->set_scale(scale);
    item->set_tag(tag);
    stage::MenuItem* raw = item.get();
    auto menu = stage::Menu::create(std::move(item));
    menu->set_position(design(variant_.stack));
    button_menus[tag] = add_child(std::move(menu), kButtonZ);
    return raw;
}

void Settings_panel::add_sound_button() {
    add_button(kSound, is_music_on ? kSoundOn : kSoundOff, mean_scale());
    apply_sound_switch();
    if (is_music_on)
        audio().resume_background_music();
}

void Settings_panel::panel_desable(float) {
    for (int k = 1; k <= button_count; ++k)
        button_menus[k]->set_enabled(false);
}

// The float is unused; it is there because schedule_once calls this method with one.
void Settings_panel::panel_enable(float) {
    for (int k = 1; k <= button_count; ++k)
        button_menus[k]->set_enabled(true);
}

void Settings_panel::panel_clicked(stage::MenuItem* sender) {
    const int tag = sender->tag();
    panel_desable(0);
    schedule_once(&Settings_panel::panel_enable, kLockSeconds);
    // Played before the switch below acts, so a tap that turns the sound on is silent here, and
    // switch_sound plays the sound again.
    audio().play_effect(kTapSound);
    switch (tag) {
        case kSettings:
            slide();
            break;
        case kSecond:
            bounce(sender, variant_.second_bounce);
            // The bounce is already running when the subclass takes over. Setting_Playarea, for
            // one, waits 0.5 seconds before it replaces the scene, which is still within the
            // one-second lock.
            second_button_pressed();
            break;
        case kSound:
            bounce(sender, variant_.sound_bounce);
            switch_sound(sender);
            break;
        case kShare:
            share(sender);
            break;
        case kMore:
            more_games(sender);
            break;
    }
}

void Settings_panel::slide() {
    // Opening moves along the direction, closing back against it.
    const float sign = panel_open ? -1.0f : 1.0f;
    // Flipped only after the sign was taken from the old state.
    panel_open = !panel_open;
    if (variant_.settings_turns)
        settings_button_->run_action(stage::rotate_by(kSlideSeconds, sign * kSettingsTurn));
    // slide_direction must lie between 0 and 4; 0 would leave all menus where they are.
    const stage::Vec2 direction = kDirections[slide_direction];
    for (int k = 1; k <= button_count; ++k) {
        // Menu 1, the settings button, stays in place. With direction 3, menu 3 moves 2 * 120 =
        // 240 design units to the right on opening and by -240 on closing, so the two relative
        // moves cancel out.
        const float distance = sign * kSlideSpacing * static_cast<float>(k - 1);
        const stage::Vec2 delta = design(direction.x * distance, direction.y * distance);
        button_menus[k]->run_action(stage::sequence(
            stage::delay(0), stage::ease_back_out(stage::move_by(kSlideSeconds, delta))));
    }
}

void Settings_panel::switch_sound(stage::MenuItem* button) {
    is_music_on = !is_music_on;
    const char* file = is_music_on ? kSoundOn : kSoundOff;
    // Both pictures change, otherwise a pressed button would show the old state.
    button->set_normal_image(file);
    button->set_selected_image(file);
    apply_sound_switch();
    // The tap sound of this tap was played while the effects were silent.
    if (is_music_on)
        audio().play_effect(kTapSound);
}

void Settings_panel::share(stage::MenuItem* button) {
    if (variant_.share_plays_tap_again)
        audio().play_effect(kTapSound);
    bounce(button, variant_.share_bounce);
    AdmobHelper::shareApp();
}

void Settings_panel::more_games(stage::MenuItem* button) {
    bounce(button, variant_.more_bounce);
    stage::log("More_games");
    AdmobHelper::moreGames();
}

void Settings_panel::bounce(stage::MenuItem* button, const Bounce& bounce) const {
    if (bounce.count == 0)
        return;
    const float s = mean_scale();
    std::vector<std::unique_ptr<stage::Action>> steps;
    // Factors are relative to the scale s that add_button gave these buttons: a factor of 1.1 at s
    // = 0.5 scales to 0.55. A last factor of 1 therefore restores the resting size. The settings
    // button rests at 1.2 * s and is not bounced.
    for (int i = 0; i < bounce.count; ++i)
        steps.push_back(stage::scale_to(bounce.steps[i].seconds, bounce.steps[i].factor * s));
    button->run_action(stage::sequence(std::move(steps)));
}
