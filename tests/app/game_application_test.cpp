/*
 * Drives whole launches of the game through GameHarness and checks what lands in its event log,
 * its settings store and on its screen. The cases share one idea: the "temp" marker in the
 * settings decides whether a launch seeds the default keys, and relaunch() starts a new run on the
 * same data folder. Tests that need a particular stored state overwrite settings.xml between two
 * launches. The other concerns are the frame loop stopping in the background and the report of a
 * damaged file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

// Compared as a whole vector, so order counts as well as content. The entries lack the "store "
// prefix because events(prefix) returns the rest of each matching line.
const std::vector<std::string> kSeedWrites = {"temp 1",
                                              "makeuplens false",
                                              "makeuplash false",
                                              "makeupshadow false",
                                              "makeuphair false",
                                              "makeuplips false",
                                              "makeupblush false",
                                              "makeupearing false",
                                              "makeupneckless false",
                                              "dress false",
                                              "hair false",
                                              "braclate false",
                                              "earing false",
                                              "neckless false",
                                              "shoes false"};

TEST(GameApplication, FirstLaunchSeedsTheStoreInOrderAndShowsTheLoadingScreen) {
    GameHarness game;
    EXPECT_EQ(game.events("store "), kSeedWrites);
    // Fifteen store events but one disk write: the seeding is saved as a batch.
    EXPECT_EQ(game.store_disk_writes(), 1) << "the marker and the keys in one write";
    EXPECT_EQ(game.events().front(), "log main: native_start_up");
    EXPECT_EQ(game.count("music seaside_main_bg.mp3 loop"), 1);
    EXPECT_EQ(game.count("volume music 0.5"), 1);
    EXPECT_EQ(game.count("volume effects 1"), 1);
    game.frames(1);
    EXPECT_EQ(game.screen(), "Loading_Screen");
    EXPECT_EQ(game.events("scene "), std::vector<std::string>{"Loading_Screen"});
    const std::string file = game.store_file_text();
    EXPECT_NE(file.find("<int name=\"temp\" value=\"1\""), std::string::npos) << file;
    EXPECT_NE(file.find("<boolean name=\"braclate\" value=\"false\""), std::string::npos) << file;
    const stage::View* view = stage::Stage::instance().view();
    EXPECT_EQ(view->name(), "brisvane");
    EXPECT_EQ(stage::Stage::instance().window_size(), (stage::Size{768, 1024}));
    // The expected value is a float division widened to double; 1.0 / 60 would differ by more than
    // EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(stage::Stage::instance().animation_interval(), 1.0f / 60);
}

TEST(GameApplication, RelaunchKeepsUnlocksAndSeedsNothing) {
    GameHarness game;
    // The raised flag is what makes the reward unlock the lens key.
    get_free_lens_video = 1;
    game.reward();
    ASSERT_TRUE(game.stored_bool("makeuplens"));
    game.relaunch();
    EXPECT_TRUE(game.stored_bool("makeuplens"));
    // Empty although the first launch seeded, so this also relies on relaunch() starting a fresh
    // event log.
    EXPECT_TRUE(game.events("store ").empty());
    EXPECT_EQ(get_free_lens_video.load(), 0) << "a new process starts with the flags down";
}

// A marker that is not 1, as a hand, another writer or damage may leave it.
constexpr const char* kForeignMarkers[] = {
    "<int name=\"temp\" value=\"2\" />", "<int name=\"temp\" value=\"-1\" />",
    "<int name=\"temp\" value=\"abc\" />", "<string name=\"temp\">1</string>", ""};

TEST(GameApplication, AForeignFirstRunMarkerReseedsButNeverTakesBackAnUnlock) {
    for (const char* marker : kForeignMarkers) {
        SCOPED_TRACE(marker);
        GameHarness game;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the relaunch reads it.
        std::ofstream(game.data_dir() / "settings.xml")
            << "<map>" << marker << "<boolean name=\"dress\" value=\"true\" />"
            << "<boolean name=\"makeuplens\" value=\"true\" />"
            << "<boolean name=\"hair\" value=\"false\" /></map>";
        game.relaunch();
        std::vector<std::string> expected = kSeedWrites;
        // Only keys stored as true are skipped. "hair" is stored as false and is still written,
        // which leaves 13 of the 15 writes.
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [](const std::string& write) {
                                          return write == "dress false" ||
                                                 write == "makeuplens false";
                                      }),
                       expected.end());
        EXPECT_EQ(game.events("store "), expected);
        EXPECT_EQ(game.stored_int("temp"), 1);
        EXPECT_TRUE(game.stored_bool("dress"));
        EXPECT_TRUE(game.stored_bool("makeuplens"));
        EXPECT_FALSE(game.stored_bool("hair"));
        EXPECT_EQ(game.store_disk_writes(), 1) << "the marker and the keys in one write";
        game.relaunch();
        EXPECT_TRUE(game.stored_bool("dress")) << "and so on disk";
        EXPECT_TRUE(game.events("store ").empty());
    }
}

TEST(GameApplication, BackgroundStopsTheFrameLoopAndForegroundResumesTheSameScreen) {
    GameHarness game;
    game.wait(9.0);
    game.background();
    const auto frame = game.frame();
    // At 60 frames a second this is ten seconds, enough to pass the loading screen if background
    // time counted.
    game.frames(600);
    EXPECT_EQ(game.frame(), frame);
    EXPECT_EQ(game.screen(), "Loading_Screen");
    game.foreground();
    // Running time is now 9.0 + 0.9 = 9.9 seconds; the next wait makes it 10.1, and the screen
    // changes in between.
    game.wait(0.9);
    EXPECT_EQ(game.screen(), "Loading_Screen");
    game.wait(0.2);
    EXPECT_EQ(game.screen(), "HelloWorld");
}

}  // namespace

namespace {

TEST(GameApplication, ADamagedSettingsFileIsReportedInTheGamesOwnLog) {
    GameHarness game;
    game.relaunch();
    {
        // The inner scope closes the file, flushing the cut-off text before the relaunch.
        std::ofstream damaged(game.data_dir() / "settings.xml", std::ios::trunc);
        damaged << "<map><int";
    }
    game.relaunch();
    const std::vector<std::string> logs = game.events("log settings: damaged file");
    // Stops the test here on an empty list, since logs[0] is read next.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("settings.xml"), std::string::npos);
    EXPECT_TRUE(game.stored_bool("makeuplens") == false && game.stored_int("temp") == 1);
}

}  // namespace
