#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/geometry.h"

namespace stage {

class Action;
class DrawList;

/// What a node is, as the scene dump and the renderer name it.
enum class NodeKind { node, scene, layer, colorlayer, sprite, label, menu, menuitem, particles };

/// The name under which a node's timer is kept; a member callback makes its own.
using TimerKey = std::string;

/// Makes the timer key of a member callback, so that the same callback of the same node
/// is always the same timer.
template <class T>
TimerKey timer_key(void (T::*callback)(float)) {
    char bytes[sizeof(callback)];
    std::memcpy(bytes, &callback, sizeof(callback));
    return TimerKey(bytes, sizeof(bytes));
}

/// An element of the scene graph: a transform, a few drawing properties and owned children.
///
/// Positions are in the parent's space (y up). A node's position places its anchor point,
/// except for nodes that ignore the anchor for their position (scenes, layers, menus), whose
/// position places their bottom-left corner; every node scales and rotates about its anchor.
/// Positive rotation is clockwise, in degrees.
class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// Makes an empty node.
    static std::unique_ptr<Node> create();

    /// What kind of node this is.
    virtual NodeKind kind() const { return NodeKind::node; }

    // --- the tree -------------------------------------------------------------------------

    /// Adds a child drawn at the given local z-order (ties are drawn in insertion order) and
    /// returns it; the node owns it from now on. A null child is ignored and null returned.
    template <class T>
    T* add_child(std::unique_ptr<T> child, int z_order = 0) {
        T* raw = child.get();
        attach(std::unique_ptr<Node>(std::move(child)), z_order);
        return raw;
    }

    /// Detaches a child; it is destroyed at the start of the next frame, so a callback that it
    /// is running may finish. Its timers, actions and listeners stop at once.
    void remove_child(Node* child);
    /// Detaches this node from its parent as remove_child does.
    void remove_from_parent();
    /// True when the node is a direct child of this node.
    bool has_child(const Node* child) const;

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    /// The children in drawing order: by z-order, ties in insertion order. The order is kept
    /// until a child is added out of order or a child's z-order changes.
    const std::vector<Node*>& children_in_draw_order() const;
    /// The first child with this tag, or null.
    Node* child_by_tag(int tag) const;

    // --- properties -----------------------------------------------------------------------

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    void set_position(float x, float y) { position_ = {x, y}; }

    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    /// The uniform scale (the horizontal one where the two differ).
    float scale() const { return scale_x_; }
    void set_scale(float s) { scale_x_ = scale_y_ = s; }
    void set_scale(float sx, float sy) { scale_x_ = sx, scale_y_ = sy; }
    void set_scale_x(float s) { scale_x_ = s; }
    void set_scale_y(float s) { scale_y_ = s; }

    /// Rotation in degrees, clockwise.
    float rotation() const { return rotation_; }
    void set_rotation(float degrees) { rotation_ = degrees; }

    /// Opacity from 0 (invisible) to 255 (opaque); it applies to this node's own drawing.
    std::uint8_t opacity() const { return opacity_; }
    void set_opacity(std::uint8_t o) { opacity_ = o; }

    /// An invisible node and its children are not drawn.
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }

    int local_z_order() const { return z_order_; }
    /// Changes the z-order among the siblings.
    void set_local_z_order(int z);

    /// Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    Vec2 anchor_point() const { return anchor_; }
    void set_anchor_point(Vec2 a) { anchor_ = a; }

    int tag() const { return tag_; }
    void set_tag(int t) { tag_ = t; }

    Size content_size() const { return content_size_; }
    void set_content_size(Size s) { content_size_ = s; }

    /// True when the position places the bottom-left corner rather than the anchor point.
    bool ignores_anchor_for_position() const { return ignore_anchor_; }
    void set_ignore_anchor_for_position(bool ignore) { ignore_anchor_ = ignore; }

    // --- geometry -------------------------------------------------------------------------

    /// The content rectangle through the node-to-parent transform, axis aligned, in the
    /// parent's space.
    Rect bounding_box() const;
    Affine node_to_parent() const;
    Affine node_to_world() const;
    Affine world_to_node() const;
    /// Converts a point of the world (the scene's space) into this node's space.
    Vec2 convert_to_node_space(Vec2 world) const;
    /// Converts a point of this node's space into the world.
    Vec2 convert_to_world_space(Vec2 local) const;
    /// Converts a point of the parent's space into this node's space.
    Vec2 convert_from_parent_space(Vec2 in_parent) const;
    /// False when this node or an ancestor is scaled to zero on an axis.
    bool hittable_scale() const;
    /// True when this node and all its ancestors are visible.
    bool visible_in_tree() const;

    // --- actions --------------------------------------------------------------------------

    /// Starts an action on this node; it runs beside the node's other actions.
    Action* run_action(std::unique_ptr<Action> action);
    /// Stops every action of this node.
    void stop_all_actions();
    /// Number of actions of this node that have not finished.
    int running_action_count() const;

    // --- timers ---------------------------------------------------------------------------

    /// Runs the callback once, on the first frame at which the delay has elapsed (a delay of
    /// 0 means the next frame). Scheduling a key that is still pending keeps its countdown.
    void schedule_once(const TimerKey& key, float delay, std::function<void(float)> callback);
    /// Runs the callback on every frame, with the frame time, until it is unscheduled.
    void schedule(const TimerKey& key, std::function<void(float)> callback);
    /// Ends a pending or repeating timer of this node.
    void unschedule(const TimerKey& key);
    /// True while the timer is pending or repeating.
    bool is_scheduled(const TimerKey& key) const;

    /// Member-callback forms: `schedule_once(&Screen::go_on, 1.0f)`.
    template <class T>
    void schedule_once(void (T::*callback)(float), float delay) {
        T* self = static_cast<T*>(this);
        schedule_once(timer_key(callback), delay,
                      [self, callback](float dt) { (self->*callback)(dt); });
    }
    template <class T>
    void schedule(void (T::*callback)(float)) {
        T* self = static_cast<T*>(this);
        schedule(timer_key(callback), [self, callback](float dt) { (self->*callback)(dt); });
    }
    template <class T>
    void unschedule(void (T::*callback)(float)) {
        unschedule(timer_key(callback));
    }
    template <class T>
    bool is_scheduled(void (T::*callback)(float)) const {
        return is_scheduled(timer_key(callback));
    }

    // --- running ---------------------------------------------------------------------------

    /// True while the node is part of the running scene: only then do its actions, timers and
    /// listeners run.
    bool is_running() const { return running_; }

    /// Adds the draw commands of this node and its children, in drawing order.
    void add_draw_commands(DrawList& out, const Affine& parent_world) const;

  protected:
    /// Called when the node joins the running scene, before its children are told.
    virtual void on_enter() {}
    /// Called when the node leaves the running scene, after its children are told.
    virtual void on_exit() {}
    /// Adds the draw commands of the node's own content; `world` maps its content space into
    /// the world.
    virtual void draw(DrawList& out, const Affine& world) const;
    /// True when draw() would add nothing now; a node without children is then not walked.
    virtual bool draws_nothing() const { return false; }

  private:
    friend class Stage;
    void attach(std::unique_ptr<Node> child, int z_order);
    std::unique_ptr<Node> detach(Node* child);
    void enter_tree();
    void exit_tree();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> draw_order_;  // the children, sorted unless stale
    mutable bool order_stale_ = false;
    Vec2 position_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool ignore_anchor_ = false;
    int z_order_ = 0;
    std::uint64_t arrival_ = 0;
    Vec2 anchor_{0.5f, 0.5f};
    int tag_ = -1;
    Size content_size_;
};

}  // namespace stage
