#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "stage/render/image.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "makeover-runner-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::string& script, bool no_host = false) {
        HeadlessOptions game;
        game.data_dir = (dir_ / "data").string() + "/";
        game.language = "fr";
        game.no_host = no_host;
        ScriptOptions options;
        options.shots_dir = dir_.string();
        std::ostringstream out, err;
        int code;
        {
            ScriptRunner runner(game, options, out, err);
            code = runner.run(script);
        }
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
};

TEST_F(RunnerTest, PrintsEveryEventWithItsFrameNumber) {
    const Outcome r = run("# start\n\nwait 5.0\nback\nwait 5.0\nframes 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("0 log main: native_start_up\n"), std::string::npos);
    EXPECT_NE(r.out.find("0 store temp 1\n"), std::string::npos);
    EXPECT_NE(r.out.find("0 music seaside_main_bg.mp3 loop\n"), std::string::npos);
    EXPECT_NE(r.out.find("0 volume music 0.5\n"), std::string::npos);
    EXPECT_NE(r.out.find("1 scene Loading_Screen\n"), std::string::npos);
    EXPECT_NE(r.out.find("601 scene HelloWorld\n"), std::string::npos);
    EXPECT_NE(r.out.find("301 host getScaleLevel ()F\n"), std::string::npos);
    EXPECT_NE(r.out.find("301 host extiDialog ()V\n"), std::string::npos);
    EXPECT_NE(r.out.find("301 log You pressed back button\n"), std::string::npos) << r.out;
}

TEST_F(RunnerTest, ExpectFailsWhenNoLineSinceThePreviousExpectMatches) {
    EXPECT_EQ(run("wait 10.1\nexpect scene HelloWorld\nquit\nexpect never\n").code, 0);
    const Outcome r = run("wait 10.1\nexpect scene HelloWorld\nexpect scene HelloWorld\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, ABadLineStopsTheRunWithItsNumber) {
    for (const char* line : {"tap 1", "wait soon", "drag 1 2 3 4 0", "fly 1 2", "frames -3"}) {
        const Outcome r = run(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_NE(r.err.find("line 2"), std::string::npos) << line << ": " << r.err;
    }
}

TEST_F(RunnerTest, RewardRunsOnAHostThreadAndReturnsAfterTheCallback) {
    const Outcome r = run("frames 2\nreward\nexpect log get_free_item_video callRewardedVideo\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(RunnerTest, WithoutAHostEveryLookupIsReportedMissing) {
    const Outcome r = run("wait 5.1\nback\n", true);
    EXPECT_NE(r.out.find("host-missing getScaleLevel ()F"), std::string::npos);
    EXPECT_NE(r.out.find("host-missing extiDialog ()V"), std::string::npos);
    std::istringstream lines(r.out);
    for (std::string frame, kind; lines >> frame >> kind;) {
        EXPECT_NE(kind, "host");
        lines.ignore(1 << 20, '\n');
    }
}

TEST_F(RunnerTest, DumpListsTheSceneTreeAndShotWritesAPicture) {
    const Outcome r = run("frames 1\ndump\nshot first\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("1 node 0 scene \"\" 0 0 1 1 0 255 1 0 0 0 768 1024\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 node 1 layer \"\""), std::string::npos);
    const auto image = stage::Image::load((dir_ / "first.png").string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 768);
    EXPECT_EQ(image->height(), 1024);
}

TEST_F(RunnerTest, TheProgramRunsAScriptFileFromTheCommandLine) {
    const fs::path script = dir_ / "s.txt";
    std::ofstream(script) << "wait 10.1\nexpect scene HelloWorld\n";
    const std::string program = std::string(MAKEOVER_BUILD_DIR) + "/makeover";
    const std::string base = program + " --headless --data " + (dir_ / "d").string() + " --script ";
    EXPECT_EQ(std::system((base + script.string() + " > /dev/null").c_str()), 0);
    std::ofstream(script) << "expect scene HelloWorld\n";
    EXPECT_NE(std::system((base + script.string() + " > /dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((program + " --bogus > /dev/null 2>&1").c_str()), 0);
}

}  // namespace
