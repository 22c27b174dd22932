#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/desktop/grown_up_gate.h"
#include "stage/base/geometry.h"

/// The full-window overlays of the desktop host.
enum class OverlayKind {
    advert,          ///< a full-screen ad or interstitial
    video_advert,    ///< a video ad
    rewarded_video,  ///< a video that earns a reward when it runs to its end
    exit_dialog,     ///< "Leave the game?" with yes and no
    grown_up_gate,   ///< the check a grown-up passes before anything leaves the game
};

/// How the host's grown-up gate asks.
struct GateOptions {
    unsigned seed = 1;           ///< the questions' random source
    bool before_videos = false;  ///< rewarded videos are asked for behind the gate too
};

/// A short message of the host, shown for a few seconds.
struct Notice {
    std::string text;
    double seconds_left;
};

/// What the desktop host shows over the game, as the Android activity would: one
/// full-window overlay at a time, short notices and the banner. Time passes only through
/// advance(), so the whole behaviour can be checked without a window. Design-space rectangles
/// of the buttons are below; the painter draws them where press() looks for them.
class HostOverlays {
  public:
    static constexpr stage::Rect kCloseButton{676, 926, 80, 80};
    static constexpr stage::Rect kDialogBox{134, 392, 500, 260};
    static constexpr stage::Rect kYesButton{174, 422, 190, 80};
    static constexpr stage::Rect kNoButton{404, 422, 190, 80};
    static constexpr int kMaxNotices = 3;

    /// `on_reward` runs once for each rewarded video that runs to its end.
    explicit HostOverlays(std::function<void()> on_reward, const GateOptions& gate = {});

    /// Opens an overlay; ignored while one is up (one ad at a time, as ad networks do).
    void open(OverlayKind kind);
    /// Opens the grown-up gate; `passed` runs once it is passed, and nothing happens when it is
    /// failed or cancelled. Ignored while an overlay is up, as open() is.
    void ask_grown_up(std::function<void()> passed);
    /// Shows a notice; the oldest goes when there are too many.
    void notify(std::string text);
    void set_banner_shown(bool shown) { banner_shown_ = shown; }

    /// Lets time pass: close buttons appear, the rewarded countdown runs, notices expire.
    void advance(double seconds);
    /// A press at a design point while an overlay is up: its close button, yes or no, an
    /// answer of the gate.
    void press(stage::Vec2 design_point);
    /// The end of that press: the gate's answer is no longer held.
    void release();
    /// The device back key while an overlay is up: closes an advert or video whose close
    /// button shows, answers no to the exit dialog.
    void back();

    /// True while an overlay covers the game and takes every press and key.
    bool is_up() const { return up_; }
    /// The overlay that is up (meaningful only while one is).
    OverlayKind kind() const { return kind_; }
    /// True while an advert or a video is up: then the game is in the background.
    bool pauses_game() const { return up_ && is_advert(); }
    /// The gate, as last asked.
    const GrownUpGate& gate() const { return gate_; }
    bool gates_videos() const { return gates_videos_; }
    bool close_button_shown() const;
    /// Seconds until the close button of the advert or video shows (0 once it shows).
    double seconds_to_close() const;
    /// Seconds left until the rewarded video has run to its end.
    double seconds_left() const;
    /// The notices shown, oldest first.
    const std::deque<Notice>& notices() const { return notices_; }
    bool banner_shown() const { return banner_shown_; }
    /// True once the player answered yes to the exit dialog.
    bool leave_requested() const { return leave_requested_; }

  private:
    void close();
    bool is_advert() const;
    void settle_gate();

    std::function<void()> on_reward_;
    GrownUpGate gate_;
    std::function<void()> gate_passed_;
    bool gates_videos_;
    bool up_ = false;
    OverlayKind kind_ = OverlayKind::advert;
    double age_ = 0;
    std::deque<Notice> notices_;
    bool banner_shown_ = true;
    bool leave_requested_ = false;
};
