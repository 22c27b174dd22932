/*
 * Tests the monkey from both sides: a run of the sound game must hold and replay alike, and a
 * broken rule must be reported. One test turns a run into a script, plays it in a new game and
 * compares screens and sounds. A table of small sabotages checks the wording of the reports. The
 * last two tests slow the game's banner polls, to check that the frame budget counts processor
 * time and that a replay tells the game's stalls from the machine's.
 */
#include "tests/support/monkey.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/in_process_host.h"
#include "platform/headless/script.h"
#include "stage/run/stage.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;
using test_support::Monkey;

// What a player sees and hears, in order: the screens shown and the sounds played.
std::vector<std::string> seen_and_heard(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    // rfind from position 0 can match only at the start of the line.
    for (const std::string& line : lines) {
        if (line.rfind("scene ", 0) == 0 || line.rfind("sound ", 0) == 0)
            found.push_back(line);
    }
    return found;
}

TEST(Monkey, ItsScriptReplaysTheRunThroughTheRunner) {
    GameHarness game;
    std::set<std::string> granted;
    Monkey monkey(game, 7, granted);
    monkey.make_replayable();
    ASSERT_TRUE(monkey.run(400)) << monkey.failure();
    const std::vector<std::string> run = seen_and_heard(game.events());
    ASSERT_GT(run.size(), 10u) << "the monkey went somewhere";

    std::string pattern = (std::filesystem::temp_directory_path() / "monkey-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    HeadlessOptions options;
    options.data_dir = (dir / "data").string() + "/";
    options.language = "en";
    std::ostringstream out, err;
    int code = 0;
    {
        // The inner scope ends the runner before its data folder is removed and its output read.
        ScriptRunner runner(options, ScriptOptions{}, out, err);
        code = runner.run(monkey.script());
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<std::string> replayed;
    std::istringstream lines(out.str());
    // Output lines carry a number first, which the harness's events lack: "12 sound x.mp3" becomes
    // "sound x.mp3". A line without a space stays whole, as npos + 1 is 0.
    for (std::string line; std::getline(lines, line);)
        replayed.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(seen_and_heard(replayed), run);
}

// Each check, made to fail.
struct BrokenRule {
    const char* name;
    // Runs before the monkey is made, on the same set of unlocks that the monkey is then given.
    std::function<void(GameHarness&, std::set<std::string>&)> break_it;
    // In milliseconds; 0 leaves frame times unchecked.
    double frame_budget_ms;
    const char* report;
};

// The lost unlock is staged by claiming one: dress joins the granted set though nothing unlocked
// it in the game. The slow frame needs no sabotage, since a frame takes longer than a budget of
// 1e-9 ms.
const BrokenRule kBrokenRules[] = {
    {"input_left_off",
     [](GameHarness& game, std::set<std::string>&) {
         ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
         stage::Stage::instance().input().set_enabled(false);
     },
     0, "input has been off for 61 frames"},
    {"unlock_lost", [](GameHarness&, std::set<std::string>& granted) { granted.insert("dress"); },
     0, "the unlock \"dress\" fell back to false"},
    {"foreign_screen",
     [](GameHarness& game, std::set<std::string>&) {
         game.frames(1);
         auto scene = stage::Scene::create();
         scene->add_child(stage::Layer::create());
         stage::Stage::instance().replace_scene(std::move(scene));
     },
     0, "the running screen is \"stage::Layer\""},
    {"slow_frame", [](GameHarness&, std::set<std::string>&) {}, 1e-9, "a frame's update took"},
};

// gtest finds this function by its name and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const BrokenRule& c, std::ostream* out) {
    *out << c.name;
}

class MonkeyCheckTest : public testing::TestWithParam<BrokenRule> {};

TEST_P(MonkeyCheckTest, ReportsTheFirstBrokenRuleWithItsEvent) {
    GameHarness game;
    std::set<std::string> granted;
    GetParam().break_it(game, granted);
    Monkey monkey(game, 3, granted, GetParam().frame_budget_ms);
    EXPECT_FALSE(monkey.run(300));
    EXPECT_NE(monkey.failure().find(GetParam().report), std::string::npos) << monkey.failure();
    EXPECT_EQ(monkey.failure().rfind("event ", 0), 0u) << monkey.failure();
}

INSTANTIATE_TEST_SUITE_P(Rules, MonkeyCheckTest, testing::ValuesIn(kBrokenRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts only the time this thread spent on a processor, so it stands still while the thread
// sleeps. 1 s and 25,000,000 ns give 1025 ms.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frames whose banner poll takes 25 ms, in one of two ways.
void slow_banner_polls(GameHarness& game, bool working) {
    // fetch_sub returns the value from before the subtraction: 3, 2 and 1 make slow calls, 0 and
    // below quick ones, so three polls are slow. The count is shared because the handler outlives
    // this function.
    auto slow_calls = std::make_shared<std::atomic<int>>(3);
    game.host().add("getScaleLevel", "()F", [slow_calls, working](std::int64_t) {
        if (slow_calls->fetch_sub(1) <= 0)
            return 1.0f;
        if (!working) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            return 1.0f;
        }
        // Spins until the thread itself has used 25 ms of processor time, however often it is
        // interrupted.
        const double until = thread_cpu_ms() + 25;
        while (thread_cpu_ms() < until) {
        }
        return 1.0f;
    });
}

// On a busy machine a frame may wait for the processor, or block, far longer than its own
// work: the budget counts the work.
TEST(Monkey, AFrameThatWaitsIsNotSlowAndOneThatWorksIs) {
    for (const bool working : {false, true}) {
        GameHarness game;
        ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
        slow_banner_polls(game, working);
        std::set<std::string> granted;
        Monkey monkey(game, 5, granted, 16.7);
        // Both kinds of poll last longer than the 16.7 ms budget, but only the spinning one uses
        // that much processor time, so only that run fails.
        EXPECT_EQ(monkey.run(20), !working) << monkey.failure();
        if (working) {
            EXPECT_NE(monkey.failure().find("ms of work"), std::string::npos) << monkey.failure();
        } else {
            EXPECT_GE(monkey.waiting_slow_frames(), 1) << "the slow polls were made";
            EXPECT_LT(monkey.slowest_frame_ms(), 16.7);
        }
    }
}

// A frame over the budget is played again before it is reported: the game's stall comes back in
// the replay, the machine's does not.
TEST(Monkey, AFrameOverTheBudgetIsTheGamesOnlyWhenItsReplayIsSlowToo) {
    for (const bool the_games : {false, true}) {
        GameHarness game;
        slow_banner_polls(game, true);
        std::set<std::string> granted;
        Monkey monkey(game, 5, granted, 16.7);
        ASSERT_FALSE(monkey.run(300)) << "the slow polls were made";
        ASSERT_TRUE(monkey.over_budget()) << monkey.failure();
        // Replays the same seed and number of events from an empty store with no unlocks. The hook
        // slows the polls of the replay's game, with a new count of three, only when the stall is
        // meant to be the game's.
        const double replayed = test_support::replay_slowest_frame_ms(
            game, 5, "", {}, monkey.events(), [the_games](GameHarness& again) {
                if (the_games)
                    slow_banner_polls(again, true);
            });
        EXPECT_EQ(replayed > 16.7, the_games) << replayed;
    }
}

}  // namespace
