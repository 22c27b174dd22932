#include "activities/dressup/dressup_playarea.h"

#include "app/scenes.h"
#include "app/screen_traits.h"
#include "screens/setting_playarea.h"

namespace {

constexpr int kSettingsPanelZ = 500;

}  // namespace

std::unique_ptr<stage::Scene> dressup_scene() {
    return Dressup_playarea::scene();
}

Dressup_playarea::Dressup_playarea() : Screen(traits::kDressup) {}

// The activity's own content comes with the activity; until then it holds only its panel.
bool Dressup_playarea::build() {
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}
