#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "stage/base/geometry.h"

namespace stage {

class Node;
class View;

/// One finger on the screen, as a listener sees it. Locations are in design space (y up);
/// the view location is in window pixels (origin top left).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 start_location;
    Vec2 previous_location;
    Vec2 location_in_view;
};

/// Callbacks of a one-touch-at-a-time listener. A listener whose began callback returns true
/// claims that touch and gets its moves and its end; a swallowing listener that claims a touch
/// hides it from the listeners beneath.
struct TouchListener {
    std::function<bool(const Touch&)> on_began;
    std::function<void(const Touch&)> on_moved;
    std::function<void(const Touch&)> on_ended;
    std::function<void(const Touch&)> on_cancelled;
    bool swallow = false;
};

enum class Key { back, menu, other };

struct KeyListener {
    std::function<void(Key)> on_pressed;
    std::function<void(Key)> on_released;
};

enum class TouchPhase { began, moved, ended, cancelled };

/// Touch and key dispatch. The platform queues events between frames; the stage delivers them
/// at the start of the frame to the listeners of the running scene, topmost in drawing order
/// first. The scene follows one finger at a time: another finger that lands while one is down
/// is ignored, its moves and end too, until the first one ends. While input is switched off,
/// queued events are dropped; a touch whose begin was claimed keeps its claim, so its end still
/// reaches that listener once input is back on. A paused game takes no events at all, and at
/// most kMaxQueued wait for one frame. Events may be queued from any thread; everything else
/// runs on the frame's thread.
class Input {
  public:
    using ListenerId = int;
    static constexpr int kMaxQueued = 256;

    ListenerId add_touch_listener(Node* owner, TouchListener listener);
    ListenerId add_key_listener(Node* owner, KeyListener listener);
    void remove_listener(ListenerId id);
    /// Removes every listener of a node (a node's listeners end with it).
    void remove_listeners(const Node* owner);

    /// The one switch for all event dispatch.
    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }
    /// Called with the new state whenever the switch changes.
    void set_enabled_observer(std::function<void(bool)> observer) {
        enabled_observer_ = std::move(observer);
    }

    /// Queues a touch event at a view point (window pixels, origin top left). At a point that
    /// is not finite (said once in the log) a begin or a move is dropped, and an end or a
    /// cancel ends the touch at its last point.
    void queue_touch(TouchPhase phase, int id, Vec2 view_point);
    /// Queues a key press or release.
    void queue_key(Key key, bool pressed);
    /// Pausing drops what is queued and cancels the touches in progress; while paused, events
    /// are dropped as they come.
    void set_paused(bool paused);
    /// Number of events waiting for the next frame.
    int queued() const;

    /// Delivers the queued events to the listeners of the running scene.
    void dispatch(const View& view, const Node* running_scene);
    /// Drops every listener, claim and queued event.
    void clear();

  private:
    struct Listener {
        ListenerId id;
        Node* owner;
        bool is_touch;
        TouchListener touch;
        KeyListener key;
    };
    struct Event {
        bool is_touch;
        TouchPhase phase;
        int id;
        Vec2 view_point;
        Key key;
        bool pressed;
        bool at_last_point;  // an end whose own point was not finite
    };
    std::vector<const Listener*> ordered(const Node* scene, bool touch) const;
    const Listener* find(ListenerId id) const;
    void deliver_touch(const Event& e, const View& view, const Node* scene);
    void move_or_end_touch(TouchPhase phase, Vec2 view_point, Vec2 location);
    void begin_touch(const Touch& touch, const Node* scene);
    void forget_ended(const Event& e);
    void deliver_key(const Event& e, const Node* scene);
    void queue(const Event& e);
    void cancel_touches();

    std::vector<Listener> listeners_;
    mutable std::mutex queue_lock_;  // guards queue_ and paused_, which any thread may reach
    std::deque<Event> queue_;
    std::optional<Touch> touch_;  // the finger followed
    std::vector<ListenerId> claims_;
    bool enabled_ = true;
    bool paused_ = false;
    ListenerId next_id_ = 1;
    std::function<void(bool)> enabled_observer_;
};

}  // namespace stage
