#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/actions/action.h"

namespace stage {

class Node;

/// Runs the actions of every node, once a frame, in the order they were started. Actions of
/// a node that is not part of the running scene wait.
class ActionManager {
  public:
    /// Starts an action on a node and returns it.
    Action* add(Node* target, std::unique_ptr<Action> action);
    /// Stops every action of a node.
    void remove_all(Node* target);
    /// Number of unfinished actions of a node.
    int count(const Node* target) const;
    /// Total number of unfinished actions.
    int total() const;
    /// Tells the number of the frame being run; actions started during it wait for the next.
    void set_frame(std::uint64_t frame) { frame_ = frame; }
    /// Advances every action of running nodes by dt seconds; finished ones are dropped.
    void update(double dt);

  private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        std::uint64_t born;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
    std::uint64_t frame_ = 0;
    std::vector<Entry> added_while_updating_;
};

}  // namespace stage
