/*
 * Builds the home screen from a table of pictures, sets it moving, and answers taps on three of
 * them. The title's file comes from the stored language number when that is in range, otherwise
 * from the device language, so a choice made in the language popup shows once the home scene is
 * built anew. pictures_ is filled first and then read by slot, for the animations as well as the
 * hit tests.
 */
#include "screens/hello_world.h"

#include <cstdio>
#include <iterator>

#include "bridge/admob_helper.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "scaffold/screen_traits.h"
#include "screens/baby_setting_panel.h"
#include "screens/language_selection.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/device.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

enum Slot { kBackground, kTitle, kCharacter, kPlayButton, kVideoButton, kLanguageButton };

// In drawing order, all at z-order 0; indexed by Slot. The title's file is chosen at creation.
constexpr PictureRow kPictures[] = {
    PictureRow("main_bg.png", {384, 512}),
    PictureRow(nullptr, {379.008209f, 1014.173584f}).anchored({0.5f, 1.0f}),
    PictureRow("Character-1.png", {460.873535f, 359.251404f}).scaled(0.9f),
    PictureRow("Play-Button.png", {134.410797f, 103.672005f}).scaled(0),
    PictureRow("video_ads_button.png", {60, 965}).scaled(0.9f),
    PictureRow("Multi_Button.png", {713.457764f, 965.254089f}),
};
// Ties the number of rows to the last slot. The order is not checked, so a row must be put at its
// slot's place by hand, and pictures_ in the class has a size of its own to keep in step.
static_assert(std::size(kPictures) == kLanguageButton + 1);

constexpr float kTitleSwingTime = 0.5f;
constexpr float kTitleSwingFirst = -3;
constexpr float kTitleSwingSecond = 3;

// For ever: scale to `first`, then to `second`.
struct Pulse {
    Slot slot;
    float first;
    float second;
};
constexpr float kPulseTime = 0.7f;
constexpr Pulse kPulses[] = {
    {kPlayButton, 0.9f, 1.0f}, {kVideoButton, 0.9f, 1.0f}, {kLanguageButton, 1.0f, 1.1f}};

// The languages of the language popup, in its order, with the title a device set to each
// shows; Italian and Portuguese have none of their own there and show the English title.
struct DeviceTitle {
    const char* language;
    int title;
};
// A stored number bypasses this table: a stored 6 gives Language_title_6.png, while the device
// language "it" gives title 3.
constexpr DeviceTitle kDeviceTitles[] = {{"ar", 1}, {"zh", 2},  {"en", 3}, {"fr", 4},
                                         {"de", 5}, {"it", 3},  {"pt", 3}, {"ja", 8},
                                         {"ko", 9}, {"ru", 10}, {"es", 11}};
constexpr int kOtherLanguageTitle = 3;
constexpr int kFirstTitle = 1;
constexpr int kLastTitle = 11;
constexpr const char* kTitlePattern = "Language_title_%d.png";

constexpr float kMoreGamesDelay = 0.8f;
constexpr float kKeypadDelay = 1.0f;
constexpr float kEntranceScale = 2.0f;
constexpr float kEntranceTime = 0.5f;
constexpr int kPanelZ = 5;
constexpr int kLanguagePopupZ = 5000;
constexpr float kVideoLock = 0.8f;

std::string title_picture(int number) {
    // The longest int still fits: "Language_title_-2147483648.png" takes 30 characters and the
    // terminator.
    char name[32];
    std::snprintf(name, sizeof name, kTitlePattern, number);
    return name;
}

int device_title() {
    const std::string language = stage::device_language();
    // Codes are compared whole; one outside the table, such as "nl", falls through to title 3.
    for (const DeviceTitle& row : kDeviceTitles) {
        if (language == row.language)
            return row.title;
    }
    return kOtherLanguageTitle;
}

}  // namespace

std::vector<std::string> device_languages() {
    std::vector<std::string> languages;
    for (const DeviceTitle& row : kDeviceTitles)
        languages.push_back(row.language);
    return languages;
}

HelloWorld::HelloWorld() : Screen(traits::kHelloWorld) {}

bool HelloWorld::build() {
    schedule_once(&HelloWorld::moreapp, kMoreGamesDelay);
    // The screen shrinks from double size with its top edge fixed.
    set_scale(kEntranceScale);
    // Over after 0.5 s, before the delayed calls at 0.8 s and 1.0 s come due.
    run_action(stage::scale_to(kEntranceTime, 1.0f));
    add_pictures();
    start_pulses();
    add_child(Baby_setting_panel::create(), kPanelZ);
    schedule_once(&HelloWorld::set_keypad_enable, kKeypadDelay);
    return true;
}

std::string HelloWorld::title_file() {
    const int stored = stage::Stage::instance().settings().get_int(keys::kLanguage);
    // Numbers count from 1, as the popup stores its index plus one; 0, a negative number or 12
    // counts as no choice, and the device language decides.
    if (stored >= kFirstTitle && stored <= kLastTitle)
        return lockopen(stored);
    return title_picture(device_title());
}

std::string HelloWorld::lockopen(int stored_language) {
    stage::log("lockopen");
    stage::log("ID%d", LanguageID);
    return title_picture(stored_language);
}

void HelloWorld::add_pictures() {
    // Only the title gets a file name here, because its row has none; the empty string leaves the
    // other rows their own.
    for (size_t i = 0; i < pictures_.size(); ++i)
        pictures_[i] = add_picture(*this, kPictures[i], i == kTitle ? title_file() : "");
    pictures_[kTitle]->run_action(swing(kTitleSwingTime, kTitleSwingFirst, kTitleSwingSecond));
}

// Must follow add_pictures(), whose sprites it uses. The play button is made at scale 0 and would
// stay unseen without its pulse, which takes it to 0.9 in the first 0.7 s.
void HelloWorld::start_pulses() {
    for (const Pulse& p : kPulses)
        pictures_[p.slot]->run_action(pulse(kPulseTime, p.first, p.second));
}

bool HelloWorld::hit(int slot, stage::Vec2 point) const {
    return pictures_[slot]->bounding_box().contains_point(point);
}

void HelloWorld::touch_began_at(stage::Vec2 point) {
    stage::Stage& stage = stage::Stage::instance();
    // The three tests are independent: a point inside two overlapping boxes would set off both.
    if (hit(kLanguageButton, point)) {
        stage.audio().play_effect("click.mp3");
        add_child(LanguageSelection::create(), kLanguagePopupZ);
    }
    if (hit(kPlayButton, point)) {
        stage.audio().play_effect("play_btn.mp3");
        stage.replace_scene(hub_scene);
    }
    if (hit(kVideoButton, point)) {
        stage.audio().play_effect("click.mp3");
        AdmobHelper::showVideo();
        lock_input(kVideoLock);
    }
}

void HelloWorld::set_keypad_enable(float) {
    set_keyboard_enabled(true);
}

void HelloWorld::moreapp(float) {
    AdmobHelper::moreGames();
}
