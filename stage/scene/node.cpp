/*
 * Keeps the scene graph: each node owns its children, points back at its parent, and caches a
 * sorted list of the children for drawing. Transforms are worked out on demand by climbing the
 * parent links, so moving a node needs no update of those below it. Timers, actions and listeners
 * live in the stage, filed under the node's address, and must be dropped before that address dies.
 * Removal therefore detaches, stops the whole subtree, and only then hands the node over for later
 * destruction.
 */
#include "stage/scene/node.h"

#include <algorithm>

#include "stage/actions/action.h"
#include "stage/run/stage.h"
#include "stage/scene/draw_order.h"

namespace stage {
namespace {

// Counts attachments and constructions over all nodes, so no two nodes share a number and ties in
// z-order can be settled.
std::uint64_t next_arrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

void stop_everything_of(Node* node) {
    Stage& stage = Stage::instance();
    stage.scheduler().unschedule_all(node);
    stage.actions().remove_all(node);
    stage.input().remove_listeners(node);
}

// Covers the descendants too: they stay alive until the delayed release, and their timers would
// otherwise go on firing.
void stop_tree(Node* node) {
    stop_everything_of(node);
    for (const auto& child : node->children())
        stop_tree(child.get());
}

}  // namespace

Node::Node() : arrival_(next_arrival()) {}

Node::~Node() {
    stop_everything_of(this);
    // Children go first, while this node still exists for them to detach from.
    children_.clear();
}

std::unique_ptr<Node> Node::create() {
    return std::unique_ptr<Node>(new Node());
}

void Node::attach(std::unique_ptr<Node> child, int z_order) {
    if (!child)
        return;
    child->parent_ = this;
    child->z_order_ = z_order;
    // A fresh number on each attachment puts a child that is added again behind its equals in the
    // order, not back in its old place.
    child->arrival_ = next_arrival();
    Node* raw = child.get();
    children_.push_back(std::move(child));
    // A child that sorts last (the usual case: same or higher z) keeps the order as it is.
    if (!draw_order_.empty() && draw_order_.back()->z_order_ > z_order)
        order_stale_ = true;
    // A stale list is not kept up, since the next read rebuilds it from children_. With z-orders 0
    // and 5 present, adding 3 makes the list stale, while adding 5 or 7 appends.
    if (!order_stale_)
        draw_order_.push_back(raw);
    // Comes after linking, so that on_enter can already use the parent and world transforms.
    if (running_)
        raw->enter_tree();
}

std::unique_ptr<Node> Node::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // Only a fresh list is sure to hold the child. A stale one may lack it, and erasing the end
    // iterator is undefined.
    if (!order_stale_)
        draw_order_.erase(std::find(draw_order_.begin(), draw_order_.end(), child));
    // The parent link is still set here, so on_exit can reach the ancestors, although the child
    // has already left children_.
    if (owned->running_)
        owned->exit_tree();
    owned->parent_ = nullptr;
    return owned;
}

void Node::remove_child(Node* child) {
    std::unique_ptr<Node> owned = detach(child);
    if (!owned)
        return;
    stop_tree(owned.get());
    Stage::instance().release_later(std::move(owned));
}

void Node::remove_from_parent() {
    if (parent_)
        parent_->remove_child(this);
}

bool Node::has_child(const Node* child) const {
    return std::any_of(children_.begin(), children_.end(),
                       [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
}

// Sorts only when stale. The result refers to the cache itself, so adding or removing children
// while walking it can invalidate the walk.
const std::vector<Node*>& Node::children_in_draw_order() const {
    if (!order_stale_)
        return draw_order_;
    draw_order_.clear();
    for (const auto& c : children_)
        draw_order_.push_back(c.get());
    // Arrivals are unique, so the order is total and needs no stable sort.
    std::sort(draw_order_.begin(), draw_order_.end(), [](const Node* a, const Node* b) {
        if (a->z_order_ != b->z_order_)
            return a->z_order_ < b->z_order_;
        return a->arrival_ < b->arrival_;
    });
    order_stale_ = false;
    return draw_order_;
}

Node* Node::child_by_tag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag)
            return c.get();
    }
    return nullptr;
}

// Marks the parent's list stale instead of sorting, so many changes in one frame cost one sort.
// The arrival number stays, so ties keep their insertion order.
void Node::set_local_z_order(int z) {
    if (z != z_order_ && parent_)
        parent_->order_stale_ = true;
    z_order_ = z;
}

// Read from right to left: the anchor moves to the origin, the node scales and rotates there, then
// it moves into place. A 100 by 50 node at (200, 100) with a centred anchor has its corner at
// (150, 75), or at (200, 100) if it ignores the anchor. At scale 2 the latter corner moves to
// (150, 75), because scaling is still about the anchor.
Affine Node::node_to_parent() const {
    const Vec2 anchor_px{anchor_.x * content_size_.width, anchor_.y * content_size_.height};
    const Vec2 base = ignore_anchor_ ? position_ + anchor_px : position_;
    return Affine::translation(base) * Affine::rotation(rotation_) *
           Affine::scaling(scale_x_, scale_y_) * Affine::translation(anchor_px * -1.0f);
}

Affine Node::node_to_world() const {
    Affine m = node_to_parent();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->node_to_parent() * m;
    return m;
}

// A zero scale on the path to the root leaves no inverse; callers can test hittable_scale() first,
// as Menu does.
Affine Node::world_to_node() const {
    return node_to_world().inverse();
}

Vec2 Node::convert_to_node_space(Vec2 world) const {
    return world_to_node().apply(world);
}

Vec2 Node::convert_to_world_space(Vec2 local) const {
    return node_to_world().apply(local);
}

Vec2 Node::convert_from_parent_space(Vec2 in_parent) const {
    return node_to_parent().inverse().apply(in_parent);
}

// Covers this node's own content, not its children. Turned by 90 degrees, a 100 by 50 node gives a
// 50 by 100 box.
Rect Node::bounding_box() const {
    return node_to_parent().apply(Rect{0, 0, content_size_.width, content_size_.height});
}

bool Node::hittable_scale() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->scale_x_ == 0 || n->scale_y_ == 0)
            return false;
    }
    return true;
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_)
            return false;
    }
    return true;
}

Action* Node::run_action(std::unique_ptr<Action> action) {
    return Stage::instance().actions().add(this, std::move(action));
}

void Node::stop_all_actions() {
    Stage::instance().actions().remove_all(this);
}

int Node::running_action_count() const {
    return Stage::instance().actions().count(this);
}

void Node::schedule_once(const TimerKey& key, float delay, std::function<void(float)> callback) {
    Stage::instance().scheduler().schedule_once(this, key, delay, std::move(callback));
}

void Node::schedule(const TimerKey& key, std::function<void(float)> callback) {
    Stage::instance().scheduler().schedule_every_frame(this, key, std::move(callback));
}

void Node::unschedule(const TimerKey& key) {
    Stage::instance().scheduler().unschedule(this, key);
}

bool Node::is_scheduled(const TimerKey& key) const {
    return Stage::instance().scheduler().is_scheduled(this, key);
}

void Node::add_draw_commands(DrawList& out, const Affine& parent_world) const {
    // Keeps the world transform of every node on the way down.
    struct Drawing {
        DrawList& out;
        std::vector<Affine> worlds;
        bool enter(const Node& node, int) {
            // A node that draws nothing is still entered if it has children, because they need its
            // transform on the stack.
            if (!node.visible_ || (node.children_.empty() && node.draws_nothing()))
                return false;
            worlds.push_back(worlds.back() * node.node_to_parent());
            return true;
        }
        void visit(const Node& node, int) { node.draw(out, worlds.back()); }
        void leave(const Node&, int) { worlds.pop_back(); }
    } drawing{out, {parent_world}};
    walk_in_draw_order(*this, drawing);
}

void Node::draw(DrawList&, const Affine&) const {}

void Node::enter_tree() {
    running_ = true;
    on_enter();
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->enter_tree();
}

// Runs in the reverse order of entering: children first, with running_ still true during on_exit.
void Node::exit_tree() {
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->exit_tree();
    on_exit();
    running_ = false;
}

}  // namespace stage
