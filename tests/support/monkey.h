#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "stage/base/geometry.h"
#include "tests/support/game_harness.h"

struct UnlockCategory;

namespace test_support {

/// A host that reports rewarded videos from a thread of its own while the game goes on, as a
/// real ad network does.
class HostThread {
  public:
    HostThread();
    /// Waits for the rewards still asked for.
    ~HostThread();
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;

    /// Asks for one reward report; returns at once.
    void reward();
    /// Returns when every report asked for has returned.
    void wait();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int asked_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

/// A child let loose on the whole game: random taps anywhere (also off the screen and on what
/// the screen shows), two or three fingers at once (pointer ids 1 to 3, with moves, and ends
/// in any order, some cancelled), drags, the back key, background and foreground (sometimes
/// with a finger held), rewards from the host's thread, banner fractions good and bad, and
/// waits. Seeded, so a run can be repeated, and written down as a script of the runner's
/// commands as it goes.
///
/// After every frame it checks what must always hold: an unlock key once true never reads
/// false again; the running screen is one of the game's; input is never off for longer than
/// the longest input lock; and, with a budget, no frame's update takes more processor time
/// than it (time waiting for the processor or blocked is not the game's).
class Monkey {
  public:
    /// `granted` holds the unlock keys known to be true, across the runs of one data folder.
    Monkey(GameHarness& game, std::uint64_t seed, std::set<std::string>& granted,
           double frame_budget_ms = 0);
    ~Monkey();

    /// Runs events until `count` have run or a check fails; true when every check held.
    bool run(int count);
    /// Makes the run one that its script replays exactly: every reward has landed before the
    /// next frame, and no flag is raised that the script cannot raise.
    void make_replayable() { replayable_ = true; }

    /// What failed, with the event and frame; empty while every check held.
    const std::string& failure() const { return failure_; }
    /// True when what failed was a frame's work over the budget.
    bool over_budget() const { return over_budget_; }
    /// The events so far as a script for the runner (`makeover --headless --script`).
    const std::string& script() const { return script_; }
    long long events() const { return events_; }
    long long frames() const { return frames_; }
    /// The most processor time one frame's update took.
    double slowest_frame_ms() const { return slowest_ms_; }
    /// Frames over the budget by the wall clock only, while their work stayed within it (not
    /// reported).
    long long waiting_slow_frames() const { return waiting_slow_frames_; }

  private:
    void one_event();
    void tap_anywhere();
    void tap_what_is_shown();
    void two_fingers();
    void drag();
    void back();
    void background();
    void banner();
    void reward();
    void wait();

    void touch(stage::TouchPhase phase, stage::Vec2 point, int finger);
    void run_frames(int count);
    void write(const std::string& line);
    stage::Vec2 point_anywhere();
    int any_finger();
    int between(int low, int high);
    bool chance(double p);
    void timed_frame(const std::function<void()>& frame);
    void check_frame();
    void check_unlocks();
    void fail(const std::string& what);

    GameHarness& game_;
    std::mt19937_64 random_;
    std::set<std::string>& granted_;
    double frame_budget_ms_;
    HostThread host_;
    /// The full screens of the game, the only layers a running scene may hold.
    std::vector<std::string> screens_;
    /// The entries of the unlock table that have a category.
    std::vector<const UnlockCategory*> categories_;
    std::string script_;
    std::string failure_;
    long long events_ = 0;
    long long frames_ = 0;
    int frames_off_ = 0;
    double slowest_ms_ = 0;
    long long waiting_slow_frames_ = 0;
    bool replayable_ = false;
    bool over_budget_ = false;
};

/// Plays the monkey of `seed` for `events` events again, on the game relaunched from `store`
/// (as GameHarness::relaunch_from) with the unlocks known then, with no budget; `prepare` is
/// called on the game first. Returns the most work one frame took. A frame over the budget is
/// a stall of the game when its replay is over the budget too, else a stall of the machine.
double replay_slowest_frame_ms(GameHarness& game, std::uint64_t seed, const std::string& store,
                               std::set<std::string> granted, long long events,
                               const std::function<void(GameHarness&)>& prepare = {});

}  // namespace test_support
