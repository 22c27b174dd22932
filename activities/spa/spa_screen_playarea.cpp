#include "activities/spa/spa_screen_playarea.h"

#include "app/scenes.h"
#include "app/screen_traits.h"
#include "screens/setting_playarea.h"

namespace {

constexpr int kSettingsPanelZ = 5;

}  // namespace

std::unique_ptr<stage::Scene> spa_scene() {
    return spa_screen_playarea::scene();
}

spa_screen_playarea::spa_screen_playarea() : Screen(traits::kSpa) {}

// The activity's own content comes with the activity; until then it holds only its panel.
bool spa_screen_playarea::build() {
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}
