#include "tests/support/monkey.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "bridge/reward_callback.h"
#include "platform/headless/scripted_game.h"
#include "scaffold/design_size.h"
#include "stage/assets/texture.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/support/game_screens.h"
#include "tests/support/scene_reader.h"

namespace test_support {
namespace {

// The longest input lock any screen takes is 1.0 s.
constexpr int kLongestLockFrames = 60;

// Fractions a host may report for its banner, good and bad.
const float kBanners[] = {1.0f,
                          0.9f,
                          0.85f,
                          0.5f,
                          0.0f,
                          -1.0f,
                          5.0f,
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()};

// Taps may land a little off the screen, as a finger at its edge does.
constexpr float kMargin = 60;

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string point_text(stage::Vec2 p) {
    return number(p.x) + " " + number(p.y);
}

double milliseconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The wall clock and this thread's processor time.
struct FrameClock {
    double wall_ms;
    double cpu_ms;

    static FrameClock now() {
        timespec wall{};
        timespec cpu{};
        clock_gettime(CLOCK_MONOTONIC, &wall);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {milliseconds(wall), milliseconds(cpu)};
    }
};

// Android numbers the fingers on the screen; the monkey's are 1 to 3 (0 is a script's one
// finger).
constexpr int kFingers = 3;

}  // namespace

HostThread::HostThread() : thread_(&HostThread::work, this) {}

HostThread::~HostThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HostThread::reward() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++asked_;
    }
    wake_.notify_all();
}

void HostThread::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return asked_ == 0 && !busy_; });
}

// Reports what was asked for, also what is still asked for when told to stop.
void HostThread::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || asked_ > 0; });
        if (asked_ == 0)
            return;
        --asked_;
        busy_ = true;
        lock.unlock();
        on_rewarded_video_completed();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

Monkey::Monkey(GameHarness& game, std::uint64_t seed, std::set<std::string>& granted,
               double frame_budget_ms)
    : game_(game),
      random_(seed),
      granted_(granted),
      frame_budget_ms_(frame_budget_ms),
      screens_(game_screens()) {
    for (const UnlockCategory* entry : kUnlockTable) {
        if (entry->flag)
            categories_.push_back(entry);
    }
}

Monkey::~Monkey() {
    host_.wait();
}

bool Monkey::run(int count) {
    check_unlocks();
    for (int i = 0; i < count && failure_.empty(); ++i) {
        ++events_;
        one_event();
    }
    host_.wait();
    if (failure_.empty())
        check_unlocks();
    return failure_.empty();
}

void Monkey::one_event() {
    struct Kind {
        int weight;
        void (Monkey::*act)();
    };
    static constexpr Kind kKinds[] = {{25, &Monkey::tap_anywhere}, {25, &Monkey::tap_what_is_shown},
                                      {8, &Monkey::two_fingers},   {10, &Monkey::drag},
                                      {6, &Monkey::back},          {3, &Monkey::background},
                                      {3, &Monkey::banner},        {5, &Monkey::reward},
                                      {15, &Monkey::wait}};
    int total = 0;
    for (const Kind& k : kKinds)
        total += k.weight;
    int pick = between(0, total - 1);
    for (const Kind& k : kKinds) {
        if (pick < k.weight) {
            (this->*k.act)();
            return;
        }
        pick -= k.weight;
    }
}

void Monkey::tap_anywhere() {
    const stage::Vec2 p = point_anywhere();
    const int finger = any_finger();
    touch(stage::TouchPhase::began, p, finger);
    run_frames(between(1, 3));
    touch(stage::TouchPhase::ended, p, finger);
    run_frames(1);
}

// A tap inside a picture, label or effect the screen shows, so that buttons are found.
void Monkey::tap_what_is_shown() {
    std::vector<stage::Rect> shown;
    for (const scene_reader::NodeLine& node : scene_reader::nodes(game_)) {
        const bool content = node.kind != "scene" && node.kind != "layer" && node.kind != "menu";
        if (content && node.visible && node.box.size.width > 0 &&
            !scene_reader::off_screen(node.box))
            shown.push_back(node.box);
    }
    if (shown.empty()) {
        tap_anywhere();
        return;
    }
    const stage::Rect box =
        shown[static_cast<size_t>(between(0, static_cast<int>(shown.size()) - 1))];
    std::uniform_real_distribution<float> across(0, 1);
    const stage::Vec2 p{std::round(box.min_x() + box.size.width * across(random_)),
                        std::round(box.min_y() + box.size.height * across(random_))};
    const int finger = any_finger();
    touch(stage::TouchPhase::began, p, finger);
    run_frames(1);
    touch(stage::TouchPhase::ended, p, finger);
    run_frames(1);
}

// Two or three fingers of their own ids, landing in the same frame or one after another,
// moving, and lifting (or cut short by the system) in any order.
void Monkey::two_fingers() {
    struct Finger {
        int id;
        stage::Vec2 at;
    };
    std::vector<Finger> fingers;
    for (int id = 1; id <= kFingers; ++id) {
        if (id <= 2 || chance(0.3))
            fingers.push_back({id, point_anywhere()});
    }
    std::shuffle(fingers.begin(), fingers.end(), random_);
    const bool same_frame = chance(0.5);
    for (const Finger& f : fingers) {
        touch(stage::TouchPhase::began, f.at, f.id);
        if (!same_frame)
            run_frames(between(1, 2));
    }
    run_frames(1);
    for (int moves = between(0, 4); moves > 0; --moves) {
        Finger& f = fingers[static_cast<size_t>(between(0, static_cast<int>(fingers.size()) - 1))];
        f.at = point_anywhere();
        touch(stage::TouchPhase::moved, f.at, f.id);
        run_frames(1);
    }
    std::shuffle(fingers.begin(), fingers.end(), random_);
    for (const Finger& f : fingers) {
        touch(chance(0.1) ? stage::TouchPhase::cancelled : stage::TouchPhase::ended, f.at, f.id);
        run_frames(between(0, 2));
    }
    run_frames(1);
}

void Monkey::drag() {
    const stage::Vec2 from = point_anywhere();
    const stage::Vec2 to = point_anywhere();
    const int moves = between(1, 12);
    const int finger = any_finger();
    touch(stage::TouchPhase::began, from, finger);
    run_frames(1);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const stage::Vec2 at = from + (to - from) * t;
        touch(stage::TouchPhase::moved, {std::round(at.x), std::round(at.y)}, finger);
        run_frames(1);
    }
    touch(chance(0.05) ? stage::TouchPhase::cancelled : stage::TouchPhase::ended, to, finger);
    run_frames(1);
}

void Monkey::back() {
    write("back");
    timed_frame([this] { game_.back(); });
}

// The game is sent away for a while, sometimes with a finger held (its end comes after the
// return), and touched there, then comes back.
void Monkey::background() {
    const bool held = chance(0.5);
    const stage::Vec2 held_at = point_anywhere();
    const int held_finger = any_finger();
    if (held) {
        touch(stage::TouchPhase::began, held_at, held_finger);
        run_frames(between(1, 3));
    }
    write("background");
    game_.background();
    for (int i = between(0, 4); i > 0; --i) {
        const int finger = any_finger();
        touch(stage::TouchPhase::began, point_anywhere(), finger);
        touch(stage::TouchPhase::ended, point_anywhere(), finger);
        run_frames(between(1, 30));
    }
    write("foreground");
    game_.foreground();
    run_frames(1);
    if (held) {
        touch(stage::TouchPhase::ended, held_at, held_finger);
        run_frames(1);
    }
}

void Monkey::banner() {
    const float fraction =
        kBanners[static_cast<size_t>(between(0, static_cast<int>(std::size(kBanners)) - 1))];
    write("banner " + number(fraction));
    game_.set_banner(fraction);
    run_frames(1);
}

// A reward sometimes finds a flag raised as after a tap on a locked item, so that unlocks come
// more often than taps alone bring them; the runner has no command for it, so the script says
// so.
void Monkey::reward() {
    if (chance(0.5) && !replayable_) {
        const UnlockCategory& category =
            *categories_[static_cast<size_t>(between(0, static_cast<int>(categories_.size()) - 1))];
        category.flag->store(1);
        write(std::string("# the flag of \"") + category.key + "\" raised here");
    }
    write("reward");
    host_.reward();
    if (replayable_)
        host_.wait();
    run_frames(1);
}

void Monkey::wait() {
    // Mostly short; sometimes past the loading screen's ten seconds.
    run_frames(chance(0.1) ? between(60, 700) : between(1, 30));
}

void Monkey::touch(stage::TouchPhase phase, stage::Vec2 point, int finger) {
    const char* command = phase == stage::TouchPhase::began   ? "down "
                          : phase == stage::TouchPhase::moved ? "move "
                          : phase == stage::TouchPhase::ended ? "up "
                                                              : "cancel ";
    write(command + point_text(point) + " " + std::to_string(finger));
    game_.touch(phase, point.x, point.y, finger);
}

void Monkey::run_frames(int count) {
    write("frames " + std::to_string(count));
    for (int i = 0; i < count && failure_.empty(); ++i)
        timed_frame([this] { game_.frames(1); });
}

// A frame is as slow as the processor time its thread spent on it: on a busy machine the wall
// clock also counts the time the frame waited for the processor, or was blocked, while the
// game itself did nothing.
void Monkey::timed_frame(const std::function<void()>& frame) {
    const FrameClock start = FrameClock::now();
    frame();
    const FrameClock end = FrameClock::now();
    const double wall = end.wall_ms - start.wall_ms;
    const double working = end.cpu_ms - start.cpu_ms;
    slowest_ms_ = std::max(slowest_ms_, working);
    if (frame_budget_ms_ > 0 && working > frame_budget_ms_ && failure_.empty()) {
        over_budget_ = true;
        fail("a frame's update took " + number(static_cast<float>(working)) + " ms of work (" +
             number(static_cast<float>(wall)) + " ms by the wall clock)");
    } else if (frame_budget_ms_ > 0 && wall > frame_budget_ms_) {
        ++waiting_slow_frames_;
    }
    // Frames here follow each other at once, where a device's last a sixtieth of a second each:
    // the pictures decoding beside the game get the time a frame stands for.
    stage::Stage::instance().textures().wait_for_decodes(ScriptedGame::kFrameTime);
    check_frame();
}

void Monkey::write(const std::string& line) {
    script_ += line;
    script_ += '\n';
}

stage::Vec2 Monkey::point_anywhere() {
    std::uniform_int_distribution<int> x(static_cast<int>(-kMargin),
                                         static_cast<int>(kDesignSize.width + kMargin));
    std::uniform_int_distribution<int> y(static_cast<int>(-kMargin),
                                         static_cast<int>(kDesignSize.height + kMargin));
    return {static_cast<float>(x(random_)), static_cast<float>(y(random_))};
}

int Monkey::any_finger() {
    return between(1, kFingers);
}

int Monkey::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool Monkey::chance(double p) {
    return std::bernoulli_distribution(p)(random_);
}

void Monkey::check_frame() {
    ++frames_;
    // Before its first frame the game shows no screen yet.
    const std::string screen = game_.screen();
    if (game_.frame() > 0 &&
        std::find(screens_.begin(), screens_.end(), screen) == screens_.end()) {
        fail("the running screen is \"" + screen + "\"");
    }
    // Frames in the background run nothing, so they neither count nor end the count.
    stage::Stage& stage = stage::Stage::instance();
    if (stage.animating())
        frames_off_ = stage.input().enabled() ? 0 : frames_off_ + 1;
    if (frames_off_ > kLongestLockFrames)
        fail("input has been off for " + std::to_string(frames_off_) + " frames");
    check_unlocks();
}

void Monkey::check_unlocks() {
    for (const UnlockCategory* entry : categories_) {
        const UnlockCategory& category = *entry;
        const bool unlocked = game_.stored_bool(category.key);
        if (unlocked)
            granted_.insert(category.key);
        else if (granted_.count(category.key))
            fail(std::string("the unlock \"") + category.key + "\" fell back to false");
    }
}

void Monkey::fail(const std::string& what) {
    if (!failure_.empty())
        return;
    failure_ = "event " + std::to_string(events_) + ", frame " + std::to_string(game_.frame()) +
               ", screen " + game_.screen() + ": " + what;
}

double replay_slowest_frame_ms(GameHarness& game, std::uint64_t seed, const std::string& store,
                               std::set<std::string> granted, long long events,
                               const std::function<void(GameHarness&)>& prepare) {
    game.relaunch_from(store);
    if (prepare)
        prepare(game);
    Monkey replay(game, seed, granted);
    while (replay.events() < events &&
           replay.run(static_cast<int>(std::min<long long>(100, events - replay.events())))) {
        game.clear_events();
    }
    return replay.slowest_frame_ms();
}

}  // namespace test_support
