#include "screens/level_screen.h"

#include "app/scenes.h"
#include "app/screen_traits.h"

std::unique_ptr<stage::Scene> hub_scene() {
    return level_screen::scene();
}

level_screen::level_screen() : Screen(traits::kLevelScreen) {}
