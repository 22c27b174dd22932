#pragma once

#include <cstddef>
#include <vector>

#include "stage/scene/node.h"

namespace stage {

/// Walks a node tree in drawing order: a node's children below z 0 first, then the node, then
/// its other children, each group by z-order with ties in insertion order.
///
/// The visitor offers three calls: `bool enter(const Node&, int depth)` before anything of the
/// node (false skips the node and its whole subtree), `void visit(const Node&, int depth)` at
/// the node's own place in the order, and `void leave(const Node&, int depth)` after its last
/// child. The root has depth 0.
template <class Visitor>
void walk_in_draw_order(const Node& node, Visitor& visitor, int depth = 0) {
    if (!visitor.enter(node, depth))
        return;
    // The visitors change no tree, so the node's kept order stands for the whole walk.
    const std::vector<Node*>& order = node.children_in_draw_order();
    std::size_t i = 0;
    for (; i < order.size() && order[i]->local_z_order() < 0; ++i)
        walk_in_draw_order(*order[i], visitor, depth + 1);
    visitor.visit(node, depth);
    for (; i < order.size(); ++i)
        walk_in_draw_order(*order[i], visitor, depth + 1);
    visitor.leave(node, depth);
}

/// Calls `f(node, depth)` for every node of the tree in drawing order.
template <class F>
void for_each_in_draw_order(const Node& root, F f) {
    struct Each {
        F& f;
        bool enter(const Node&, int) { return true; }
        void visit(const Node& node, int depth) { f(node, depth); }
        void leave(const Node&, int) {}
    } each{f};
    walk_in_draw_order(root, each);
}

}  // namespace stage
