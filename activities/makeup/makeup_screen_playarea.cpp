#include "activities/makeup/makeup_screen_playarea.h"

#include "app/scenes.h"
#include "app/screen_traits.h"
#include "screens/setting_playarea.h"

namespace {

constexpr int kSettingsPanelZ = 500;

}  // namespace

std::unique_ptr<stage::Scene> makeup_scene() {
    return Makeup_screen_playarea::scene();
}

Makeup_screen_playarea::Makeup_screen_playarea() : Screen(traits::kMakeup) {}

// The activity's own content comes with the activity; until then it holds only its panel.
bool Makeup_screen_playarea::build() {
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}
