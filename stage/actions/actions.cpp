/*
 * Builds the concrete actions behind the factory functions. The interval actions capture the
 * node's values in start() and compute each state from progress t, so a clone needs just the
 * parameters and reads its own start values later. Sequence and RepeatForever instead forward
 * step() to the actions they own and pass on the time left over, which keeps chains from drifting
 * by a fraction of a frame. Ease sits between the two: it keeps the clock itself and feeds a bent
 * progress straight into the inner action's update().
 */
#include "stage/actions/actions.h"

#include <cmath>

#include "stage/base/log.h"
#include "stage/scene/node.h"
#include "stage/scene/sprite.h"

namespace stage {
namespace {

class MoveTo : public IntervalAction {
  public:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->position();
    }
    void update(float t) override {
        // The end value is assigned rather than computed, because from + (to - from) can miss it
        // by a rounding error. The base class passes exactly 1.0f on the last step, so the
        // comparison is reliable.
        target_->set_position(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveTo>(static_cast<float>(duration()), to_);
    }

  private:
    Vec2 to_, from_;
};

// Relative, so that a move stacks with whatever else moves the node meanwhile.
class MoveBy : public IntervalAction {
  public:
    MoveBy(float d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        start_ = last_ = target->position();
    }
    void update(float t) override {
        // Whatever moved the node since the last update is added to the start point. With start 0
        // and delta 10, the node is put at 5 at half time; if something else then shifts it to 7,
        // the start becomes 2 and the move ends at 12.
        start_ = start_ + (target_->position() - last_);
        last_ = start_ + delta_ * t;
        target_->set_position(last_);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveBy>(static_cast<float>(duration()), delta_);
    }

  private:
    Vec2 delta_, start_, last_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), to_x_(sx), to_y_(sy) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_x_ = target->scale_x();
        from_y_ = target->scale_y();
    }
    // Each axis runs from its own start scale, so a node that starts unevenly scaled reaches both
    // targets at the same moment.
    void update(float t) override {
        if (t == 1.0f) {
            target_->set_scale(to_x_, to_y_);
            return;
        }
        target_->set_scale(from_x_ + (to_x_ - from_x_) * t, from_y_ + (to_y_ - from_y_) * t);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(static_cast<float>(duration()), to_x_, to_y_);
    }

  private:
    float to_x_, to_y_, from_x_ = 0, from_y_ = 0;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(float d, float to) : IntervalAction(d), to_(to) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->rotation();
    }
    void update(float t) override {
        // Angles are interpolated as plain numbers without wrapping: going from 350 to 10 turns
        // back through 340 degrees, not forward through 20.
        target_->set_rotation(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateTo>(static_cast<float>(duration()), to_);
    }

  private:
    float to_, from_ = 0;
};

class RotateBy : public IntervalAction {
  public:
    RotateBy(float d, float by) : IntervalAction(d), by_(by) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        from_ = target->rotation();
    }
    // The angle is always computed from the one read at the start, so a rotation set by other code
    // meanwhile is overwritten, unlike with MoveBy.
    void update(float t) override { target_->set_rotation(from_ + by_ * t); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateBy>(static_cast<float>(duration()), by_);
    }

  private:
    float by_, from_ = 0;
};

class Delay : public IntervalAction {
  public:
    explicit Delay(float d) : IntervalAction(d) {}
    // Nothing to apply; the base class's clock alone makes the wait.
    void update(float) override {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Delay>(static_cast<float>(duration()));
    }
};

class SetVisible : public IntervalAction {
  public:
    // With a duration of 0 the first step finishes it and hands back the whole frame time, so in a
    // sequence the next action loses none. Visibility changes on that step, not in start().
    explicit SetVisible(bool visible) : IntervalAction(0), visible_(visible) {}
    void update(float) override { target_->set_visible(visible_); }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<SetVisible>(visible_);
    }

  private:
    bool visible_;
};

class Animate : public IntervalAction {
  public:
    Animate(std::vector<std::string> frames, float per_frame)
        : IntervalAction(per_frame * static_cast<float>(frames.size())),
          frames_(std::move(frames)),
          per_frame_(per_frame) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        // No picture has index -1, so the first update sets a texture even for index 0, and a
        // restarted animation shows its first picture again.
        shown_ = -1;
        sprite_ = dynamic_cast<Sprite*>(target);
        if (!sprite_)
            log("animate: target is not a sprite");
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty())
            return;
        // With 4 pictures, t = 0.5 gives index 2, the third picture. At t = 1 the product is 4,
        // one past the end, so it is clamped to 3.
        const int n = static_cast<int>(frames_.size());
        // The small bias keeps a frame boundary reached by summed frame times on the new frame.
        const int index = std::min(n - 1, static_cast<int>(t * static_cast<float>(n) + 1e-4f));
        if (index == shown_)
            return;
        shown_ = index;
        sprite_->set_texture(frames_[static_cast<size_t>(index)]);
    }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Animate>(frames_, per_frame_);
    }

  private:
    std::vector<std::string> frames_;
    float per_frame_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> actions)
        : actions_(std::move(actions)) {}
    // Just the first action is started here. Each later one starts when its predecessor ends, so
    // that it reads the values the predecessor left on the node.
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        if (!actions_.empty())
            actions_[0]->start(target);
    }
    double step(double dt) override {
        // One call can run through several actions. With two actions of 0.05 s and a dt of 0.08,
        // the first returns 0.03 and the second advances by that much. Instant actions next in
        // line run even when nothing is left, so they take effect in the same frame.
        while (index_ < actions_.size()) {
            dt = actions_[index_]->step(dt);
            if (!actions_[index_]->done())
                return 0;
            if (++index_ < actions_.size())
                actions_[index_]->start(target_);
        }
        // Reached once the list is used up; an empty sequence returns all of dt and counts as done
        // from the beginning.
        return dt;
    }
    bool done() const override { return index_ >= actions_.size(); }
    double duration() const override {
        double total = 0;
        for (const auto& a : actions_) {
            // One endless action makes the whole sequence endless, and those behind it never get a
            // turn.
            if (a->duration() < 0)
                return -1;
            total += a->duration();
        }
        return total;
    }
    std::unique_ptr<Action> clone() const override {
        std::vector<std::unique_ptr<Action>> copies;
        for (const auto& a : actions_)
            copies.push_back(a->clone());
        return std::make_unique<Sequence>(std::move(copies));
    }

  private:
    std::vector<std::unique_ptr<Action>> actions_;
    size_t index_ = 0;
};

class RepeatForever : public Action {
  public:
    explicit RepeatForever(std::unique_ptr<Action> inner) : inner_(std::move(inner)) {}
    void start(Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    double step(double dt) override {
        // An inner action without duration runs once a frame rather than spinning.
        const bool instant = inner_->duration() == 0;
        dt = inner_->step(dt);
        // Leftover time is carried into the new round: an inner action of 0.3 s stepped by 0.35
        // restarts and advances by 0.05. A long frame may complete several rounds, each using up
        // part of dt until one is left unfinished.
        while (inner_->done()) {
            inner_->start(target_);
            if (instant)
                break;
            // Stepped even by nothing, so the new round shows its start at the boundary.
            dt = inner_->step(dt);
        }
        return 0;
    }
    // Since it never finishes, ActionManager keeps it until remove_all() is called for the node.
    bool done() const override { return false; }
    double duration() const override { return -1; }
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RepeatForever>(inner_->clone());
    }

  private:
    std::unique_ptr<Action> inner_;
};

using EaseCurve = float (*)(float);

constexpr float kBackOvershoot = 1.70158f;

// Maps 0 to 0 and 1 to 1 but exceeds 1 on the way: t = 0.5 becomes -0.5 after the shift and yields
// 0.25 * 0.35079 + 1, about 1.088.
float back_out(float t) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float back_in_out(float t) {
    // Each half covers half the distance, so the constant is enlarged to keep the overshoot
    // visible. At t = 0.25 the result is about -0.1 and at t = 0.75 about 1.1; both halves give
    // 0.5 where they meet.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1)
        return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

// The inner action is started but never stepped, so its own elapsed time and done flag play no
// part. Its update() must accept progress below 0 and above 1, which the back curves produce.
class Ease : public IntervalAction {
  public:
    Ease(std::unique_ptr<IntervalAction> inner, EaseCurve curve)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    void start(Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    // The end bypasses the curve, whose rounding could miss 1 and with it the inner action's exact
    // end value.
    void update(float t) override { inner_->update(t >= 1 ? 1.0f : curve_(t)); }
    std::unique_ptr<Action> clone() const override {
        std::unique_ptr<Action> copy = inner_->clone();
        // The downcast holds because the interval actions here clone to their own class.
        return std::make_unique<Ease>(
            std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(copy.release())), curve_);
    }

  private:
    std::unique_ptr<IntervalAction> inner_;
    EaseCurve curve_;
};

std::unique_ptr<Action> eased(std::unique_ptr<Action> action, EaseCurve curve) {
    // Sequence and RepeatForever are not interval actions and have no single progress to bend, so
    // they come back unchanged and still run, without easing.
    auto* interval = dynamic_cast<IntervalAction*>(action.get());
    if (!interval) {
        log("ease: only an action of fixed duration can be eased");
        return action;
    }
    // Ownership passes to the new pointer below; without the release both would delete the same
    // object.
    action.release();
    return std::make_unique<Ease>(std::unique_ptr<IntervalAction>(interval), curve);
}

}  // namespace

std::unique_ptr<Action> move_to(float duration, Vec2 position) {
    return std::make_unique<MoveTo>(duration, position);
}
std::unique_ptr<Action> move_by(float duration, Vec2 delta) {
    return std::make_unique<MoveBy>(duration, delta);
}
std::unique_ptr<Action> scale_to(float duration, float scale) {
    // Both axes get the same target, so an uneven scale ends up uniform.
    return std::make_unique<ScaleTo>(duration, scale, scale);
}
std::unique_ptr<Action> scale_to(float duration, float scale_x, float scale_y) {
    return std::make_unique<ScaleTo>(duration, scale_x, scale_y);
}
std::unique_ptr<Action> rotate_to(float duration, float degrees) {
    return std::make_unique<RotateTo>(duration, degrees);
}
std::unique_ptr<Action> rotate_by(float duration, float degrees) {
    return std::make_unique<RotateBy>(duration, degrees);
}
std::unique_ptr<Action> delay(float duration) {
    return std::make_unique<Delay>(duration);
}
std::unique_ptr<Action> show() {
    return std::make_unique<SetVisible>(true);
}
std::unique_ptr<Action> hide() {
    return std::make_unique<SetVisible>(false);
}
std::unique_ptr<Action> animate(std::vector<std::string> frames, float time_per_frame) {
    return std::make_unique<Animate>(std::move(frames), time_per_frame);
}
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}
std::unique_ptr<Action> repeat_forever(std::unique_ptr<Action> action) {
    return std::make_unique<RepeatForever>(std::move(action));
}
std::unique_ptr<Action> ease_back_in_out(std::unique_ptr<Action> action) {
    return eased(std::move(action), back_in_out);
}
std::unique_ptr<Action> ease_back_out(std::unique_ptr<Action> action) {
    return eased(std::move(action), back_out);
}

}  // namespace stage
