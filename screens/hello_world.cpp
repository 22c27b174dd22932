#include "screens/hello_world.h"

#include "app/scenes.h"
#include "app/screen_traits.h"

namespace {

constexpr float kKeypadDelay = 1.0f;

}  // namespace

std::unique_ptr<stage::Scene> home_scene() {
    return HelloWorld::scene();
}

HelloWorld::HelloWorld() : Screen(traits::kHelloWorld) {}

bool HelloWorld::build() {
    schedule_once(&HelloWorld::set_keypad_enable, kKeypadDelay);
    return true;
}

void HelloWorld::set_keypad_enable(float) {
    set_keyboard_enabled(true);
}
