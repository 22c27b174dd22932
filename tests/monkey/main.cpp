// The monkey as a program: runs the game under random events in sessions of a fresh process
// each (the same data folder, so unlocks must survive), until the events or the seconds are
// used up, and stops at the first failed check with a script that replays it. A frame over the
// budget is played again first: when its replay stays within the budget the machine stalled,
// not the game, and the run goes on (said, and counted as a stall of the machine).
//   monkey [--events N] [--seconds S] [--seed S] [--session-events K] [--frame-budget-ms B]
//          [--replay-dir DIR] [--progress-seconds P]
// With --progress-seconds it prints "monkey progress events=N frames=N" every P seconds or so,
// for scripts/monkey to show how far the run is.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "tests/support/game_harness.h"
#include "tests/support/monkey.h"

namespace {

struct Options {
    long long events = 10000;
    double seconds = 0;  // 0: no time limit
    std::uint64_t seed = 1;
    int session_events = 2000;
    double frame_budget_ms = 0;
    std::string replay_dir = "monkey-replays";
    double progress_seconds = 0;  // 0: no progress lines
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        try {
            if (arg == "--events") {
                o.events = std::stoll(value);
            } else if (arg == "--seconds") {
                o.seconds = std::stod(value);
            } else if (arg == "--seed") {
                o.seed = std::stoull(value);
            } else if (arg == "--session-events") {
                o.session_events = std::stoi(value);
            } else if (arg == "--frame-budget-ms") {
                o.frame_budget_ms = std::stod(value);
            } else if (arg == "--replay-dir") {
                o.replay_dir = value;
            } else if (arg == "--progress-seconds") {
                o.progress_seconds = std::stod(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return argc % 2 == 1 && o.events > 0 && o.session_events > 0 && o.progress_seconds >= 0;
}

// Writes the script and the store the failing session started from, and says how to replay.
void write_replay(const Options& o, std::uint64_t seed, const std::string& store,
                  const test_support::Monkey& monkey) {
    const std::filesystem::path dir =
        std::filesystem::absolute(o.replay_dir) / ("seed-" + std::to_string(seed));
    std::filesystem::create_directories(dir / "data");
    if (!store.empty())
        std::ofstream(dir / "data" / "settings.xml") << store;
    std::ofstream(dir / "replay.script") << monkey.script();
    std::cout << "replay: makeover --headless --lang en --seed 1 --data " << (dir / "data").string()
              << " --script " << (dir / "replay.script").string() << '\n'
              << "(copy the data folder first: the replay writes to it)\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: monkey [--events N] [--seconds S] [--seed S] [--session-events K] "
                     "[--frame-budget-ms B] [--replay-dir DIR] [--progress-seconds P]\n";
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto start = std::chrono::steady_clock::now();
    auto seconds_spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto out_of_time = [&] { return o.seconds > 0 && seconds_spent() >= o.seconds; };
    double next_progress = o.progress_seconds;
    auto say_progress = [&](long long events_now, long long frames_now) {
        if (o.progress_seconds <= 0 || seconds_spent() < next_progress)
            return;
        next_progress = seconds_spent() + o.progress_seconds;
        std::printf("monkey progress events=%lld frames=%lld\n", events_now, frames_now);
        std::fflush(stdout);
    };
    test_support::GameHarness game;
    std::set<std::string> granted;
    long long events = 0, frames = 0;
    double slowest = 0;
    long long waiting = 0;
    int sessions = 0;
    int reports = 0;
    int machine_stalls = 0;
    for (std::uint64_t seed = o.seed; events < o.events && !out_of_time(); ++seed) {
        if (sessions > 0)
            game.relaunch();
        // The first session is a first launch; a later one starts from what the last one left.
        const std::string store = sessions > 0 ? game.store_file_text() : "";
        const std::set<std::string> granted_before = granted;
        test_support::Monkey monkey(game, seed, granted, o.frame_budget_ms);
        const long long wanted = std::min<long long>(o.session_events, o.events - events);
        bool held = true;
        while (held && monkey.events() < wanted && !out_of_time()) {
            held = monkey.run(static_cast<int>(std::min<long long>(100, wanted - monkey.events())));
            game.clear_events();
            say_progress(events + monkey.events(), frames + monkey.frames());
        }
        ++sessions;
        events += monkey.events();
        frames += monkey.frames();
        slowest = std::max(slowest, monkey.slowest_frame_ms());
        waiting += monkey.waiting_slow_frames();
        if (!held && monkey.over_budget()) {
            const double replayed = test_support::replay_slowest_frame_ms(
                game, seed, store, granted_before, monkey.events());
            const bool the_games = replayed > o.frame_budget_ms;
            std::printf(
                "monkey %s: seed %llu, %s; replayed, its slowest frame took %.2f ms of "
                "work\n",
                the_games ? "stall of the game" : "stall of the machine",
                static_cast<unsigned long long>(seed), monkey.failure().c_str(), replayed);
            if (!the_games) {
                ++machine_stalls;
                continue;
            }
        }
        if (!held) {
            ++reports;
            std::cout << "monkey report: seed " << seed << ", " << monkey.failure() << '\n';
            write_replay(o, seed, store, monkey);
            break;
        }
    }
    std::printf(
        "monkey events=%lld frames=%lld sessions=%d reports=%d slowest_frame_ms=%.2f "
        "waiting_slow_frames=%lld machine_stalls=%d\n",
        events, frames, sessions, reports, slowest, waiting, machine_stalls);
    return reports == 0 ? 0 : 1;
}
