#pragma once

#include <memory>

namespace stage {

class Node;

/// Something that changes a node over time. An action is started on one node, then stepped by
/// the frame time until it is done; it ends exactly on its target values.
class Action {
  public:
    virtual ~Action() = default;

    /// Binds the action to its node and takes the node's current values as the start.
    virtual void start(Node* target);
    /// Advances by dt seconds and returns the part of dt left over after the action finished
    /// (0 while it still runs).
    virtual double step(double dt) = 0;
    /// True once the action has reached its end.
    virtual bool done() const = 0;
    /// Seconds from start to end (0 for instant actions, -1 for endless ones).
    virtual double duration() const = 0;
    /// A fresh, unstarted copy.
    virtual std::unique_ptr<Action> clone() const = 0;

    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

/// An action that runs over a fixed time and applies a progress from 0 to 1.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration) : duration_(duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool done() const override { return done_; }
    double duration() const override { return duration_; }
    /// Applies the progress t (0 at the start, exactly 1 at the end).
    virtual void update(float t) = 0;

  private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace stage
