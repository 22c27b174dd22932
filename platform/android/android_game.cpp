#include "platform/android/android_game.h"

#include <memory>

#include "app/game_application.h"
#include "bridge/host_channel.h"
#include "platform/android/jni_host_channel.h"
#include "stage/assets/files.h"
#include "stage/audio/audio.h"
#include "stage/run/device.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/store/settings.h"

namespace android_game {
namespace {

constexpr const char* kSettingsFile = "settings.xml";

Game_Application* g_app = nullptr;

void prepare_platform(const std::string& data_dir, const std::string& language) {
    if (!data_dir.empty())
        stage::set_writable_path(data_dir);
    if (!language.empty())
        stage::set_device_language(language);
    stage::Stage& stage = stage::Stage::instance();
    stage.set_audio(std::make_unique<stage::Audio>(stage::make_silent_audio()));
    stage.set_settings(stage::Settings::open(stage::writable_path() + kSettingsFile));
    set_host_channel(std::make_unique<JniHostChannel>());
}

}  // namespace

void start(const std::string& data_dir, const std::string& language, stage::Size surface,
           void* java_env) {
    resize(surface);
    if (g_app)
        return;
    prepare_platform(data_dir, language);
    g_app = native_start_up(java_env);
    g_app->init_context_attributes();
    g_app->application_did_finish_launching();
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
