/*
 * Checks the geometry and the tree rules of nodes. The geometry tests set anchor, scale and
 * rotation and compare the resulting boxes or converted points with hand-worked numbers, within a
 * small tolerance for float rounding. The tree tests change children and z-orders and look at the
 * drawing order, and follow a removed child to its destruction. A parent owns its children, so the
 * tests keep plain pointers to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stage/scene/node.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Rect;
using stage::Vec2;
using test_support::StageTest;

class NodeTest : public StageTest {};

void expect_rect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.min_x(), x, 1e-3);
    EXPECT_NEAR(r.min_y(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

struct BoxCase {
    Vec2 anchor;
    float sx, sy, rotation;
    Rect expected;
};

// The position places the anchor: with the anchor at the middle the box starts at 200 - 50 = 150
// and 300 - 25 = 275. A quarter turn swaps the sides to 50 x 100, giving (175, 250). A negative
// scale mirrors the node, but the box keeps a positive size.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    // A 100 x 50 node placed at (200, 300).
    const BoxCase cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {{0.0f, 0.0f}, 1, 1, 0, {200, 300, 100, 50}},
        {{0.5f, 1.0f}, 1, 1, 0, {150, 250, 100, 50}},
        {{0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {{0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {{0.0f, 0.0f}, 1, 1, 90, {200, 200, 50, 100}},  // clockwise: the box swings below
        {{0.5f, 0.5f}, 0, 0, 0, {200, 300, 0, 0}},
        {{0.5f, 0.5f}, -1, 1, 180, {150, 275, 100, 50}},
    };
    for (const BoxCase& c : cases) {
        auto n = stage::Node::create();
        n->set_content_size({100, 50});
        n->set_position(200, 300);
        n->set_anchor_point(c.anchor);
        n->set_scale(c.sx, c.sy);
        n->set_rotation(c.rotation);
        SCOPED_TRACE(testing::Message()
                     << "anchor " << c.anchor.x << "," << c.anchor.y << " rot " << c.rotation);
        expect_rect(n->bounding_box(), c.expected.min_x(), c.expected.min_y(),
                    c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, LayerAnchoredAtTopCentreKeepsItsTopEdgeWhenScaled) {
    auto layer = stage::Layer::create();
    layer->set_anchor_point({0.5f, 1.0f});
    layer->set_scale(1.0f, 0.9f);
    // Changing a layer's anchor moves the pivot but not the layer, unlike the plain node above.
    // The height is 1024 * 0.9 = 921.6 and the top stays at 1024, so the bottom rises to 102.4.
    expect_rect(layer->bounding_box(), 0, 102.4f, 768, 921.6f);
    layer->set_scale(2.0f);
    EXPECT_NEAR(layer->bounding_box().max_y(), 1024, 1e-3);
    EXPECT_NEAR(layer->bounding_box().center().x, 384, 1e-3);
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
    stage::Layer* layer = run_layer();
    layer->set_anchor_point({0.5f, 1.0f});
    layer->set_scale(1.0f, 0.9f);
    stage::Node* holder = layer->add_child(stage::Node::create());
    holder->set_position(100, 50);
    // Turning a node under an unevenly scaled parent skews it, so the way back must undo the whole
    // chain and not one node's scale and angle.
    holder->set_rotation(30);
    holder->set_scale(2);
    const Vec2 local{10, -7};
    const Vec2 world = holder->convert_to_world_space(local);
    const Vec2 back = holder->convert_to_node_space(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
    // The squeezed layer maps its own y = 1024 to the world's 1024 and y = 0 to 102.4.
    EXPECT_NEAR(layer->convert_to_world_space({0, 0}).y, 102.4f, 1e-3);
    EXPECT_NEAR(layer->convert_to_node_space({0, 1024}).y, 1024, 1e-3);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenInsertion) {
    auto parent = stage::Node::create();
    stage::Node* a = parent->add_child(stage::Node::create(), 5);
    stage::Node* b = parent->add_child(stage::Node::create(), 0);
    stage::Node* c = parent->add_child(stage::Node::create(), 5);
    stage::Node* d = parent->add_child(stage::Node::create(), -1);
    EXPECT_EQ(parent->children_in_draw_order(), (std::vector<stage::Node*>{d, b, a, c}));
    b->set_local_z_order(10);
    EXPECT_EQ(parent->children_in_draw_order(), (std::vector<stage::Node*>{d, a, c, b}));
    // The kept order follows every later change: a child added last or in the middle, a child
    // removed, a z-order changed back.
    stage::Node* e = parent->add_child(stage::Node::create(), 10);
    // e joins b at 10 and comes after it; f joins a and c at 5 and comes after both.
    stage::Node* f = parent->add_child(stage::Node::create(), 5);
    EXPECT_EQ(parent->children_in_draw_order(), (std::vector<stage::Node*>{d, a, c, f, b, e}));
    parent->remove_child(c);
    EXPECT_EQ(parent->children_in_draw_order(), (std::vector<stage::Node*>{d, a, f, b, e}));
    b->set_local_z_order(0);
    d->set_local_z_order(-1);
    EXPECT_EQ(parent->children_in_draw_order(), (std::vector<stage::Node*>{d, b, a, f, e}));
}

TEST_F(NodeTest, RemovedChildIsDestroyedAtTheNextFrameAndStopsAtOnce) {
    stage::Layer* layer = run_layer();
    struct Flagged : stage::Node {
        explicit Flagged(bool* f) : flag(f) {}
        ~Flagged() override { *flag = true; }
        bool* flag;
    };
    bool destroyed = false;
    auto* child = layer->add_child(std::make_unique<Flagged>(&destroyed));
    child->schedule("tick", [](float) {});
    layer->remove_child(child);
    EXPECT_FALSE(destroyed);
    // The removed child is still alive here and may be asked. After the next frame the pointer
    // dangles, so the last check reads the flag instead.
    EXPECT_FALSE(child->is_scheduled("tick"));
    EXPECT_FALSE(layer->has_child(child));
    frames(1);
    EXPECT_TRUE(destroyed);
}

}  // namespace
