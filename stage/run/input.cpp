/*
 * Gathers touch and key events under a lock as they arrive and hands them to listeners when the
 * frame is dispatched. dispatch() takes the whole queue in one swap and handles its events with
 * the lock released. Touches go through one followed finger: begin_touch() asks the listeners from
 * the top of the drawing order down and records the ids of those that claim it, and later moves,
 * ends and cancels go to those ids alone. Callbacks may add or remove listeners, so ids rather
 * than pointers are held across them and looked up again with find().
 */
#include "stage/run/input.h"

#include <algorithm>
#include <cmath>

#include "stage/base/log.h"
#include "stage/run/view.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/node.h"

namespace stage {

Input::ListenerId Input::add_touch_listener(Node* owner, TouchListener listener) {
    Listener l{next_id_++, owner, true, std::move(listener), {}};
    // Appending keeps listeners_ in the order of adding, which ordered() relies on for listeners
    // of the same node. It may also move the elements, so a Listener pointer taken earlier is no
    // longer valid.
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

Input::ListenerId Input::add_key_listener(Node* owner, KeyListener listener) {
    Listener l{next_id_++, owner, false, {}, std::move(listener)};
    listeners_.push_back(std::move(l));
    return listeners_.back().id;
}

void Input::remove_listener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Input::remove_listeners(const Node* owner) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [owner](const Listener& l) { return l.owner == owner; }),
                     listeners_.end());
}

void Input::set_enabled(bool enabled) {
    if (enabled == enabled_)
        return;
    // Set before the observer runs, so an observer that reads enabled() sees the new state. Queued
    // events stay where they are; dispatch() decides their fate one by one.
    enabled_ = enabled;
    if (enabled_observer_)
        enabled_observer_(enabled);
}

void Input::queue_touch(TouchPhase phase, int id, Vec2 view_point) {
    // A NaN or infinite point would reach every hit test and every node dragged with it; an end
    // still ends the finger, or the scene would follow it for good.
    const bool finite = std::isfinite(view_point.x) && std::isfinite(view_point.y);
    if (!finite) {
        log_once("input touch not finite",
                 "input: touch at (%g, %g) is not a point: a begin or move is dropped, an end "
                 "ends the touch at its last point",
                 view_point.x, view_point.y);
        if (phase == TouchPhase::began || phase == TouchPhase::moved)
            return;
        // Only a placeholder: the at_last_point flag set below makes deliver_touch() use the
        // touch's stored location instead.
        view_point = {};
    }
    queue(Event{true, phase, id, view_point, Key::other, false, !finite});
}

void Input::queue_key(Key key, bool pressed) {
    queue(Event{false, TouchPhase::began, 0, {}, key, pressed, false});
}

int Input::queued() const {
    const std::lock_guard<std::mutex> lock(queue_lock_);
    return static_cast<int>(queue_.size());
}

void Input::queue(const Event& e) {
    const std::lock_guard<std::mutex> lock(queue_lock_);
    if (paused_)
        return;
    // At the limit the events already waiting are kept and the newcomer is dropped.
    if (static_cast<int>(queue_.size()) >= kMaxQueued) {
        log_once("input queue", "input: more than %d events in one frame, dropping the rest",
                 kMaxQueued);
        return;
    }
    queue_.push_back(e);
}

void Input::set_paused(bool paused) {
    {
        // The inner block releases the lock before cancel_touches(), whose callbacks may queue
        // events: queue() takes the same non-recursive mutex and would deadlock. As paused_ is
        // already set by then, such events are dropped.
        const std::lock_guard<std::mutex> lock(queue_lock_);
        paused_ = paused;
        if (!paused)
            return;
        queue_.clear();
    }
    cancel_touches();
}

// The touch in progress ends as cancelled for the listeners that claimed it.
void Input::cancel_touches() {
    if (!touch_)
        return;
    const Touch touch = *touch_;
    // The touch and its claims are taken out of the members before the first callback, so a
    // callback that pauses input again finds no touch and nobody is cancelled twice.
    std::vector<ListenerId> claimed;
    claimed.swap(claims_);
    touch_.reset();
    for (ListenerId listener : claimed) {
        const Listener* l = find(listener);
        if (!l || !l->owner->is_running() || !l->touch.on_cancelled)
            continue;
        auto cancelled = l->touch.on_cancelled;
        cancelled(touch);
    }
}

// Forgets the touch without calling on_cancelled. next_id_ goes on counting, so an id handed out
// earlier never comes to mean a new listener.
void Input::clear() {
    listeners_.clear();
    {
        const std::lock_guard<std::mutex> lock(queue_lock_);
        queue_.clear();
    }
    touch_.reset();
    claims_.clear();
}

const Input::Listener* Input::find(ListenerId id) const {
    for (const Listener& l : listeners_) {
        if (l.id == id)
            return &l;
    }
    return nullptr;
}

// Returns pointers into listeners_, good only until that vector changes; callers copy out the ids
// before running callbacks. Listeners whose node the walk over the scene does not reach are left
// out.
std::vector<const Input::Listener*> Input::ordered(const Node* scene, bool touch) const {
    std::vector<const Listener*> wanted;
    for (const Listener& l : listeners_) {
        if (l.is_touch == touch && l.owner->is_running())
            wanted.push_back(&l);
    }
    std::vector<std::pair<int, const Listener*>> found;
    if (wanted.empty())
        return {};
    // A scene has a handful of listeners: looking each node up among them costs less than
    // ranking every node of the tree.
    int rank = 0;
    for_each_in_draw_order(*scene, [&](const Node& node, int) {
        for (const Listener* l : wanted) {
            if (l->owner == &node)
                found.emplace_back(rank, l);
        }
        ++rank;
    });
    // Topmost first: the nodes' runs of `found` backwards, a node's listeners in the order they
    // were added.
    std::vector<const Listener*> result;
    // The walk adds entries by rising rank, so a node's listeners sit side by side. With found =
    // (2,A) (2,B) (5,C), the first pass takes C alone and the second takes the run A, B, giving C,
    // A, B.
    for (size_t end = found.size(); end > 0;) {
        size_t begin = end - 1;
        while (begin > 0 && found[begin - 1].first == found[end - 1].first)
            --begin;
        for (size_t i = begin; i < end; ++i)
            result.push_back(found[i].second);
        end = begin;
    }
    return result;
}

void Input::dispatch(const View& view, const Node* running_scene) {
    // Events queued by the callbacks below wait for the next frame.
    std::deque<Event> events;
    {
        const std::lock_guard<std::mutex> lock(queue_lock_);
        events.swap(queue_);
    }
    for (const Event& e : events) {
        // Checked for each event, so a callback that switches input off also stops the rest of
        // this batch.
        if (!enabled_ || !running_scene) {
            forget_ended(e);
        } else if (e.is_touch) {
            deliver_touch(e, view, running_scene);
        } else {
            deliver_key(e, running_scene);
        }
    }
}

// A dropped end still ends the finger followed, so that the next finger is taken.
void Input::forget_ended(const Event& e) {
    if (e.is_touch && e.phase != TouchPhase::began && e.phase != TouchPhase::moved && touch_ &&
        touch_->id == e.id) {
        touch_.reset();
        claims_.clear();
    }
}

void Input::deliver_touch(const Event& e, const View& view, const Node* scene) {
    if (e.at_last_point) {
        // Matching by id ignores an end from a finger that is not followed. The locations are
        // passed by value, so they outlive the reset of touch_.
        if (touch_ && touch_->id == e.id)
            move_or_end_touch(e.phase, touch_->location_in_view, touch_->location);
        return;
    }
    const Vec2 location = view.to_design(e.view_point);
    if (e.phase == TouchPhase::began) {
        if (touch_ && touch_->id != e.id)
            return;
        // The same finger down again without its end: the old touch ends first.
        cancel_touches();
        begin_touch(Touch{e.id, location, location, location, e.view_point}, scene);
        return;
    }
    if (touch_ && touch_->id == e.id)
        move_or_end_touch(e.phase, e.view_point, location);
}

// A move, end or cancel of the finger followed, at a point.
void Input::move_or_end_touch(TouchPhase phase, Vec2 view_point, Vec2 location) {
    // The old location must be saved before it is overwritten: a touch at (10, 10) moved to (14,
    // 10) reports previous (10, 10) and location (14, 10), with start_location unchanged.
    touch_->previous_location = touch_->location;
    touch_->location = location;
    touch_->location_in_view = view_point;
    const Touch snapshot = *touch_;
    const std::vector<ListenerId> claimed = claims_;
    // An end or cancel clears the state before the callbacks run, which is why they work from the
    // snapshot and the copied claims.
    if (phase != TouchPhase::moved) {
        claims_.clear();
        touch_.reset();
    }
    for (ListenerId id : claimed) {
        const Listener* l = find(id);
        if (!l || !l->owner->is_running())
            continue;
        // Copied out of the listener, because a callback that removes its own listener would
        // otherwise destroy the function while it runs.
        std::function<void(const Touch&)> callback = phase == TouchPhase::moved ? l->touch.on_moved
                                                     : phase == TouchPhase::ended
                                                         ? l->touch.on_ended
                                                         : l->touch.on_cancelled;
        if (callback)
            callback(snapshot);
    }
}

void Input::begin_touch(const Touch& touch, const Node* scene) {
    // The finger is followed even if no listener claims it, so other fingers are ignored until it
    // ends.
    touch_ = touch;
    std::vector<ListenerId> candidates;
    std::vector<bool> swallows;
    for (const Listener* l : ordered(scene, true)) {
        candidates.push_back(l->id);
        swallows.push_back(l->touch.swallow);
    }
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Listener* l = find(candidates[i]);
        if (!l || !l->touch.on_began || !l->owner->is_running())
            continue;
        // A copy: the callback may remove its own listener.
        auto began = l->touch.on_began;
        if (!began(touch))
            continue;
        // Claims are stored topmost first, the order in which moves and ends are later delivered.
        // If A claims without swallowing and B below it claims and swallows, both are recorded and
        // C beneath is never asked; a swallowing listener that declines hides nothing.
        claims_.push_back(candidates[i]);
        if (swallows[i])
            break;
    }
}

void Input::deliver_key(const Event& e, const Node* scene) {
    // Keys have no claims: each running key listener is called in turn, topmost first, and none
    // can hide the key from the others by a return value.
    std::vector<ListenerId> ids;
    for (const Listener* l : ordered(scene, false))
        ids.push_back(l->id);
    for (ListenerId id : ids) {
        const Listener* l = find(id);
        if (!l || !l->owner->is_running())
            continue;
        std::function<void(Key)> callback = e.pressed ? l->key.on_pressed : l->key.on_released;
        if (callback)
            callback(e.key);
    }
}

}  // namespace stage
