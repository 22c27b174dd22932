/*
 * Checks when node timers fire, counted in frames of 1/60 s. Tests schedule callbacks on a node,
 * advance the stage by a set number of frames and compare what was recorded. Timers belong to
 * their node, are told apart by a name or a member function, and wait while the node is outside
 * the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/scene/node.h"
#include "tests/support/stage_fixture.h"

namespace {

using test_support::StageTest;

class SchedulerTest : public StageTest {};

struct DelayCase {
    float delay;
    int frame;  // the frame after scheduling at which the timer fires
};

TEST_F(SchedulerTest, OneShotFiresOnTheFirstFrameItsDelayHasElapsed) {
    constexpr DelayCase cases[] = {{0.0f, 1},  {0.1f, 6},   {0.5f, 30},  {0.7f, 42},
                                   {1.0f, 60}, {5.0f, 300}, {10.0f, 600}};
    for (const DelayCase& c : cases) {
        stage::Layer* layer = run_layer();
        int fired_at = -1;
        const auto start = st().frame_count();
        layer->schedule_once(
            "t", c.delay, [&](float) { fired_at = static_cast<int>(st().frame_count() - start); });
        // Two frames more than needed: a timer that fired again would overwrite fired_at and fail
        // the check.
        frames(c.frame + 2);
        EXPECT_EQ(fired_at, c.frame) << "delay " << c.delay;
    }
}

TEST_F(SchedulerTest, SchedulingAPendingOneShotAgainKeepsItsCountdown) {
    stage::Layer* layer = run_layer();
    int calls = 0;
    const auto start = st().frame_count();
    std::uint64_t fired = 0;
    auto callback = [&](float) {
        ++calls;
        fired = st().frame_count() - start;
    };
    layer->schedule_once("steam", 1.0f, callback);
    frames(30);
    // Scheduled again at frame 30 of 75. A restarted countdown would end at frame 90, after the
    // test, and leave calls at 0; the kept one ends at 60.
    layer->schedule_once("steam", 1.0f, callback);
    frames(45);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fired, 60u);
}

TEST_F(SchedulerTest, PerFrameTimersRunInSchedulingOrderUntilUnscheduled) {
    stage::Layer* layer = run_layer();
    std::vector<std::string> seen;
    layer->schedule("b", [&](float) { seen.push_back("b"); });
    // The second a is the fourth entry, so a takes itself off from inside its own callback during
    // frame 2, and frame 3 adds b alone.
    layer->schedule("a", [&](float) {
        seen.push_back("a");
        if (seen.size() >= 4)
            layer->unschedule("a");
    });
    frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "b", "a", "b"}));
}

TEST_F(SchedulerTest, TimersEndWithTheirNodeAndWaitWhileItIsNotRunning) {
    stage::Layer* layer = run_layer();
    stage::Node* child = layer->add_child(stage::Node::create());
    bool fired = false;
    child->schedule_once("t", 0.1f, [&](float) { fired = true; });
    layer->remove_child(child);
    frames(20);
    EXPECT_FALSE(fired);

    auto detached = stage::Node::create();
    bool detached_fired = false;
    detached->schedule_once("t", 0.0f, [&](float) { detached_fired = true; });
    frames(5);
    EXPECT_FALSE(detached_fired) << "a node outside the running scene must wait";
    layer->add_child(std::move(detached));
    frames(1);
    EXPECT_TRUE(detached_fired);
}

TEST_F(SchedulerTest, MemberCallbacksAreKeyedByTargetAndCallback) {
    struct Counter : stage::Node {
        int a = 0, b = 0;
        void tick_a(float) { ++a; }
        void tick_b(float) { ++b; }
    };
    stage::Layer* layer = run_layer();
    auto* counter = layer->add_child(std::make_unique<Counter>());
    counter->schedule_once(&Counter::tick_a, 0.5f);
    // Same target and callback as the line above, so it adds no second timer and a ends at 1;
    // tick_b has a key of its own and can be taken off alone.
    counter->schedule_once(&Counter::tick_a, 0.5f);
    counter->schedule_once(&Counter::tick_b, 0.5f);
    EXPECT_TRUE(counter->is_scheduled(&Counter::tick_a));
    counter->unschedule(&Counter::tick_b);
    frames(31);
    EXPECT_EQ(counter->a, 1);
    EXPECT_EQ(counter->b, 0);
}

}  // namespace
