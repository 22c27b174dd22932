/*
 * Runs one headless game at a time in a temporary folder of its own and records its event lines
 * for tests to query. The game's callback appends to the list under a mutex, and the queries work
 * on a copy taken under the same mutex. The folder outlives each relaunch and goes with the
 * harness.
 */
#include "tests/support/game_harness.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "stage/run/stage.h"
#include "stage/store/settings.h"

namespace test_support {

GameHarness::GameHarness(HeadlessOptions options) : options_(std::move(options)) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "makeover-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
    // buffer.
    data_dir_ = mkdtemp(pattern.data());
    options_.data_dir = data_dir_.string() + "/";
    if (options_.language.empty())
        options_.language = "en";
    boot();
}

GameHarness::~GameHarness() {
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_dir_, ignored);
}

void GameHarness::boot() {
    game_ = std::make_unique<HeadlessGame>(options_, [this](const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(line);
    });
}

void GameHarness::relaunch() {
    // The old game must end first: boot() alone would build the new one while the old still lived.
    // Clearing after that also drops the events of its shutdown.
    game_.reset();
    clear_events();
    boot();
}

void GameHarness::relaunch_from(const std::string& store) {
    game_.reset();
    std::error_code ignored;
    // Empties the folder but keeps it, because options_ still names it for the next boot.
    for (const auto& entry : std::filesystem::directory_iterator(data_dir_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    if (!store.empty())
        std::ofstream(data_dir_ / "settings.xml") << store;
    clear_events();
    boot();
}

bool GameHarness::wait_for_screen(const std::string& screen_class, double seconds) {
    // Counts 60 frames a second and rounds up, so 0.01 s still allows one frame.
    const int limit = static_cast<int>(std::ceil(seconds * 60));
    for (int i = 0; i < limit && screen() != screen_class; ++i)
        frames(1);
    return screen() == screen_class;
}

std::vector<std::string> GameHarness::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<std::string> GameHarness::events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& e : events()) {
        if (e.compare(0, prefix.size(), prefix) == 0)
            found.push_back(e.substr(prefix.size()));
    }
    return found;
}

int GameHarness::count(const std::string& line) const {
    int n = 0;
    for (const std::string& e : events())
        n += e == line;
    return n;
}

void GameHarness::clear_events() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

int GameHarness::host_calls(const std::string& method) const {
    int n = 0;
    for (const std::string& e : events()) {
        for (const char* prefix : {"host ", "host-missing "}) {
            // The trailing space ends the method name, so "shareApp" does not count a longer name
            // that begins with it.
            const std::string p = std::string(prefix) + method + " ";
            n += e.compare(0, p.size(), p) == 0;
        }
    }
    return n;
}

bool GameHarness::stored_bool(const std::string& key) const {
    return stage::Stage::instance().settings().get_bool(key);
}

int GameHarness::stored_int(const std::string& key) const {
    return stage::Stage::instance().settings().get_int(key);
}

int GameHarness::store_disk_writes() const {
    stage::Stage::instance().settings().wait_for_background_writes();
    return stage::Stage::instance().settings().disk_writes();
}

std::string GameHarness::store_file_text() const {
    stage::Stage::instance().settings().wait_for_background_writes();
    std::ifstream in(data_dir_ / "settings.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test_support
