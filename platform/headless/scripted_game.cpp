/*
 * Builds timed gestures from touch() and frames(). A queued touch takes effect in the next frame,
 * so one frame follows every phase.
 */
#include "platform/headless/scripted_game.h"

#include <cmath>

void ScriptedGame::wait(double seconds) {
    // Whole frames, rounded up; the bias keeps 0.5 s at exactly 30 frames.
    frames(static_cast<int>(std::ceil(seconds / kFrameTime - 1e-6)));
}

void ScriptedGame::tap(stage::Vec2 design_point) {
    touch(stage::TouchPhase::began, design_point);
    frames(1);
    touch(stage::TouchPhase::ended, design_point);
    frames(1);
}

void ScriptedGame::drag(stage::Vec2 from, stage::Vec2 to, int moves) {
    touch(stage::TouchPhase::began, from);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves t runs 0.25, 0.5, 0.75, 1: the last move already reaches `to`.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touch(stage::TouchPhase::moved, from + (to - from) * t);
        frames(1);
    }
    touch(stage::TouchPhase::ended, to);
    frames(1);
}
