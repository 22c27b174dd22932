/*
 * Drives tweening actions on a bare scene node, and on one sprite, then reads the node's position,
 * scale, rotation, visibility or picture back. Time moves only when a test calls frames(), and the
 * checks count 60 frames as one second, so 180 frames are 3 s. The usual path is to set a start
 * state, hand an action to run_action, step some frames and compare. Final values are mostly
 * compared exactly, because an action has to land on its target rather than near it.
 */
#include "stage/actions/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage/scene/sprite.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Vec2;
using test_support::StageTest;

// The base SetUp runs before run_layer is called. Both pointers are plain observers: the fixture
// never deletes them, and node belongs to the layer's tree.
class ActionsTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        layer = run_layer();
        node = layer->add_child(stage::Node::create());
    }
    stage::Layer* layer = nullptr;
    stage::Node* node = nullptr;
};

// The action is held as a factory, so each one is built only after the shared node has been reset.
// at_end describes the finished state as seen from that reset state.
struct EndCase {
    const char* name;
    std::function<std::unique_ptr<stage::Action>()> make;
    std::function<bool(const stage::Node&)> at_end;
};

TEST_F(ActionsTest, ActionsEndExactlyOnTheirTargets) {
    // Relative actions end at start plus offset, with the start set in the loop below to (10, 20)
    // and rotation 10: move_by -768 gives x = 10 - 768 = -758, rotate_by 180 gives 190, and the
    // eased move_by 120 gives 130.
    const EndCase cases[] = {
        {"move_to",
         [] {
             return stage::move_to(0.7f, {-200, 680});
         },
         [](const stage::Node& n) {
             return n.position() == Vec2{-200, 680};
         }},
        {"move_by",
         [] {
             return stage::move_by(1.0f, {-768, 0});
         },
         [](const stage::Node& n) {
             return n.position() == Vec2{-758, 20};
         }},
        {"scale_to", [] { return stage::scale_to(0.3f, 0.9f); },
         [](const stage::Node& n) { return n.scale_x() == 0.9f && n.scale_y() == 0.9f; }},
        {"scale_to xy", [] { return stage::scale_to(0.5f, 1.0f, 0.9f); },
         [](const stage::Node& n) { return n.scale_x() == 1.0f && n.scale_y() == 0.9f; }},
        {"rotate_to", [] { return stage::rotate_to(1.0f, -2.0f); },
         [](const stage::Node& n) { return n.rotation() == -2.0f; }},
        {"rotate_by", [] { return stage::rotate_by(0.5f, 180.0f); },
         [](const stage::Node& n) { return n.rotation() == 190.0f; }},
        {"back out",
         [] {
             return stage::ease_back_out(stage::move_by(0.5f, {120, 0}));
         },
         [](const stage::Node& n) {
             return n.position() == Vec2{130, 20};
         }},
        {"back in-out",
         [] {
             return stage::ease_back_in_out(stage::move_to(1.0f, {5, 5}));
         },
         [](const stage::Node& n) {
             return n.position() == Vec2{5, 5};
         }},
        {"sequence",
         [] {
             return stage::sequence(stage::delay(2), stage::move_to(2, {384, 800}));
         },
         [](const stage::Node& n) {
             return n.position() == Vec2{384, 800};
         }},
    };
    for (const EndCase& c : cases) {
        // One node serves all cases, so leftovers of the previous case are stopped before the pose
        // is reset. The reset comes before run_action so that relative moves start from known
        // values.
        node->stop_all_actions();
        node->set_position(10, 20);
        node->set_scale(1);
        node->set_rotation(10);
        node->run_action(c.make());
        // 300 frames are 5 s, longer than the slowest case, the sequence of 2 s + 2 s. That is why
        // no action may still be running afterwards.
        frames(300);
        EXPECT_TRUE(c.at_end(*node)) << c.name;
        EXPECT_EQ(node->running_action_count(), 0) << c.name;
    }
}

TEST_F(ActionsTest, IntervalActionsReachTheirTargetAfterTheirDurationInFrames) {
    node->run_action(stage::scale_to(3.0f, 1.0f));
    // The first scale_to is stopped before a single frame has run, so it must leave no trace: the
    // scale stays 0 for the delayed action that follows.
    node->set_scale(0);
    node->stop_all_actions();
    node->run_action(stage::sequence(stage::delay(3.0f), stage::scale_to(3.0f, 1.0f)));
    frames(180);
    EXPECT_EQ(node->scale(), 0.0f) << "still waiting at 3 s";
    // 90 frames are 1.5 s of the 3 s scaling, halfway from 0 to 1, hence 0.5.
    frames(90);
    EXPECT_NEAR(node->scale(), 0.5f, 1e-4);
    frames(90);
    EXPECT_EQ(node->scale(), 1.0f);
}

TEST_F(ActionsTest, BackEasingsOvershootOnTheWay) {
    node->set_position(0, 0);
    node->run_action(stage::ease_back_out(stage::move_to(1.0f, {100, 0})));
    // Keeps the largest x seen on the way. Above 105 means the move went more than 5 units past
    // its target of 100 before it came back.
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        most = std::max(most, node->position().x);
    }
    EXPECT_GT(most, 105.0f);
    EXPECT_EQ(node->position().x, 100.0f);

    node->set_position(0, 0);
    node->run_action(stage::ease_back_in_out(stage::move_by(1.0f, {-768, 0})));
    // The move runs towards negative x, so a positive x is backwards. Despite its name, least
    // collects the largest x (the swing back before the start), while farthest collects the
    // smallest (the overshoot past -768).
    float least = 0, farthest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        least = std::max(least, node->position().x);
        farthest = std::min(farthest, node->position().x);
    }
    EXPECT_GT(least, 0.0f) << "back-in-out first moves slightly backwards";
    EXPECT_LT(farthest, -768.0f);
    EXPECT_FLOAT_EQ(node->position().x, -768.0f);
}

TEST_F(ActionsTest, RepeatForeverRestartsItsSequenceWithoutLosingTime) {
    // A cloud: drift for 1 s, hide, jump back in 0.1 s, show.
    node->set_position(1000, 680);
    // One cycle lasts 1 s + 0.1 s = 66 frames, as hide and show take effect in the same frame as
    // the move before them ends.
    node->run_action(
        stage::repeat_forever(stage::sequence(stage::move_to(1.0f, {-200, 680}), stage::hide(),
                                              stage::move_to(0.1f, {1000, 680}), stage::show())));
    frames(60);
    EXPECT_EQ(node->position(), (Vec2{-200, 680}));
    EXPECT_FALSE(node->visible());
    frames(6);
    EXPECT_EQ(node->position(), (Vec2{1000, 680}));
    EXPECT_TRUE(node->visible());
    // Together with the first 66 frames this makes 264, four full cycles. The return trip covers
    // 1200 units in 6 frames, so even one frame lost at a restart would leave x about 200 units
    // off.
    frames(66 * 3);
    EXPECT_NEAR(node->position().x, 1000, 1e-3) << "four whole cycles";
    EXPECT_EQ(node->running_action_count(), 1);
}

TEST_F(ActionsTest, SideBySideActionsRunTogetherAndStopAllEndsThem) {
    node->set_position(0, 0);
    node->run_action(stage::sequence(stage::delay(2), stage::move_to(2, {384, 800})));
    node->run_action(
        stage::repeat_forever(stage::sequence(stage::rotate_to(1, 5), stage::rotate_to(1, -5))));
    frames(60);
    EXPECT_EQ(node->rotation(), 5.0f);
    // 240 frames have now passed, or 4 s. The move ends just then (2 s delay + 2 s), and the
    // rotation, which turns round each second, has gone 5, -5, 5, -5.
    frames(180);
    EXPECT_EQ(node->position(), (Vec2{384, 800}));
    EXPECT_EQ(node->rotation(), -5.0f);
    // Half a second more would have swung the rotation back towards 5, so an unchanged -5 shows
    // that the endless action really stopped.
    node->stop_all_actions();
    frames(30);
    EXPECT_EQ(node->rotation(), -5.0f);
    EXPECT_EQ(node->running_action_count(), 0);
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureForItsTime) {
    stage::Sprite* bird = layer->add_child(stage::Sprite::create("Bird-1.png"));
    bird->run_action(
        stage::repeat_forever(stage::animate({"Bird-1.png", "Bird-2.png", "Bird-3.png"}, 0.2f)));
    std::vector<std::pair<int, std::string>> changes;
    std::string last = bird->file();
    // 0.2 s per picture is 12 frames, so changes fall on multiples of 12. The sprite starts with
    // the first picture, which gives no change at the start, and the next one after 72 would come
    // at 84, past the 80 frames stepped.
    for (int i = 1; i <= 80; ++i) {
        frames(1);
        if (bird->file() != last)
            changes.emplace_back(i, last = bird->file());
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {12, "Bird-2.png"}, {24, "Bird-3.png"}, {36, "Bird-1.png"},
        {48, "Bird-2.png"}, {60, "Bird-3.png"}, {72, "Bird-1.png"}};
    EXPECT_EQ(changes, expected);
}

}  // namespace
