/*
 * Keeps the state of the one overlay that can be up and of the short notices. open() or
 * ask_grown_up() puts an overlay up; advance() moves its timers, and press(), release() and back()
 * pass on the player's input. An overlay ends through its timer, its close button or its answer,
 * and a rewarded video gives its reward only when the timer ends it. The grown-up gate keeps its
 * own outcome, which settle_gate() checks after each step that can change it.
 */
#include "platform/desktop/host_overlays.h"

#include <algorithm>

#include "stage/run/device.h"

namespace {

struct Timing {
    double close_after;  // seconds until the close button shows
    double length;       // seconds until a rewarded video has run to its end; 0: no end
};

// By OverlayKind.
constexpr Timing kTimings[] = {
    {2.0, 0},    // advert
    {4.0, 0},    // video advert
    {1.0, 5.0},  // rewarded video
    {0, 0},      // exit dialog: answered at once
    {0, 0},      // grown-up gate: answered, not closed
};

constexpr double kNoticeSeconds = 2.5;
constexpr const char* kRewardGiven = "Video watched: the reward is given";
constexpr const char* kNoReward = "Video closed early: no reward";
constexpr const char* kGateFailed = "Not for children: nothing was opened";

// The kind is used as the row number, so kTimings must keep the order of OverlayKind and have a
// row for each kind.
const Timing& timing_of(OverlayKind kind) {
    return kTimings[static_cast<int>(kind)];
}

}  // namespace

HostOverlays::HostOverlays(std::function<void()> on_reward, const GateOptions& gate)
    : on_reward_(std::move(on_reward)), gate_(gate.seed), gates_videos_(gate.before_videos) {}

// An overlay asked for while another is up is dropped, not queued.
void HostOverlays::open(OverlayKind kind) {
    if (up_)
        return;
    up_ = true;
    kind_ = kind;
    age_ = 0;
}

void HostOverlays::ask_grown_up(std::function<void()> passed) {
    // open() tests this too, but without leaving here a second request would replace the question
    // and the callback of the gate already showing.
    if (up_)
        return;
    open(OverlayKind::grown_up_gate);
    gate_.ask(stage::device_language());
    gate_passed_ = std::move(passed);
}

void HostOverlays::notify(std::string text) {
    notices_.push_back({std::move(text), kNoticeSeconds});
    // The oldest notices make room for new ones.
    while (static_cast<int>(notices_.size()) > kMaxNotices)
        notices_.pop_front();
}

void HostOverlays::advance(double seconds) {
    // Notices run out whether or not an overlay is up. They are aged before the overlay, so one
    // added further down keeps its full time.
    for (Notice& notice : notices_)
        notice.seconds_left -= seconds;
    notices_.erase(std::remove_if(notices_.begin(), notices_.end(),
                                  [](const Notice& n) { return n.seconds_left <= 0; }),
                   notices_.end());
    if (!up_)
        return;
    age_ += seconds;
    if (kind_ == OverlayKind::grown_up_gate) {
        gate_.advance(seconds);
        settle_gate();
        return;
    }
    if (kind_ == OverlayKind::rewarded_video && age_ >= timing_of(kind_).length) {
        // Taken down before the callback runs, so the callback finds no overlay in its way.
        up_ = false;
        if (on_reward_)
            on_reward_();
        notify(kRewardGiven);
    }
}

// A press that hits no button leaves the overlay up. In the exit dialog both buttons close it, but
// only yes asks to leave.
void HostOverlays::press(stage::Vec2 point) {
    if (!up_)
        return;
    if (kind_ == OverlayKind::exit_dialog) {
        leave_requested_ = kYesButton.contains_point(point);
        if (leave_requested_ || kNoButton.contains_point(point))
            up_ = false;
        return;
    }
    if (kind_ == OverlayKind::grown_up_gate) {
        gate_.press(point);
        settle_gate();
        return;
    }
    if (close_button_shown() && kCloseButton.contains_point(point))
        close();
}

void HostOverlays::release() {
    if (up_ && kind_ == OverlayKind::grown_up_gate)
        gate_.release();
}

// Back answers the exit dialog with no and cancels the gate. An advert ignores it until the close
// button shows, so the key cannot skip the wait.
void HostOverlays::back() {
    if (!up_)
        return;
    if (kind_ == OverlayKind::exit_dialog) {
        up_ = false;
        return;
    }
    if (kind_ == OverlayKind::grown_up_gate) {
        gate_.cancel();
        settle_gate();
        return;
    }
    if (close_button_shown())
        close();
}

// A rewarded video that is still up has not reached its end, since advance() takes it down there.
// Closing it here therefore means no reward.
void HostOverlays::close() {
    up_ = false;
    if (kind_ == OverlayKind::rewarded_video)
        notify(kNoReward);
}

// Closes the gate once it is answered; what it guards goes on only when it was passed, after
// the gate is down, so that it may open an overlay of its own.
void HostOverlays::settle_gate() {
    const GrownUpGate::Outcome outcome = gate_.outcome();
    if (outcome == GrownUpGate::Outcome::asking)
        return;
    up_ = false;
    // Moved into a local first, because the callback may ask the gate again and store a new
    // gate_passed_ while it runs. A moved-from function has no specified content, so the member is
    // cleared explicitly.
    std::function<void()> passed = std::move(gate_passed_);
    gate_passed_ = nullptr;
    if (outcome == GrownUpGate::Outcome::passed && passed)
        passed();
    if (outcome == GrownUpGate::Outcome::failed)
        notify(kGateFailed);
}

// Looks at the kind alone, which keeps its last value after an overlay closes; callers test up_
// themselves.
bool HostOverlays::is_advert() const {
    return kind_ != OverlayKind::exit_dialog && kind_ != OverlayKind::grown_up_gate;
}

bool HostOverlays::close_button_shown() const {
    return up_ && is_advert() && seconds_to_close() <= 0;
}

// Counts down to 0 and stays there. A rewarded video at age 0.4 s has 0.6 s to go.
double HostOverlays::seconds_to_close() const {
    return std::max(0.0, timing_of(kind_).close_after - age_);
}

// Has a meaning only for a rewarded video: at age 1.5 s it gives 3.5. The other kinds have length
// 0 and give 0.
double HostOverlays::seconds_left() const {
    return std::max(0.0, timing_of(kind_).length - age_);
}
