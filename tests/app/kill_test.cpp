// The game killed at any instant while it writes its stored keys: the first-run seeding, the
// keys of rewards reported from the host's thread, and the language chosen in the popup. After
// every kill the next start must see every key that was on disk before it.
//
// MAKEOVER_KILLS sets the number of kills (a few dozen by default; the issue note gives the
// figures of the full run).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "platform/headless/headless_game.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "tests/app/written_keys.h"
#include "tests/support/pipe_records.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 40;
// Every this many kills the game starts again from a fresh install, so seeding and rewards
// keep writing.
constexpr int kKillsPerInstall = 20;
constexpr int kLongestLifeMs = 250;

using written_keys::kLanguage;
using written_keys::kSeeded;
using written_keys::next_language;
using written_keys::Written;

int kills_to_run() {
    const char* asked = std::getenv("MAKEOVER_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : kDefaultKills;
}

// Starts the game writer: only async-signal-safe calls between the fork and the exec.
pid_t start_writer(const std::string& data_dir, int pipe, unsigned seed) {
    const std::string fd = std::to_string(pipe);
    const std::string seed_text = std::to_string(seed);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(GAME_WRITER, GAME_WRITER, data_dir.c_str(), fd.c_str(), seed_text.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

bool parses_or_is_absent(const fs::path& file) {
    pugi::xml_document doc;
    return !fs::exists(file) || (doc.load_file(file.c_str()) && doc.child("map"));
}

int damaged_files(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        n += entry.path().filename().string().find(".damaged") != std::string::npos;
    return n;
}

TEST(KillAtAnyInstant, TheNextStartSeesEveryKeyOnDiskBeforeTheKill) {
    const int kills = kills_to_run();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> life_us(0, kLongestLifeMs * 1000);
    std::string pattern = (fs::temp_directory_path() / "makeover-kill-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    const fs::path data = root / "data";
    std::map<int, int> on_disk;  // what must be there: unlock keys, seeding, language
    int lost = 0;
    std::map<int, int> reported;  // writes reported, by kind
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % kKillsPerInstall == 0) {
            fs::remove_all(data);
            on_disk.clear();
        }
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        // Only the writer's end stays open in the writer.
        const int writer_end = ::dup(ends[1]);
        const pid_t child = start_writer(data.string() + "/", writer_end, random());
        ASSERT_GE(child, 0);
        ::close(writer_end);
        ::close(ends[1]);
        ::usleep(static_cast<useconds_t>(life_us(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        for (const Written& w : test_support::records_of<Written>(ends[0])) {
            on_disk[w.what] = w.value;
            ++reported[w.what < kSeeded ? 0 : w.what];
        }
        ::close(ends[0]);

        SCOPED_TRACE("after kill " + std::to_string(kill));
        ASSERT_TRUE(parses_or_is_absent(data / "settings.xml"));
        ASSERT_TRUE(parses_or_is_absent(data / "settings.xml.lastgood"));
        HeadlessOptions options;
        options.data_dir = data.string() + "/";
        options.language = "en";
        std::vector<std::string> damaged;
        HeadlessGame next(options, [&damaged](const std::string& line) {
            if (line.find("damaged file") != std::string::npos)
                damaged.push_back(line);
        });
        const stage::Settings& store = stage::Stage::instance().settings();
        for (const auto& [what, value] : on_disk) {
            if (what < static_cast<int>(std::size(kUnlockTable))) {
                lost += !store.get_bool(kUnlockTable[what]->key);
            } else if (what == kSeeded) {
                lost += store.get_int(keys::kFirstRun) != 1;
            } else {
                // The language chosen after the last one reported may have been written too.
                const int stored = store.get_int(keys::kLanguage);
                lost += stored != value && stored != next_language(value);
                on_disk[kLanguage] = stored;
            }
        }
        ASSERT_EQ(lost, 0);
        ASSERT_TRUE(damaged.empty()) << damaged.front();
        ASSERT_EQ(damaged_files(data), 0);
    }
    std::cout << "kills " << kills << ", writes on disk before a kill: seedings "
              << reported[kSeeded] << ", rewards " << reported[0] << ", languages "
              << reported[kLanguage] << "; losses " << lost << '\n';
    fs::remove_all(root);
}

}  // namespace
