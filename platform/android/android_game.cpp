#include "platform/android/android_game.h"

#include <memory>

#include "app/boot.h"
#include "app/game_application.h"
#include "platform/android/jni_host_channel.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"

namespace android_game {
namespace {

Game_Application* g_app = nullptr;

}  // namespace

void start(const Folders& folders, const std::string& language, stage::Size surface,
           void* java_env) {
    resize(surface);
    if (g_app)
        return;
    BootPlatform boot;
    boot.data_dir = folders.data_dir;
    boot.settings_dir = folders.preferences_dir;
    boot.settings_name = folders.preferences_name;
    boot.language = language;
    boot.host = std::make_unique<JniHostChannel>();
    prepare_platform(std::move(boot));
    g_app = launch_game(java_env);
}

void resize(stage::Size surface) {
    stage::set_default_frame_size(surface);
    if (stage::View* view = stage::Stage::instance().view())
        view->set_frame_size(surface);
}

void frame(double seconds) {
    if (g_app)
        stage::Stage::instance().frame(seconds);
}

void touch(stage::TouchPhase phase, int pointer, stage::Vec2 surface_point) {
    if (g_app)
        stage::Stage::instance().input().queue_touch(phase, pointer, surface_point);
}

void back_key(bool pressed) {
    if (g_app)
        stage::Stage::instance().input().queue_key(stage::Key::back, pressed);
}

void pause() {
    if (g_app)
        g_app->application_did_enter_background();
}

void resume() {
    if (g_app)
        g_app->application_will_enter_foreground();
}

}  // namespace android_game
