#include "app/boot.h"

#include "app/game_application.h"
#include "bridge/host_channel.h"
#include "stage/assets/files.h"
#include "stage/audio/audio.h"
#include "stage/run/device.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/store/settings.h"

namespace {

constexpr const char* kSettingsFile = "settings.xml";

}  // namespace

BootPlatform::BootPlatform() = default;
BootPlatform::BootPlatform(BootPlatform&&) = default;
BootPlatform::~BootPlatform() = default;

void prepare_platform(BootPlatform platform) {
    if (!platform.data_dir.empty())
        stage::set_writable_path(platform.data_dir);
    stage::set_device_language(platform.language);
    stage::set_log_sink(std::move(platform.log));
    stage::Stage& stage = stage::Stage::instance();
    if (platform.view)
        stage.set_view(std::move(platform.view));
    if (platform.audio)
        stage.set_audio(std::move(platform.audio));
    stage.set_settings(stage::Settings::open(stage::writable_path() + kSettingsFile));
    if (platform.host)
        set_host_channel(std::move(platform.host));
}

Game_Application* launch_game(void* java_env) {
    Game_Application* app = native_start_up(java_env);
    app->init_context_attributes();
    app->application_did_finish_launching();
    return app;
}
