#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/render/image.h"
#include "stage/run/input.h"

class Game_Application;
class InProcessHost;
namespace stage {
class RecordingAudio;
}

/// How a headless game is started.
struct HeadlessOptions {
    std::string data_dir;  ///< writable folder (settings file, saved photo); empty: default
    std::string language;  ///< device language; empty: from the environment
    float banner = 1.0f;   ///< what the host's "getScaleLevel" answers
    unsigned seed = 1;     ///< the random source's seed
    bool no_host = false;  ///< a host without any method
};

/// The whole game with no display: fixed 1/60 s frames, a recording host and recording audio.
/// Every event (log line, host call, sound, store write, scene change, input switch, saved file)
/// is reported as one line of text, in the form `log TEXT`, `host METHOD SIGNATURE`, ...
class HeadlessGame {
  public:
    using EventSink = std::function<void(const std::string& line)>;
    static constexpr double kFrameTime = 1.0 / 60;

    /// Boots a fresh game, as a new process would.
    HeadlessGame(const HeadlessOptions& options, EventSink sink);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Runs frames.
    void frames(int count);
    /// Runs the frames of the given seconds, rounded up to whole frames.
    void wait(double seconds);
    /// Queues one touch phase at a design point; it takes effect in the next frame.
    void touch(stage::TouchPhase phase, stage::Vec2 design_point);
    /// Down at a point for one frame, then up there for one frame.
    void tap(stage::Vec2 design_point);
    /// Down at `from`, `moves` moves evenly to `to` one frame apart, up at `to`.
    void drag(stage::Vec2 from, stage::Vec2 to, int moves);
    /// Presses and releases the device back key, then runs a frame.
    void back();
    /// The host reports a completed rewarded video from a thread of its own; returns when the
    /// callback has returned.
    void reward();
    void background();
    void foreground();
    /// What the host answers for the banner fraction from now on.
    void set_banner(float fraction);

    /// The frame number of the stage (frames run so far).
    std::uint64_t frame_number() const;
    /// The running scene drawn into a 768 x 1024 image.
    stage::Image screenshot() const;
    /// One line per node of the running scene, in drawing order:
    /// `node DEPTH KIND "FILE" x y sx sy rot opacity visible z bx by bw bh`.
    std::vector<std::string> dump() const;
    /// The class of the running scene's screen layer.
    std::string running_screen() const;

    stage::RecordingAudio& audio() { return *audio_; }
    InProcessHost& host() { return *host_; }
    Game_Application& application() { return *app_; }

  private:
    void connect_events();

    EventSink sink_;
    std::shared_ptr<std::atomic<float>> banner_;
    stage::RecordingAudio* audio_ = nullptr;
    InProcessHost* host_ = nullptr;
    Game_Application* app_ = nullptr;
};
