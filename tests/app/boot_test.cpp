/*
 * Starts the platform with different settings folders and names and checks which file the store
 * then writes. No folder means the data folder, no name means settings.xml, and a name that would
 * lead to another folder is replaced by settings.xml and logged once. The stage, log sink,
 * writable path and device language outlive a pass, so each pass starts from a fresh stage and
 * drops its sink, and the end clears the rest.
 */
#include "app/boot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stage/assets/files.h"
#include "stage/run/device.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"

namespace {

struct SettingsPlace {
    const char* dir;   // below the test folder; empty: none given
    const char* name;  // empty: none given
    const char* path;  // where the store is kept, below the test folder
    bool refused;      // the name was refused, with a log line
};

constexpr SettingsPlace kPlaces[] = {
    {"", "", "data/settings.xml", false},
    {"shared_prefs", "com.studio.app_preferences.xml",
     "shared_prefs/com.studio.app_preferences.xml", false},
    {"", "prefs.xml", "data/prefs.xml", false},
    {"shared_prefs", "../escape.xml", "shared_prefs/settings.xml", true},
    {"", "sub/prefs.xml", "data/settings.xml", true},
    {"", "..", "data/settings.xml", true},
};

TEST(Boot, TheSettingsFileIsWhereThePlatformSaysAndItsNameStaysInItsFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "boot-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    for (const SettingsPlace& place : kPlaces) {
        SCOPED_TRACE(place.name);
        stage::Stage::reset_instance();
        std::vector<std::string> lines;
        BootPlatform platform;
        platform.data_dir = (root / "data").string();
        if (*place.dir)
            platform.settings_dir = (root / place.dir).string();
        platform.settings_name = place.name;
        platform.log = [&lines](const std::string& line) { lines.push_back(line); };
        prepare_platform(std::move(platform));
        stage::Settings& store = stage::Stage::instance().settings();
        EXPECT_EQ(store.path(), (root / place.path).string());
        store.set_int("temp", 1);
        // The test makes no folders below root, so boot or the store must create them for the file
        // to appear.
        store.flush();
        EXPECT_TRUE(std::filesystem::is_regular_file(root / place.path));
        EXPECT_EQ(lines.size(), place.refused ? 1u : 0u);
        // The sink holds a reference to `lines`, which ends with this pass, so it is removed
        // first.
        stage::set_log_sink({});
    }
    // Where `shared_prefs/../escape.xml` would have landed.
    EXPECT_FALSE(std::filesystem::exists(root / "escape.xml"));
    stage::Stage::reset_instance();
    stage::set_writable_path("");
    stage::set_device_language("");
    std::filesystem::remove_all(root);
}

}  // namespace
