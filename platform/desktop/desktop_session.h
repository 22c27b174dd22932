#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_window.h"
#include "platform/desktop/host_overlays.h"
#include "platform/desktop/reward_thread.h"
#include "platform/headless/game_session.h"
#include "platform/headless/scripted_game.h"

class OverlayPainter;
union SDL_Event;

/// How the game is started in a window.
struct DesktopOptions {
    GameOptions game;
    /// The window's size in pixels; zero fits the desktop's height.
    stage::Size window_size;
    /// Frames wait for the display, so that a scripted session can be watched; false runs
    /// scripted frames as fast as they can be drawn.
    bool paced = true;
    /// Draws with GLES2 in an OpenGL ES context of the window instead of the software canvas.
    bool gles = false;
    /// The host asks a grown-up before a rewarded video too, not only before what leaves the game.
    bool gate_videos = false;
};

/// The game in a real window with real sound and the desktop host. The mouse is the finger,
/// Escape and Backspace are the back key, minimising and restoring the window are background
/// and foreground, closing it quits. While the host shows an advert or a video it takes every
/// press and key and the game is in the background; the exit dialog takes them too.
/// play() runs frames of the real frame time for a player; the ScriptedGame operations run
/// frames of 1/60 s for a script and print the same lines as the headless game.
class DesktopSession : public ScriptedGame {
  public:
    /// Opens the window and boots the game in it. Check is_open().
    DesktopSession(const DesktopOptions& options, GameSession::EventSink sink);
    ~DesktopSession() override;

    /// False when no window could be opened (logged); nothing else may be called then.
    bool is_open() const { return game_ != nullptr; }
    /// Plays until the window is closed or the player leaves through the exit dialog.
    void play();

    void frames(int count) override;
    void touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer = 0) override;
    void back() override;
    void reward() override;
    void background() override;
    void foreground() override;
    void set_banner(float fraction) override;
    bool close_ad() override;
    bool watch() override;
    bool pass_gate() override;
    bool finished() const override { return finished_; }

    std::uint64_t frame_number() const override { return frame_number_.load(); }
    /// What the window shows now, drawn again at the design size (as a headless picture is),
    /// whatever the window's size.
    stage::Image screenshot() const override;
    std::vector<std::string> dump() const override;
    std::string running_screen() const override;

    /// The name of the video driver the window uses.
    std::string video_driver() const { return window_.video_driver(); }
    HostOverlays& overlays() { return overlays_; }

  private:
    void step(double dt);
    void pump_events(bool player_input);
    void handle(const SDL_Event& event, bool player_input);
    void pointer(stage::TouchPhase phase, stage::Vec2 view_point, int id = 0);
    void back_key(bool pressed);
    void sync_background();
    void draw();
    void draw_into(stage::Renderer& renderer) const;
    void pace(std::uint64_t frame_start) const;

    DesktopWindow window_;
    HostOverlays overlays_;
    std::shared_ptr<std::atomic<float>> banner_;
    std::unique_ptr<GameSession> game_;
    // Joined before the game ends: the report writes the game's store.
    RewardThread reward_thread_;
    std::unique_ptr<OverlayPainter> painter_;
    std::atomic<std::uint64_t> frame_number_{0};
    bool paced_;
    bool finished_ = false;
    bool minimised_ = false;
    bool script_background_ = false;
    bool in_background_ = false;
    bool touch_in_game_ = false;
    bool back_in_game_ = false;
};
