/*
 * Installs what the platform hands over into the shared stage, then starts the game.
 * prepare_platform sets the writable folder, language, log sink, view, audio, settings and host
 * channel, with settings_path choosing where the settings live. launch_game creates the
 * application, then runs its context set-up before its launch callback.
 */
#include "app/boot.h"

#include <filesystem>
#include <string>
#include <system_error>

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

// A name that stays inside its folder: no folder of its own, no way up.
bool is_plain_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\0", 2)) == std::string::npos;
}

std::string settings_path(const BootPlatform& platform) {
    // An empty name means the default; a name such as "a/b.xml" is logged and replaced by it too.
    std::string name = platform.settings_name.empty() ? kSettingsFile : platform.settings_name;
    if (!is_plain_file_name(name)) {
        stage::log("settings: file name %s refused, using %s", name.c_str(), kSettingsFile);
        name = kSettingsFile;
    }
    // The name is appended as is, so the writable path has to be set before this runs.
    if (platform.settings_dir.empty())
        return stage::writable_path() + name;
    std::error_code failed;
    std::filesystem::create_directories(platform.settings_dir, failed);
    // A failure is only logged; the path is still returned.
    if (failed) {
        stage::log("settings: cannot create %s: %s", platform.settings_dir.c_str(),
                   failed.message().c_str());
    }
    return (std::filesystem::path(platform.settings_dir) / name).string();
}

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
    // A null view, like null audio or host, leaves the current one in place.
    if (platform.view)
        stage.set_view(std::move(platform.view));
    if (platform.audio)
        stage.set_audio(std::move(platform.audio));
    // Comes after the writable path and log sink, which settings_path may use; the moves above
    // leave its two strings intact.
    stage.set_settings(stage::Settings::open(settings_path(platform)));
    if (platform.host)
        set_host_channel(std::move(platform.host));
}

Game_Application* launch_game(void* java_env) {
    Game_Application* app = native_start_up(java_env);
    app->init_context_attributes();
    app->application_did_finish_launching();
    return app;
}
