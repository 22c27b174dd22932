#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;

/// Timers keyed by target node and name. One-shot timers fire on the first frame at which
/// their delay has elapsed, counted from the frame after they were scheduled; per-frame
/// timers run on every frame. Timers run in the order they were scheduled, and only while
/// their target is part of the running scene (a null target always runs).
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;

    /// Schedules a one-shot timer; a key still pending for the target keeps its countdown.
    void schedule_once(Node* target, const std::string& key, float delay, Callback callback);
    /// Schedules a per-frame timer; a key already scheduled for the target is left as it is.
    void schedule_every_frame(Node* target, const std::string& key, Callback callback);
    void unschedule(const Node* target, const std::string& key);
    /// Ends every timer of a target (a destroyed node's timers end with it).
    void unschedule_all(const Node* target);
    bool is_scheduled(const Node* target, const std::string& key) const;
    /// Number of live timers.
    int count() const;
    /// Tells the number of the frame being run; what is scheduled during it waits for the next.
    void set_frame(std::uint64_t frame) { frame_ = frame; }
    /// Runs the timers due in this frame.
    void update(float dt);

  private:
    struct Timer {
        Node* target;
        std::string key;
        Callback callback;
        double delay;
        double elapsed;
        bool repeat;
        bool dead;
        std::uint64_t born;  // the frame it was scheduled in: it counts from the next one
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void purge();

    std::vector<Timer> timers_;
    std::vector<Timer> added_;
    bool updating_ = false;
    std::uint64_t frame_ = 0;
};

}  // namespace stage
