/*
 * Keeps timers in one list and runs the due ones once per frame. While update() walks timers_, new
 * timers wait in added_ and removed ones are only flagged dead; purge() then erases the dead and
 * appends the new, which keeps the order of scheduling. set_frame() has to come before update(),
 * because a timer born in the current frame is passed over.
 */
#include "stage/run/scheduler.h"

#include <algorithm>

#include "stage/scene/node.h"

namespace stage {
namespace {

// Frame times add up with rounding errors; a delay this close counts as elapsed.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Both lists are searched, so a timer added during an update already blocks a second one with its
// key. Dead timers don't count, which lets a one-shot callback schedule its own key again.
Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (!t.dead && t.target == target && t.key == key)
                return &t;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule_once(Node* target, const std::string& key, float delay,
                              Callback callback) {
    if (find(target, key))
        return;
    Timer t{target, key, std::move(callback), delay, 0, false, false, frame_};
    (updating_ ? added_ : timers_).push_back(std::move(t));
}

void Scheduler::schedule_every_frame(Node* target, const std::string& key, Callback callback) {
    if (find(target, key))
        return;
    Timer t{target, key, std::move(callback), 0, 0, true, false, frame_};
    (updating_ ? added_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* t = find(target, key))
        t->dead = true;
    // During an update, erasing would shift the indices and destroy a callback that may be
    // running.
    if (!updating_)
        purge();
}

void Scheduler::unschedule_all(const Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target)
                t.dead = true;
        }
    }
    if (!updating_)
        purge();
}

bool Scheduler::is_scheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

int Scheduler::count() const {
    int n = 0;
    for (const auto* list : {&timers_, &added_}) {
        n += static_cast<int>(
            std::count_if(list->begin(), list->end(), [](const Timer& t) { return !t.dead; }));
    }
    return n;
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Callbacks may schedule (into added_) but never reshape timers_, so indices stay valid.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        // A timer skipped here gains no elapsed time, so its countdown stands still while its
        // target is outside the running scene.
        if (t.dead || t.born == frame_ || (t.target && !t.target->is_running()))
            continue;
        if (t.repeat) {
            t.callback(dt);
            continue;
        }
        t.elapsed += dt;
        // With a delay of 1 s and 0.9999995 s elapsed, the sum is 1.0000005 and the timer fires
        // now, not a frame late.
        if (t.elapsed + kTimeEpsilon < t.delay)
            continue;
        t.dead = true;
        // Moved out first: the callback may destroy what its own closure refers to.
        Callback callback = std::move(t.callback);
        // A one-shot callback gets the whole time waited, not the frame step.
        callback(static_cast<float>(t.elapsed));
    }
    updating_ = false;
    purge();
}

void Scheduler::purge() {
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
        timers_.end());
    for (Timer& t : added_) {
        if (!t.dead)
            timers_.push_back(std::move(t));
    }
    added_.clear();
}

}  // namespace stage
