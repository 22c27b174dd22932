#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/render/image.h"
#include "stage/run/input.h"

/// A running game that a script can drive, on any platform: frames of 1/60 s, touches at
/// design points, the back key, the host's reward, background and foreground, pictures.
class ScriptedGame {
  public:
    static constexpr double kFrameTime = 1.0 / 60;

    virtual ~ScriptedGame() = default;

    /// Runs frames of kFrameTime each.
    virtual void frames(int count) = 0;
    /// Runs the frames of the given seconds, rounded up to whole frames.
    void wait(double seconds);
    /// Queues one touch phase of a finger (the pointer id) at a design point; it takes effect
    /// in the next frame.
    virtual void touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer = 0) = 0;
    /// Down at a point for one frame, then up there for one frame.
    void tap(stage::Vec2 design_point);
    /// Down at `from`, `moves` moves evenly to `to` one frame apart, up at `to`.
    void drag(stage::Vec2 from, stage::Vec2 to, int moves);
    /// Presses and releases the device back key, then runs a frame.
    virtual void back() = 0;
    /// The host reports a completed rewarded video from a thread of its own; returns when the
    /// callback has returned.
    virtual void reward() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    /// What the host answers for the banner fraction from now on.
    virtual void set_banner(float fraction) = 0;
    /// Presses the close button of the host's advert or video once it shows; false when the
    /// host shows none.
    virtual bool close_ad() = 0;
    /// Lets the host's rewarded video run to its end; false when the host shows none.
    virtual bool watch() = 0;
    /// A grown-up passes the host's gate (holds the right answer); false when none is up.
    virtual bool pass_gate() = 0;
    /// True once the player has left the game (the script stops there).
    virtual bool finished() const { return false; }

    /// The frame number of the stage (frames run so far).
    virtual std::uint64_t frame_number() const = 0;
    /// What the player sees now.
    virtual stage::Image screenshot() const = 0;
    /// One line per node of the running scene, in drawing order:
    /// `node DEPTH KIND "FILE" x y sx sy rot opacity visible z bx by bw bh`.
    virtual std::vector<std::string> dump() const = 0;
    /// The class of the running scene's screen layer.
    virtual std::string running_screen() const = 0;
};
