// A long day of play: a random child plays 960 game minutes headless, in a process of its
// own so that nothing the other benchmarks left in the heap counts, and the process's size is
// read at 1, 60, 240, 480 and 960 game minutes. The figures are the sizes and the growth from
// the first minute to the last.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"
#include "stage/audio/recording_audio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kMarkMinutes[] = {1, 60, 240, 480, 960};
constexpr int kFramesPerMinute = 60 * 60;
// Set in the child's environment to the file its figures go to.
constexpr const char* kChildVariable = "MAKEOVER_LONG_DAY_FIGURES";

// The process's resident size now, in MB.
double resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// A child's play: taps anywhere (the hub's tiles, the items, the buttons), drags, the back key
// now and then, and pauses, from a fixed seed.
class RandomChild {
  public:
    explicit RandomChild(HeadlessGame& game) : game_(game), random_(35) {}

    // Plays until the game has run `frame` frames. What the headless audio records of the
    // play is let go as it goes: the game's memory is measured, not the recording's.
    void play_until(std::uint64_t frame) {
        while (game_.frame_number() < frame) {
            one_event();
            game_.audio().clear();
        }
    }

  private:
    void one_event() {
        const int pick = between(0, 99);
        if (pick < 60) {
            game_.tap(anywhere());
        } else if (pick < 75) {
            game_.drag(anywhere(), anywhere(), between(2, 30));
        } else if (pick < 80) {
            game_.back();
        } else {
            game_.frames(between(10, 240));
        }
    }
    stage::Vec2 anywhere() {
        return {static_cast<float>(between(0, 767)), static_cast<float>(between(0, 1023))};
    }
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    HeadlessGame& game_;
    std::mt19937 random_;
};

// The child's side: plays the day and writes one "minutes MB" line per mark.
void BM_LongDayChild(benchmark::State& state) {
    for (auto _ : state) {
        char pattern[] = "/tmp/makeover-day-bench-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        std::ofstream figures(getenv(kChildVariable));
        {
            HeadlessOptions options;
            options.data_dir = folder;
            HeadlessGame game(options, [](const std::string&) {});
            RandomChild child(game);
            for (const int minutes : kMarkMinutes) {
                child.play_until(static_cast<std::uint64_t>(minutes) * kFramesPerMinute);
                figures << minutes << ' ' << resident_mb() << std::endl;
            }
        }
        fs::remove_all(folder);
    }
}

// Registered only in the child that the parent's benchmark starts.
const bool kChildRegistered = [] {
    if (getenv(kChildVariable))
        benchmark::RegisterBenchmark("BM_LongDayChild", BM_LongDayChild)->Iterations(1);
    return true;
}();

// Runs this program again as the child; its figures by mark, empty when it failed.
std::vector<std::pair<int, double>> play_day_in_a_child() {
    const fs::path figures =
        fs::temp_directory_path() / ("makeover-day-" + std::to_string(getpid()) + ".txt");
    std::vector<std::string> args = {"/proc/self/exe", "--benchmark_filter=^BM_LongDayChild/"};
    std::vector<std::string> env = {std::string(kChildVariable) + "=" + figures.string()};
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    std::vector<std::pair<int, double>> marks;
    if (spawned != 0)
        return marks;
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(figures);
    int minutes = 0;
    double mb = 0;
    while (in >> minutes >> mb)
        marks.emplace_back(minutes, mb);
    fs::remove(figures);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        marks.clear();
    return marks;
}

void BM_LongDayMemory(benchmark::State& state) {
    std::vector<std::pair<int, double>> marks;
    for (auto _ : state)
        marks = play_day_in_a_child();
    if (marks.size() != std::size(kMarkMinutes)) {
        state.SkipWithError("the child did not play the day");
        return;
    }
    for (const auto& [minutes, mb] : marks)
        state.counters["MB_at_" + std::to_string(minutes) + "min"] = mb;
    state.counters["growth_MB"] = marks.back().second - marks.front().second;
}
BENCHMARK(BM_LongDayMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
