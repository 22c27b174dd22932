/*
 * Queues touches and keys as a host would, runs frames to deliver them and checks who heard what.
 * Most tests hang recording listeners or a menu button on a layer and compare the log of calls, or
 * a click count, with the expected order. A listener's answer to the start of a touch decides
 * whether it hears the rest, and a swallowing listener also hides the touch from those asked after
 * it. Events wait in a queue until a frame runs, so whether a frame comes before or after input is
 * switched off, or the loop is stopped, matters throughout.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/run/input.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Key;
using stage::TouchPhase;
using stage::Vec2;
using test_support::StageTest;

class InputTest : public StageTest {
  protected:
    // A listener that records under a name and claims when asked to.
    stage::Input::ListenerId listen(stage::Node* owner, const std::string& name, bool claim,
                                    bool swallow = false) {
        // The handlers copy the name and the claim, as they are called long after this function
        // has returned; the log they write to belongs to the fixture.
        stage::TouchListener l;
        l.swallow = swallow;
        l.on_began = [this, name, claim](const stage::Touch&) {
            log.push_back(name + " began");
            // This answer is the claim: false means no move or end of this touch will come to this
            // listener.
            return claim;
        };
        l.on_moved = [this, name](const stage::Touch&) { log.push_back(name + " moved"); };
        l.on_ended = [this, name](const stage::Touch&) { log.push_back(name + " ended"); };
        return st().input().add_touch_listener(owner, l);
    }

    // A menu with one item over the given rectangle (the item has no picture, so its size is
    // set by hand).
    stage::MenuItem* add_button(stage::Node* parent, stage::Rect r, int* clicks, int z = 0) {
        // The counter is borrowed from the test and must live as long as the item can be clicked.
        auto item = stage::MenuItem::create("", "", [clicks](stage::MenuItem*) { ++*clicks; });
        item->set_content_size(r.size);
        // Taken before the move below, which leaves item empty. The menu owns the item, so the
        // pointer holds while the menu is in the tree.
        stage::MenuItem* raw = item.get();
        auto menu = stage::Menu::create(std::move(item));
        // The item lies around the menu's position, so the menu goes to the middle of the
        // rectangle: {100, 100, 50, 50} puts it at 125, 125 and covers 100 to 150 on both axes.
        menu->set_position(r.center());
        parent->add_child(std::move(menu), z);
        return raw;
    }

    std::vector<std::string> log;
};

TEST_F(InputTest, ListenersAreAskedTopmostFirstInDrawingOrder) {
    stage::Layer* layer = run_layer();
    stage::Node* low = layer->add_child(stage::Node::create(), 0);
    stage::Node* high = layer->add_child(stage::Node::create(), 5);
    stage::Node* tie = layer->add_child(stage::Node::create(), 0);
    // The listeners are added in a different order from the one expected, so the order must come
    // from the nodes: z 5 first, then of the two at z 0 the later child, drawn on top, and the
    // parent last. Nobody claims, so everyone is asked and no end is logged.
    listen(low, "low", false);
    listen(high, "high", false);
    listen(tie, "tie", false);
    listen(layer, "layer", false);
    // A node's listeners are asked in the order they were added.
    listen(high, "high again", false);
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "high again began", "tie began",
                                             "low began", "layer began"}));
}

TEST_F(InputTest, ClaimingListenersGetMoveAndEndAndOnlySwallowersHideTheTouch) {
    stage::Layer* layer = run_layer();
    stage::Node* top = layer->add_child(stage::Node::create(), 2);
    stage::Node* middle = layer->add_child(stage::Node::create(), 1);
    listen(top, "top", true);
    // "top" claims but does not swallow, so the touch goes on to "middle", which swallows it.
    // "layer" would claim too but is not asked.
    listen(middle, "middle", true, true);
    listen(layer, "layer", true);
    touch(TouchPhase::began, {1, 1});
    touch(TouchPhase::moved, {2, 2});
    touch(TouchPhase::ended, {2, 2});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "top moved",
                                             "middle moved", "top ended", "middle ended"}));
}

TEST_F(InputTest, AClaimedTouchKeepsItsClaimAcrossAnInputOffPeriod) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    touch(TouchPhase::began, {1, 1});
    frames(1);
    st().input().set_enabled(false);
    touch(TouchPhase::moved, {3, 3});
    touch(TouchPhase::began, {5, 5}, 1);
    // This frame runs while input is off, so neither event can wait in the queue until it is on
    // again. The move is lost and finger 1 is not taken, but finger 0 keeps its listener.
    frames(1);
    st().input().set_enabled(true);
    touch(TouchPhase::ended, {4, 4});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

// Listeners take one touch at a time: a second finger is ignored, its moves and end too, until
// the first one ends; then the next finger is taken.
TEST_F(InputTest, TheSceneFollowsOneFingerAtATime) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    int clicks = 0;
    // The button lies above the layer and under the second finger, so it would count a click if
    // that finger were let in.
    add_button(layer, {100, 100, 50, 50}, &clicks, 1);
    touch(TouchPhase::began, {10, 10}, 1);
    touch(TouchPhase::began, {120, 120}, 2);
    frames(1);
    touch(TouchPhase::moved, {130, 130}, 2);
    touch(TouchPhase::ended, {130, 130}, 2);
    touch(TouchPhase::moved, {20, 20}, 1);
    frames(1);
    touch(TouchPhase::ended, {20, 20}, 1);
    // The first finger's end and the third one's start arrive in the same frame: the place must be
    // free as soon as the end is handled, not at the next frame.
    touch(TouchPhase::began, {120, 120}, 3);
    touch(TouchPhase::ended, {120, 120}, 3);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer moved", "layer ended"}));
    EXPECT_EQ(clicks, 1) << "the third finger, down after the first one's end";
}

// A finger that lifts while input is off frees the screen for the next finger.
TEST_F(InputTest, AFingerLiftedWhileInputIsOffLetsTheNextOneIn) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    touch(TouchPhase::began, {10, 10}, 2);
    frames(1);
    st().input().set_enabled(false);
    touch(TouchPhase::ended, {10, 10}, 2);
    frames(1);
    st().input().set_enabled(true);
    tap({30, 30});
    // The lifted finger's end is not passed on to the listener, so the log has two starts and one
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer began", "layer ended"}));
}

// A host's touch that is not a point never begins or moves a touch, and the next one does.
TEST_F(InputTest, ATouchThatIsNotAPointIsDroppedAndSaidOnce) {
    test_assets::LogCapture captured;
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad point is tried as a start, a move and an end: twelve events in all, for one
    // message. Either coordinate alone is enough to refuse the point.
    for (const Vec2 bad : {Vec2{nan, 10}, Vec2{10, nan}, Vec2{inf, 10}, Vec2{10, -inf}}) {
        st().input().queue_touch(TouchPhase::began, 0, bad);
        st().input().queue_touch(TouchPhase::moved, 0, bad);
        st().input().queue_touch(TouchPhase::ended, 0, bad);
    }
    frames(1);
    EXPECT_EQ(captured.count("not a point"), 1);
    EXPECT_TRUE(log.empty());
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

// An end or cancel that is not a point still lets the finger go, where it last was: the same
// finger's next tap is taken.
TEST_F(InputTest, AnEndThatIsNotAPointEndsTheTouchAtItsLastPoint) {
    for (const TouchPhase end : {TouchPhase::ended, TouchPhase::cancelled}) {
        stage::Layer* layer = run_layer();
        std::vector<Vec2> ends;
        stage::TouchListener l;
        l.on_began = [](const stage::Touch&) { return true; };
        // Both ways of ending go to one handler, so the same checks serve both rounds of the loop.
        l.on_ended = l.on_cancelled = [&](const stage::Touch& t) { ends.push_back(t.location); };
        st().input().add_touch_listener(layer, l);
        touch(TouchPhase::began, {10, 10}, 4);
        touch(TouchPhase::moved, {40, 50}, 4);
        // Only x is bad, yet the whole point is set aside: the end is expected at 40, 50 and not
        // at 40, 3.
        st().input().queue_touch(end, 4, {std::nanf(""), 3});
        frames(1);
        // ASSERT and not EXPECT, because the next lines index the list.
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FLOAT_EQ(ends[0].x, 40);
        EXPECT_FLOAT_EQ(ends[0].y, 50);
        touch(TouchPhase::began, {60, 70}, 4);
        touch(TouchPhase::ended, {60, 70}, 4);
        frames(1);
        ASSERT_EQ(ends.size(), 2u) << "the finger was never released";
        EXPECT_FLOAT_EQ(ends[1].x, 60);
    }
}

// Host threads queue while the frames deliver: every event arrives once, in its thread's order.
TEST_F(InputTest, EventsQueuedFromOtherThreadsArriveWhole) {
    stage::Layer* layer = run_layer();
    constexpr int kThreads = 3, kTaps = 40;
    // One list per finger id. The listener runs inside the frames, on the test's own thread, so
    // the lists need no lock.
    std::vector<std::vector<float>> seen(kThreads);
    stage::TouchListener l;
    l.on_began = [](const stage::Touch&) { return true; };
    l.on_ended = [&](const stage::Touch& t) { seen[t.id].push_back(t.location.x); };
    st().input().add_touch_listener(layer, l);
    std::atomic<int> done{0};
    // One finger down at a time: the scene follows one finger, so each thread waits its turn.
    std::mutex turn;
    std::vector<std::thread> hosts;
    for (int id = 0; id < kThreads; ++id) {
        // id is copied because the loop goes on changing it; the rest is shared by reference and
        // outlives the threads, which are joined below.
        hosts.emplace_back([&, id] {
            for (int i = 0; i < kTaps; ++i) {
                const std::lock_guard<std::mutex> lock(turn);
                st().input().queue_touch(TouchPhase::began, id, {static_cast<float>(i), 10});
                st().input().queue_touch(TouchPhase::ended, id, {static_cast<float>(i), 10});
                // Holds the turn until the queue is empty, so the next thread's finger starts
                // after this one's end has been taken out.
                while (st().input().queued() > 0)
                    std::this_thread::yield();
            }
            ++done;
        });
    }
    // Frames must go on until all the threads are done: they wait for the queue to empty, and only
    // a frame empties it.
    while (done < kThreads)
        frames(1);
    for (std::thread& host : hosts)
        host.join();
    for (int id = 0; id < kThreads; ++id) {
        ASSERT_EQ(seen[id].size(), static_cast<size_t>(kTaps)) << id;
        // Tap i was sent at x = i, so the values show order as well as number: a lost, doubled or
        // swapped tap breaks the match.
        for (int i = 0; i < kTaps; ++i)
            EXPECT_FLOAT_EQ(seen[id][i], i) << id;
    }
}

// A layer's touch cut short by the system ends as a release: the screen lets go.
TEST_F(InputTest, ALayerHearsACancelledTouchAsItsEnd) {
    // Uses the layer's own touch hooks in place of a listener, and has no hook for a cancel, so
    // both kinds of ending must come through on_touch_ended.
    struct Releasing : stage::Layer {
        bool on_touch_began(const stage::Touch&) override { return true; }
        void on_touch_ended(const stage::Touch&) override { ++ends; }
        int ends = 0;
    };
    auto scene = stage::Scene::create();
    auto* layer = scene->add_child(std::make_unique<Releasing>());
    layer->set_touch_enabled(true);
    st().run_with_scene(std::move(scene));
    frames(1);
    touch(TouchPhase::began, {10, 10});
    frames(1);
    // Stopping the loop cancels the touch at once: the count is checked with no frame in between.
    // The second half sends a cancel from the host, which does wait for a frame.
    st().stop_animation();
    EXPECT_EQ(layer->ends, 1);
    st().start_animation();
    touch(TouchPhase::began, {10, 10}, 1);
    touch(TouchPhase::cancelled, {10, 10}, 1);
    frames(1);
    EXPECT_EQ(layer->ends, 2);
}

TEST_F(InputTest, APausedGameTakesNoEventsAndItsTouchInProgressIsCancelled) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    int clicks = 0;
    stage::MenuItem* button = add_button(layer, {100, 100, 50, 50}, &clicks, 1);
    touch(TouchPhase::began, {120, 120});
    frames(1);
    ASSERT_TRUE(button->selected());
    st().stop_animation();
    EXPECT_FALSE(button->selected()) << "the menu hears the cancel";
    // These events are turned away as they come in, and the queue is still empty afterwards. Were
    // they kept, 2000 old touches would play out when the game resumes.
    for (int i = 0; i < 1000; ++i) {
        touch(TouchPhase::began, {10, 10});
        touch(TouchPhase::ended, {120, 120});
    }
    st().input().queue_key(Key::back, false);
    EXPECT_EQ(st().input().queued(), 0);
    st().start_animation();
    // The finger lifts over the button after the game is back, but the stop has already ended its
    // touch, so nothing may click.
    touch(TouchPhase::ended, {120, 120});
    frames(2);
    EXPECT_EQ(clicks, 0) << "the cancelled touch has no end";
    EXPECT_TRUE(log.empty());
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(InputTest, AFloodOfEventsIsCutAtTheQueueBoundAndSaidOnce) {
    test_assets::LogCapture captured;
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    // Moves without a start belong to no touch, so they fill the queue without adding to the log.
    // Ten times the bound is sent and the rest is dropped under a single message.
    for (int i = 0; i < 10 * stage::Input::kMaxQueued; ++i)
        touch(TouchPhase::moved, {10, 10});
    EXPECT_EQ(st().input().queued(), stage::Input::kMaxQueued);
    EXPECT_EQ(captured.count("dropping"), 1);
    frames(1);
    EXPECT_EQ(st().input().queued(), 0);
    // Once a frame has emptied the queue, new events are taken again.
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(InputTest, MenuFiresOnTouchEndOverItsItemAndSwallowsTheTouch) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    int clicks = 0;
    // The same z as the default is enough: the menu is the layer's child, so it is asked before
    // the layer.
    add_button(layer, {100, 100, 50, 50}, &clicks);

    touch(TouchPhase::began, {120, 120});
    frames(1);
    EXPECT_EQ(clicks, 0) << "a menu fires on the end of the touch";
    // The item covers 100 to 150 on both axes, so this is its far corner.
    touch(TouchPhase::ended, {150, 150});  // on the edge: still inside
    frames(1);
    EXPECT_EQ(clicks, 1);

    touch(TouchPhase::began, {120, 120});
    touch(TouchPhase::ended, {300, 300});
    frames(1);
    EXPECT_EQ(clicks, 1) << "a touch that ends off the item does not fire it";
    EXPECT_TRUE(log.empty()) << "the layer beneath never sees a touch the menu took";

    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(InputTest, ItemsUnderZeroScaleInvisibleOrDisabledCannotBeHit) {
    stage::Layer* layer = run_layer();
    int clicks = 0;
    stage::Node* holder = layer->add_child(stage::Layer::create());
    stage::MenuItem* item = add_button(holder, {100, 100, 50, 50}, &clicks);

    holder->set_scale(0);
    // One tap at the middle of the 768 x 1024 design area and one at the item's usual place: at
    // zero scale neither may hit.
    tap({384, 512});
    tap({125, 125});
    EXPECT_EQ(clicks, 0);

    // Each state is undone before the next is tried, so that every miss has one cause.
    holder->set_scale(1);
    item->set_visible(false);
    tap({125, 125});
    EXPECT_EQ(clicks, 0);

    item->set_visible(true);
    // The cast holds because add_button puts the item straight into a Menu.
    static_cast<stage::Menu*>(item->parent())->set_enabled(false);
    tap({125, 125});
    EXPECT_EQ(clicks, 0);

    static_cast<stage::Menu*>(item->parent())->set_enabled(true);
    // With everything restored the same tap must click, which shows that the earlier misses came
    // from the states and not from the position.
    tap({125, 125});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, InputOffDropsTouchesMenusAndKeys) {
    stage::Layer* layer = run_layer();
    listen(layer, "layer", true);
    int clicks = 0;
    add_button(layer, {0, 0, 50, 50}, &clicks);
    int backs = 0;
    stage::KeyListener keys;
    // Adds one for the back key and nothing for another key.
    keys.on_released = [&](Key k) { backs += k == Key::back; };
    st().input().add_key_listener(layer, keys);

    st().input().set_enabled(false);
    // One tap falls on the button and one beside it, so both the menu and the layer's listener get
    // their chance to react.
    tap({25, 25});
    tap({300, 300});
    st().input().queue_key(Key::back, true);
    st().input().queue_key(Key::back, false);
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backs, 0);
    EXPECT_TRUE(log.empty());

    st().input().set_enabled(true);
    st().input().queue_key(Key::back, true);
    st().input().queue_key(Key::back, false);
    frames(1);
    EXPECT_EQ(backs, 1) << "the back key acts on release only";
}

TEST_F(InputTest, EveryKeyListenerOfTheRunningSceneHearsTheBackKey) {
    stage::Layer* layer = run_layer();
    // A high z puts the popup on top, so it hears the key first. A key listener returns nothing
    // and cannot keep the key from the screen below.
    stage::Node* popup = layer->add_child(stage::Layer::create(), 100);
    std::vector<std::string> heard;
    for (auto [node, name] :
         {std::pair<stage::Node*, const char*>{layer, "screen"}, {popup, "popup"}}) {
        stage::KeyListener l;
        // The name is copied into the handler, which runs after the loop has ended.
        l.on_released = [&heard, name = std::string(name)](Key) { heard.push_back(name); };
        st().input().add_key_listener(node, l);
    }
    st().input().queue_key(Key::back, false);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(InputTest, ExactFitConvertsWindowPixelsOnEachAxisOnItsOwn) {
    use_window({1080, 1920});
    stage::Layer* layer = run_layer();
    Vec2 seen;
    stage::TouchListener l;
    l.on_began = [&](const stage::Touch& t) {
        seen = t.location;
        return false;
    };
    st().input().add_touch_listener(layer, l);
    // 540 of 1080 is half the width, giving 384 of 768. Window y runs down and the design's runs
    // up: 480 of 1920 is a quarter from the top, so y is three quarters of 1024, or 768.
    st().input().queue_touch(TouchPhase::began, 0, {540, 480});
    frames(1);
    EXPECT_FLOAT_EQ(seen.x, 384);
    EXPECT_FLOAT_EQ(seen.y, 768);
    // The stage reports its design size here, not the 1080 x 1920 of the window.
    EXPECT_EQ(st().window_size(), (stage::Size{768, 1024}));
}

// A window of no area (a host's first size during a resize) keeps the last good view: a touch
// then still lands where it did, not at NaN.
TEST_F(InputTest, AWindowOfNoAreaKeepsTheLastGoodView) {
    use_window({1080, 1920});
    // A zero on either axis or both, a negative and a NaN: each must leave the 1080 x 1920 view in
    // place, so the same point still converts to 384, 768.
    for (const stage::Size bad : {stage::Size{0, 1920}, stage::Size{1080, 0}, stage::Size{0, 0},
                                  stage::Size{-5, 1920}, stage::Size{std::nanf(""), 1920}}) {
        st().view()->set_frame_size(bad);
        const Vec2 p = st().view()->to_design({540, 480});
        EXPECT_FLOAT_EQ(p.x, 384) << bad.width << " x " << bad.height;
        EXPECT_FLOAT_EQ(p.y, 768) << bad.width << " x " << bad.height;
    }
    // A view made without area has no earlier size to fall back on, yet it must still start with a
    // usable one.
    stage::View made("made", {0, 0});
    EXPECT_TRUE(stage::has_area(made.frame_size()));
}

}  // namespace
