#include "screens/setting_playarea.h"

#include "scaffold/screen.h"
#include "screens/panel_variants.h"
#include "stage/run/stage.h"

namespace {

// Lets the menu button's bounce play before the hub replaces the screen.
constexpr float kLeaveDelay = 0.5f;

}  // namespace

std::unique_ptr<Setting_Playarea> Setting_Playarea::create() {
    return DesignLayer::create<Setting_Playarea>();
}

Setting_Playarea::Setting_Playarea() : Settings_panel(panel_variants::kSettingPlayarea) {}

void Setting_Playarea::second_button_pressed() {
    schedule_once(&Setting_Playarea::goto_levelScreen, kLeaveDelay);
}

void Setting_Playarea::goto_levelScreen(float) {
    stage::Stage::instance().replace_scene(hub_scene);
}
