/*
 * Actions are started at once in add() and then stepped by update(), one call a frame, in a list
 * ordered by start. Stopping an action just empties its slot, and update() sweeps empty slots
 * after its walk. Additions made during the walk go to a second list and join the first
 * afterwards, so references into the walked list stay valid.
 */
#include "stage/actions/action_manager.h"

#include <algorithm>

#include "stage/actions/action.h"
#include "stage/scene/node.h"

namespace stage {

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action)
        return nullptr;
    Action* raw = action.get();
    raw->start(target);
    Entry entry{target, std::move(action), frame_};
    (updating_ ? added_while_updating_ : entries_).push_back(std::move(entry));
    return raw;
}

void ActionManager::remove_all(Node* target) {
    // Dropped in place: an update may be walking the list.
    for (auto* list : {&entries_, &added_while_updating_}) {
        for (Entry& e : *list) {
            if (e.target == target)
                e.action.reset();
        }
    }
}

int ActionManager::count(const Node* target) const {
    int n = 0;
    for (const auto* list : {&entries_, &added_while_updating_}) {
        for (const Entry& e : *list) {
            // A stopped action leaves an empty slot until the next sweep, so the pointer is tested
            // before done().
            if (e.target == target && e.action && !e.action->done())
                ++n;
        }
    }
    return n;
}

int ActionManager::total() const {
    int n = 0;
    for (const auto* list : {&entries_, &added_while_updating_}) {
        for (const Entry& e : *list) {
            if (e.action && !e.action->done())
                ++n;
        }
    }
    return n;
}

void ActionManager::update(double dt) {
    updating_ = true;
    for (Entry& e : entries_) {
        // The target is dereferenced here, so a node must call remove_all() before it dies.
        if (!e.action || e.born == frame_ || !e.target->is_running())
            continue;
        e.action->step(dt);
        if (e.action && e.action->done())
            e.action.reset();
    }
    updating_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.action; }),
        entries_.end());
    for (Entry& e : added_while_updating_) {
        if (e.action)
            entries_.push_back(std::move(e));
    }
    added_while_updating_.clear();
}

}  // namespace stage
