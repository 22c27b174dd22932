#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/actions/action.h"
#include "stage/base/geometry.h"

namespace stage {

/// Moves a node to a position over the duration.
std::unique_ptr<Action> move_to(float duration, Vec2 position);
/// Moves a node by a displacement over the duration.
std::unique_ptr<Action> move_by(float duration, Vec2 delta);
/// Scales a node to a uniform scale over the duration.
std::unique_ptr<Action> scale_to(float duration, float scale);
/// Scales a node to a scale per axis over the duration.
std::unique_ptr<Action> scale_to(float duration, float scale_x, float scale_y);
/// Turns a node to an angle (degrees, clockwise) over the duration, the direct way.
std::unique_ptr<Action> rotate_to(float duration, float degrees);
/// Turns a node by an angle (degrees, clockwise) over the duration.
std::unique_ptr<Action> rotate_by(float duration, float degrees);
/// Waits.
std::unique_ptr<Action> delay(float duration);
/// Makes a node visible at once.
std::unique_ptr<Action> show();
/// Makes a node invisible at once.
std::unique_ptr<Action> hide();
/// Shows the pictures of a sprite one after the other, each for the given time; it ends on
/// the last picture.
std::unique_ptr<Action> animate(std::vector<std::string> frames, float time_per_frame);
/// Runs actions one after the other; time left over by one goes to the next.
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions);
/// Runs an action again and again, without end.
std::unique_ptr<Action> repeat_forever(std::unique_ptr<Action> action);
/// The action's progress eased with a back-in-out curve: it first moves slightly backwards
/// and at the end slightly past the target before settling.
std::unique_ptr<Action> ease_back_in_out(std::unique_ptr<Action> action);
/// The action's progress eased with a back-out curve: it runs slightly past the target and
/// settles back.
std::unique_ptr<Action> ease_back_out(std::unique_ptr<Action> action);

/// `sequence(a, b, c)` without building the vector by hand.
template <class... Actions>
std::unique_ptr<Action> sequence(std::unique_ptr<Action> first, Actions&&... rest) {
    std::vector<std::unique_ptr<Action>> list;
    list.push_back(std::move(first));
    (list.push_back(std::forward<Actions>(rest)), ...);
    return sequence(std::move(list));
}

}  // namespace stage
