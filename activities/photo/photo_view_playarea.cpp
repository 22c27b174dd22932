#include "activities/photo/photo_view_playarea.h"

#include "app/scenes.h"
#include "app/screen_traits.h"
#include "app/shared_state.h"
#include "screens/setting_playarea.h"

namespace {

constexpr int kSettingsPanelZ = 10;

}  // namespace

std::unique_ptr<stage::Scene> photo_scene() {
    return photo_view_playarea::scene();
}

photo_view_playarea::photo_view_playarea() : Screen(traits::kPhoto) {}

// The panel goes with this scene; the global must not outlive it.
photo_view_playarea::~photo_view_playarea() {
    if (Setting_Playarea1 && has_child(Setting_Playarea1))
        Setting_Playarea1 = nullptr;
}

// The activity's own content comes with the activity; until then it holds only its panel.
bool photo_view_playarea::build() {
    Setting_Playarea1 = add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}
