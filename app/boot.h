#pragma once

#include <memory>
#include <string>

#include "stage/base/log.h"

class Game_Application;
class HostChannel;
namespace stage {
class Audio;
class View;
}  // namespace stage

/// What a platform lends the game at start-up.
struct BootPlatform {
    BootPlatform();
    BootPlatform(BootPlatform&&);
    ~BootPlatform();

    std::string data_dir;  ///< writable folder (settings file, saved photo); empty: default
    std::string language;  ///< device language; empty: the platform's own
    /// Folder of the settings file (an Android host's preferences folder); empty: data_dir.
    std::string settings_dir;
    /// Name of the settings file in it, a plain file name; empty: "settings.xml".
    std::string settings_name;
    stage::LogSink log;                   ///< where log lines go; empty: standard error
    std::unique_ptr<stage::Audio> audio;  ///< null: silent
    std::unique_ptr<HostChannel> host;    ///< null: a host without any method
    std::unique_ptr<stage::View> view;    ///< null: the game makes its own of the default size
};

// Every platform starts the game in the same two steps, so that what it observes between them
// (the store, the host, the scenes) sees the launch whole.

/// Lends the platform's services to the stage: the writable folder, the device language, the
/// view, the audio, the log sink and then the settings store (so that a damaged file is reported
/// to the sink), and the host channel.
void prepare_platform(BootPlatform platform);

/// The host's native start-up entry and the application's launch: shows the first scene at the
/// next frame. The application lives until the process ends.
Game_Application* launch_game(void* java_env);
