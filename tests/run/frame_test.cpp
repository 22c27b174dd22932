/*
 * Drives the stage frame by frame through its fixture and checks what one frame does and in which
 * order: animation before scheduled callbacks, scene replacement at the start of the next frame,
 * settings written after the frame. The tests mostly put a layer on the stage, schedule callbacks
 * on it, run a number of frames and look at what the callbacks recorded. A helper frame lasts a
 * sixtieth of a second, and the frame counts in the tests are worked out from that. Raw scene and
 * layer pointers are borrowed from the stage, so they hold only while their scene lives.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "stage/actions/actions.h"
#include "stage/scene/node.h"
#include "stage/store/settings.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using test_support::StageTest;

class FrameTest : public StageTest {};

// A layer that records its own destruction.
struct Watched : stage::Layer {
    // The flag belongs to the test and is written from the destructor, so it has to outlive the
    // layer.
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }
    bool* destroyed_;
};

// The scene owns the layer; *out is a borrowed pointer, filled in as soon as the scene is built
// and not when it starts to run.
std::unique_ptr<stage::Scene> scene_with(std::unique_ptr<stage::Layer> layer, stage::Layer** out) {
    auto scene = stage::Scene::create();
    *out = scene->add_child(std::move(layer));
    return scene;
}

TEST_F(FrameTest, PerFrameCallbacksSeeTheFramesAnimationAlreadyApplied) {
    stage::Layer* layer = run_layer();
    stage::Node* node = layer->add_child(stage::Node::create());
    // 60 units in one second is one unit a frame, so the callback should read 1, 2, 3. If
    // callbacks ran before the actions it would read 0, 1, 2.
    node->run_action(stage::move_to(1.0f, {60, 0}));
    std::vector<float> seen;
    layer->schedule("watch", [&](float) { seen.push_back(node->position().x); });
    frames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    EXPECT_FLOAT_EQ(seen[2], 3.0f);
}

// A host that computes the frame time from a wall clock set back or forward, or a broken one,
// hands the stage any number: each frame steps a finite time within [0, 0.25] s, and what was
// refused or capped is said once.
TEST_F(FrameTest, AFrameStepsAFiniteTimeOfAtMostAQuarterSecond) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        float steps;
    };
    const Case cases[] = {{-1, 0},       {-3600, 0},    {std::nan(""), 0}, {-kInf, 0},
                          {kInf, 0.25f}, {1e30, 0.25f}, {0.25, 0.25f},     {0.1, 0.1f}};
    // One capture spans all the cases, so the counts at the end also show that a message is not
    // repeated for each bad number.
    test_assets::LogCapture captured;
    for (const Case& c : cases) {
        // A new layer for each case starts its actions and timer from zero, whatever the last case
        // did to them.
        stage::Layer* layer = run_layer();
        stage::Node* moving = layer->add_child(stage::Node::create());
        moving->run_action(stage::move_to(1.0f, {100, 0}));
        stage::Node* looping = layer->add_child(stage::Node::create());
        // The loop has to find its place in a cycle of one second, where a step that is not finite
        // would show up as a position that is not finite.
        looping->run_action(stage::repeat_forever(
            stage::sequence(stage::move_to(0.5f, {10, 0}), stage::move_to(0.5f, {0, 0}))));
        bool fired = false;
        layer->schedule_once("lock", 0.2f, [&fired](float) { fired = true; });
        st().frame(c.seconds);
        EXPECT_NEAR(moving->position().x, 100 * c.steps, 1e-3) << c.seconds;
        EXPECT_TRUE(std::isfinite(looping->position().x)) << c.seconds;
        // A step of 0.25 s passes the timer's 0.2 s within the frame itself; steps of 0 and 0.1 s
        // leave it waiting.
        EXPECT_EQ(fired, c.steps >= 0.2f) << c.seconds;
        // 13 frames are about 0.217 s, just over the timer's delay, so it fires even when the odd
        // frame counted for nothing.
        frames(13);
        EXPECT_TRUE(fired) << "a timer of 0.2 s waits 0.2 s after a frame of " << c.seconds;
    }
    EXPECT_EQ(captured.count("refused"), 1);
    EXPECT_EQ(captured.count("capped"), 1);
}

TEST_F(FrameTest, ReplaceTakesEffectAtTheStartOfTheNextFrame) {
    bool old_destroyed = false;
    stage::Layer* old_layer = nullptr;
    st().run_with_scene(scene_with(std::make_unique<Watched>(&old_destroyed), &old_layer));
    frames(1);
    stage::Scene* first = st().running_scene();

    bool old_timer_fired = false;
    old_layer->schedule_once("late", 0.1f, [&](float) { old_timer_fired = true; });
    stage::Layer* new_layer = nullptr;
    // With no delay this runs in the next frame. That frame only notes the replacement, and the
    // frame after it makes the swap, hence the two separate frames below.
    old_layer->schedule_once("go", 0.0f, [&](float) {
        st().replace_scene(scene_with(stage::Layer::create(), &new_layer));
        // The scene asking for its own replacement is still whole until the frame ends.
        EXPECT_EQ(st().running_scene(), first);
        EXPECT_FALSE(old_destroyed);
        // Touches the old layer after the request: a stage that destroyed the scene at once would
        // be writing to freed memory here.
        old_layer->set_position(1, 1);
    });
    frames(1);
    EXPECT_EQ(st().running_scene(), first);
    frames(1);
    EXPECT_TRUE(old_destroyed);
    EXPECT_NE(st().running_scene(), first);
    EXPECT_TRUE(new_layer->is_running());
    // 10 frames are about 0.167 s, past the 0.1 s of the "late" timer, which was still waiting
    // when its scene was destroyed.
    frames(10);
    EXPECT_FALSE(old_timer_fired);
}

TEST_F(FrameTest, FirstReplacementOfAFrameWins) {
    run_layer();
    stage::Layer* a = nullptr;
    stage::Layer* b = nullptr;
    st().replace_scene(scene_with(stage::Layer::create(), &a));
    st().replace_scene(scene_with(stage::Layer::create(), &b));
    frames(1);
    // Only a is followed from here: the scene holding b was turned down, so b must not be used.
    EXPECT_TRUE(a->is_running());
    EXPECT_EQ(st().running_scene(), a->parent());
}

// A factory is called only when nothing is on its way: a second request in the frame builds
// nothing, and the next frame's request builds again.
TEST_F(FrameTest, AReplacementFromAFactoryIsBuiltOnlyWhenNoneIsOnItsWay) {
    run_layer();
    int built = 0;
    stage::Layer* made = nullptr;
    const auto make = [&] {
        ++built;
        return scene_with(stage::Layer::create(), &made);
    };
    st().replace_scene(make);
    st().replace_scene(make);
    // Checked before any frame has run: the factory is called inside replace_scene, not when the
    // swap is made.
    EXPECT_EQ(built, 1);
    frames(1);
    EXPECT_EQ(st().running_scene(), made->parent());
    st().replace_scene(make);
    EXPECT_EQ(built, 2);
}

TEST_F(FrameTest, StoppedFrameLoopRunsNothingUntilRestarted) {
    stage::Layer* layer = run_layer();
    int ticks = 0;
    layer->schedule("tick", [&](float) { ++ticks; });
    // The helper goes on asking for frames while the loop is stopped, so the count shows that the
    // stage turned them away.
    const auto count = st().frame_count();
    st().stop_animation();
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(st().frame_count(), count);
    st().start_animation();
    frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameTest, AnInputLockEndsWithTheSceneThatTookIt) {
    stage::Layer* first = run_layer();
    // The lock and its release timer, as a screen takes them; a second lock stays in place.
    auto lock = [this](stage::Layer* layer) {
        st().input().set_enabled(false);
        layer->schedule_once("release", 0.8f, [this](float) { st().input().set_enabled(true); });
    };
    lock(first);
    frames(10);
    EXPECT_FALSE(st().input().enabled()) << "the lock holds while its scene runs";
    stage::Layer* second = nullptr;
    // Takes the lock again in the very callback that leaves, so its release timer goes down with
    // the first scene and the stage itself has to turn input back on.
    first->schedule_once("leave", 0, [&](float) {
        lock(first);
        st().replace_scene(scene_with(stage::Layer::create(), &second));
    });
    frames(2);
    EXPECT_TRUE(st().input().enabled());
    EXPECT_EQ(st().running_scene(), second->parent());
    lock(second);
    // 0.8 s is 48 frames: after 47 the lock holds, and the next one releases it. A timer surviving
    // from the first scene's first lock, set 12 frames earlier, would have released it after 36.
    frames(47);
    EXPECT_FALSE(st().input().enabled());
    frames(1);
    EXPECT_TRUE(st().input().enabled());
}

TEST_F(FrameTest, WritesOfAFrameReachTheDiskInOneFlushAfterIt) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/frame_test.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    st().set_settings(stage::Settings::open(std::string(folder) + "/settings.xml"));
    stage::Settings& store = st().settings();
    stage::Layer* layer = run_layer();
    // Starts at -1 so that a callback that never ran is not taken for one that saw no writes.
    int writes_inside = -1;
    layer->schedule_once("write", 0, [&](float) {
        for (const char* key : {"hair", "dress", "shoes"}) {
            store.set_bool(key, true);
            store.flush();
        }
        writes_inside = store.disk_writes();
    });
    frames(1);
    // The write happens in the background, so the count and the file can be read only after this
    // wait.
    store.wait_for_background_writes();
    EXPECT_EQ(writes_inside, 0);
    EXPECT_EQ(store.disk_writes(), 1);
    EXPECT_TRUE(stage::Settings::open(store.path())->get_bool("shoes"));
    // The stage lets go of the file before its folder is removed.
    st().set_settings(stage::Settings::in_memory());
    std::filesystem::remove_all(folder);
}

// The host may report a reward from its own thread before and while the game opens its store:
// the store stays one object, and what the reward wrote is kept over the file and written.
TEST_F(FrameTest, ARewardWhileTheStoreIsOpenedIsKeptAndWritten) {
    char folder[] = "/tmp/frame_test.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/settings.xml";
    {
        // No flush is called: the test counts on the values being in the file once this object
        // goes out of scope.
        auto earlier = stage::Settings::open(path);
        earlier->set_bool("hair", true);
        earlier->set_bool("dress", false);
    }
    stage::Settings& store = st().settings();
    std::atomic<bool> written{false};
    std::thread reward([&] {
        // The file says false for "dress", so finding true at the end proves that the reward's
        // value won over the loaded one; "hair" can only have come from the file.
        store.set_bool("dress", true);
        written = true;
        for (int i = 0; i < 2000; ++i)
            store.set_bool("shoes", store.get_bool("hair"));
        store.flush_now();
    });
    // Opening starts only after "dress" is set, while the thread's 2000 reads and writes may still
    // be running, so that the two overlap.
    while (!written)
        std::this_thread::yield();
    st().set_settings(stage::Settings::open(path));
    reward.join();
    EXPECT_EQ(&st().settings(), &store);
    EXPECT_TRUE(store.get_bool("hair"));
    EXPECT_TRUE(store.get_bool("dress"));
    store.wait_for_background_writes();
    const auto reopened = stage::Settings::open(path);
    EXPECT_TRUE(reopened->get_bool("dress"));
    EXPECT_TRUE(reopened->get_bool("hair"));
    st().set_settings(stage::Settings::in_memory());
    std::filesystem::remove_all(folder);
}

TEST_F(FrameTest, SceneObserverSeesEverySceneThatBecomesRunning) {
    std::vector<stage::Scene*> seen;
    st().set_scene_observer([&](stage::Scene& s) { seen.push_back(&s); });
    run_layer();
    run_layer();
    // The first scene may be gone by now; its pointer is counted but not followed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], st().running_scene());
}

}  // namespace
