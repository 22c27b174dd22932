#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/run/input.h"

class Game_Application;
class InProcessHost;
namespace stage {
class AudioBackend;
class Scene;
class View;
}  // namespace stage

/// How a game is started.
struct GameOptions {
    std::string data_dir;  ///< writable folder (settings file, saved photo); empty: default
    std::string language;  ///< device language; empty: from the environment
    float banner = 1.0f;   ///< what the host's "getScaleLevel" answers
    unsigned seed = 1;     ///< the random source's seed
    bool no_host = false;  ///< a host without any method
};

/// What a platform lends the game: where its sound goes, its host, and its window's view.
struct GamePlatform {
    std::unique_ptr<stage::AudioBackend> audio;
    std::unique_ptr<InProcessHost> host;
    /// The window's view; null lets the game make its own of the default size.
    std::unique_ptr<stage::View> view;
};

/// The whole game booted on one platform, as a new process would boot it. Every event is
/// reported as one line of text: `log TEXT`, `host METHOD SIGNATURE`, `host-missing METHOD
/// SIGNATURE`, the sound lines of ReportingAudio, `store KEY VALUE`, `input on|off`,
/// `scene CLASS`, `saved PATH`. Lines may come from the host's thread.
class GameSession {
  public:
    using EventSink = std::function<void(const std::string& line)>;

    /// Boots a fresh game: new stage and shared state, the store in the data folder, the
    /// platform's audio, host and view, then the application's launch.
    GameSession(const GameOptions& options, GamePlatform platform, EventSink sink);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Runs one frame of dt seconds (nothing while the game is in the background).
    void frame(double dt);
    /// Queues one touch phase of a finger at a window pixel (origin top left) for the next frame.
    void queue_touch(stage::TouchPhase phase, stage::Vec2 view_point, int pointer = 0);
    /// Queues a press or a release of the device back key for the next frame.
    void queue_back_key(bool pressed);
    /// Runs the reward callback on a thread of its own and returns when it has returned.
    void reward_from_host_thread();
    void background();
    void foreground();

    /// The frame number of the stage (frames run so far).
    std::uint64_t frame_number() const;
    /// The scene being shown, or null before the first frame.
    stage::Scene* running_scene() const;
    /// One line per node of the running scene, in drawing order (see ScriptedGame::dump).
    std::vector<std::string> dump() const;
    /// The class of the running scene's screen layer.
    std::string running_screen() const;
    /// The window the game draws into.
    stage::View& view() const;

    InProcessHost& host() { return *host_; }
    Game_Application& application() { return *app_; }

  private:
    void connect_events();

    EventSink sink_;
    InProcessHost* host_ = nullptr;
    Game_Application* app_ = nullptr;
};
