#include "stage/actions/action.h"

#include <algorithm>

namespace stage {
namespace {

// Frame times add up with rounding errors; an end this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void Action::start(Node* target) {
    target_ = target;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_)
        return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, elapsed_ - std::max(duration_, 0.0));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace stage
