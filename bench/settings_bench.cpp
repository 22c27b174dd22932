/*
 * Measures reading one boolean, reading one integer, and changing one integer and flushing it,
 * against a settings store backed by an XML file in a temporary folder. Each benchmark builds its
 * own filled store before its timed loop and removes it afterwards, so setup and cleanup stay out
 * of the figures.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "stage/store/settings.h"

namespace {

// The keys the game keeps, so lookups search a map of the real size.
constexpr const char* kBoolKeys[] = {"makeuplens", "makeuplash",  "makeupshadow", "makeuphair",
                                     "makeuplips", "makeupblush", "makeupearing", "makeupneckless",
                                     "dress",      "hair",        "earing",       "neckless",
                                     "shoes",      "braclate"};
constexpr const char* kIntKeys[] = {"temp", "set_language", "chack_lock_level"};

class GameStore {
  public:
    // mkdtemp writes the folder's final name over the X's, which is why the pattern is a writable
    // local array.
    GameStore() {
        char pattern[] = "/tmp/settings_bench.XXXXXX";
        folder_ = ::mkdtemp(pattern);
        settings_ = stage::Settings::open(folder_ + "/prefs.xml");
        for (const char* key : kBoolKeys)
            settings_->set_bool(key, false);
        for (const char* key : kIntKeys)
            settings_->set_int(key, 1);
        // Writes the 17 starting values now, so they are not left for the first timed flush.
        settings_->flush();
    }
    // The store is destroyed before its folder is deleted; left to member destruction, it would
    // outlive the folder.
    ~GameStore() {
        settings_.reset();
        std::filesystem::remove_all(folder_);
    }
    stage::Settings& settings() { return *settings_; }

  private:
    std::string folder_;
    std::unique_ptr<stage::Settings> settings_;
};

// The game reads with a literal key, so the key's construction is part of the cost.
void BM_SettingsReadBool(benchmark::State& state) {
    // DoNotOptimize keeps the compiler from discarding a read whose result is otherwise unused.
    GameStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.settings().get_bool("makeupneckless"));
}
BENCHMARK(BM_SettingsReadBool);

void BM_SettingsReadInt(benchmark::State& state) {
    GameStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.settings().get_int("set_language"));
}
BENCHMARK(BM_SettingsReadInt);

void BM_SettingsFlushOneChange(benchmark::State& state) {
    GameStore store;
    int value = 0;
    for (auto _ : state) {
        // Counting up makes each pass store a number the previous pass did not.
        store.settings().set_int("temp", ++value);
        store.settings().flush();
    }
}
BENCHMARK(BM_SettingsFlushOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
