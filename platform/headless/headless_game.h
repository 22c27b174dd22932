#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/game_session.h"
#include "platform/headless/scripted_game.h"

namespace stage {
class RecordingAudio;
}

/// How a headless game is started.
using HeadlessOptions = GameOptions;

/// The whole game with no display: fixed 1/60 s frames, a recording host and recording audio.
/// Every event is reported as one line of text (see GameSession). The host shows nothing, so
/// close_ad, watch and pass_gate have nothing to act on: they do nothing and succeed.
class HeadlessGame : public ScriptedGame {
  public:
    using EventSink = GameSession::EventSink;

    /// Boots a fresh game, as a new process would.
    HeadlessGame(const HeadlessOptions& options, EventSink sink);
    ~HeadlessGame() override;

    void frames(int count) override;
    void touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer = 0) override;
    void back() override;
    void reward() override;
    void background() override;
    void foreground() override;
    void set_banner(float fraction) override;
    bool close_ad() override { return true; }
    bool watch() override { return true; }
    bool pass_gate() override { return true; }

    std::uint64_t frame_number() const override;
    /// The running scene drawn into a 768 x 1024 image.
    stage::Image screenshot() const override;
    std::vector<std::string> dump() const override;
    std::string running_screen() const override;

    stage::RecordingAudio& audio() { return *audio_; }
    InProcessHost& host() { return session_->host(); }
    Game_Application& application() { return session_->application(); }

  private:
    std::shared_ptr<std::atomic<float>> banner_;
    stage::RecordingAudio* audio_ = nullptr;
    std::unique_ptr<GameSession> session_;
};
