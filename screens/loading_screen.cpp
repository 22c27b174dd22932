#include "screens/loading_screen.h"

#include "app/scenes.h"
#include "app/screen_traits.h"
#include "stage/run/stage.h"

namespace {

constexpr float kHomeDelay = 10.0f;

}  // namespace

Loading_Screen::Loading_Screen() : Screen(traits::kLoadingScreen) {}

bool Loading_Screen::build() {
    schedule_once(&Loading_Screen::Replace_scene, kHomeDelay);
    return true;
}

void Loading_Screen::Replace_scene(float) {
    stage::Stage::instance().replace_scene(home_scene());
}
