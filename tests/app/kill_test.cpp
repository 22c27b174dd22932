// The game killed at any instant while it writes its stored keys: the first-run seeding, the
// keys of rewards reported from the host's thread, and the language chosen in the popup. After
// every kill the next start must see every key that was on disk before it. And killed at any
// instant while it saves photos: the picture on disk is always a whole photo.
//
// MAKEOVER_KILLS sets the number of kills of each (a few dozen by default; the long runs
// measure the figures of the full run).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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

#include "platform/headless/headless_game.h"
#include "stage/render/image.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/app/written_keys.h"
#include "tests/support/pipe_records.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 40;
// Every this many kills the game starts again from a fresh install, so seeding and rewards
// keep writing.
constexpr int kKillsPerInstall = 20;
constexpr int kLongestLifeMs = 250;
// A photo writer is killed at most this long after a save of its photo begins (a save takes
// some tens of milliseconds), after a few photos at most.
constexpr int kLongestAimMs = 20;
constexpr int kLongestPhotosBeforeKill = 3;
constexpr int kFirstPhotoWithinMs = 30000;

using written_keys::kLanguage;
using written_keys::kPhotoSaved;
using written_keys::kPhotoSaveStarted;
using written_keys::kPhotoTaken;
using written_keys::kSeeded;
using written_keys::next_language;
using written_keys::Written;

int kills_to_run() {
    const char* asked = std::getenv("MAKEOVER_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : kDefaultKills;
}

// A game writer and the test's end of the pipe it reports on.
struct Writer {
    pid_t pid;
    int reports;
};

// Starts the game writer (in a mode, or none): only async-signal-safe calls between the fork
// and the exec.
Writer start_writer(const fs::path& data, unsigned seed, const char* mode = nullptr) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {-1, -1};
    // Only the writer's end stays open in the writer.
    const int writer_end = ::dup(ends[1]);
    const std::string dir = data.string() + "/";
    const std::string fd = std::to_string(writer_end);
    const std::string seed_text = std::to_string(seed);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(GAME_WRITER, GAME_WRITER, dir.c_str(), fd.c_str(), seed_text.c_str(), mode,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(writer_end);
    ::close(ends[1]);
    return {child, ends[0]};
}

// Kills the writer; every record it reported.
std::vector<Written> kill_writer(const Writer& writer) {
    ::kill(writer.pid, SIGKILL);
    ::waitpid(writer.pid, nullptr, 0);
    std::vector<Written> reports = test_support::records_of<Written>(writer.reports);
    ::close(writer.reports);
    return reports;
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
        const Writer writer = start_writer(data, random());
        ASSERT_GE(writer.pid, 0);
        ::usleep(static_cast<useconds_t>(life_us(random)));
        for (const Written& w : kill_writer(writer)) {
            on_disk[w.what] = w.value;
            ++reported[w.what < kSeeded ? 0 : w.what];
        }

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

// Reads the writer's reports until the save of its photo `photo` begins (false: it did not in
// time).
bool save_started(int reports, int photo, std::vector<Written>& read) {
    for (;;) {
        pollfd ready{reports, POLLIN, 0};
        Written w{};
        if (::poll(&ready, 1, kFirstPhotoWithinMs) != 1 ||
            ::read(reports, &w, sizeof w) != sizeof w)
            return false;
        read.push_back(w);
        if (w.what == kPhotoSaveStarted && w.value == photo)
            return true;
    }
}

// Where a kill aimed at a save landed: during it, after it (the photo on disk), or at no save
// (none began in time).
struct Landings {
    int during = 0;
    int after = 0;
    int missed = 0;
};

TEST(KillAtAnyInstant, APhotoOnDiskIsAlwaysWholeWhenTheGameIsKilledWhileSavingPhotos) {
    const int kills = kills_to_run();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> aim_us(0, kLongestAimMs * 1000);
    std::uniform_int_distribution<int> photo_of_kill(1, kLongestPhotosBeforeKill);
    std::string pattern = (fs::temp_directory_path() / "makeover-photo-kill-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    const fs::path data = root / "data";
    const fs::path photo = data / "Image_Save_pelvido.png";
    bool saved = false;  // a photo of this install was reported on disk
    int photos_saved = 0;
    int whole = 0;
    Landings landed;
    for (int kill = 0; kill < kills; ++kill) {
        if (kill % kKillsPerInstall == 0) {
            fs::remove_all(data);
            saved = false;
        }
        const Writer writer = start_writer(data, random(), "photos");
        ASSERT_GE(writer.pid, 0);
        // The kill is aimed at the save of one photo: within the time a save takes once it began.
        const int aimed_photo = photo_of_kill(random);
        std::vector<Written> reports;
        const bool aimed = save_started(writer.reports, aimed_photo, reports);
        if (aimed)
            ::usleep(static_cast<useconds_t>(aim_us(random)));
        for (const Written& w : kill_writer(writer))
            reports.push_back(w);
        bool aimed_saved = false;
        for (const Written& w : reports) {
            saved = saved || w.what == kPhotoSaved;
            photos_saved += w.what == kPhotoSaved;
            aimed_saved = aimed_saved || (w.what == kPhotoSaved && w.value == aimed_photo);
        }
        ++(!aimed ? landed.missed : aimed_saved ? landed.after : landed.during);

        SCOPED_TRACE("after kill " + std::to_string(kill));
        ASSERT_TRUE(!saved || fs::exists(photo)) << "the saved photo is gone";
        if (fs::exists(photo)) {
            const std::optional<stage::Image> image = stage::Image::load(photo.string());
            ASSERT_TRUE(image) << "the photo on disk does not decode";
            ASSERT_EQ(image->width(), 768);
            ASSERT_EQ(image->height(), 1024);
            ++whole;
        }
        ASSERT_TRUE(parses_or_is_absent(data / "settings.xml"));
    }
    std::cout << "kills " << kills << " aimed at photo saves: during a save " << landed.during
              << ", after it " << landed.after << ", at no save " << landed.missed
              << "; photos saved before a kill " << photos_saved << ", a whole photo on disk after "
              << whole << " kills, none damaged\n";
    EXPECT_GE(2 * (landed.during + landed.after), kills)
        << "fewer than half the kills landed during or after a save";
    fs::remove_all(root);
}

}  // namespace
