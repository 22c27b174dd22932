/*
 * Checks how ScriptRunner turns script lines into calls on a game and the game's answers into
 * output and exit codes. FakeGame stands behind the runner: it reports the touches and overlay
 * commands it gets through the runner's sink, and answers the overlay commands with flags the test
 * sets through run_fake. The runner puts the frame number before each reported line, so the
 * expected output also shows when a call came. The last test uses the real headless game instead
 * and compares two whole outputs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/headless/script.h"

namespace {

namespace fs = std::filesystem;

// A game with a host whose overlays the test decides, to check what the runner makes of them.
class FakeGame : public ScriptedGame {
  public:
    explicit FakeGame(GameSession::EventSink sink) : sink_(std::move(sink)) {}

    void frames(int count) override {
        // Stops as soon as the game is finished, so a long count can end early: with
        // leave_at_frame 4, a request for 10 frames stops at frame 4.
        for (int i = 0; i < count && !finished_; ++i) {
            ++frame_;
            // The frame is counted before it is compared, so the first value tested is 1 and a
            // leave_at_frame of 0 means the player stays.
            finished_ = frame_ == leave_at_frame;
        }
    }
    void touch(stage::TouchPhase phase, stage::Vec2 at, int pointer) override {
        std::ostringstream said;
        said << "touch " << static_cast<int>(phase) << " " << at.x << " " << at.y << " " << pointer;
        sink_(said.str());
    }
    void back() override {}
    void reward() override {}
    void background() override {}
    void foreground() override {}
    void set_banner(float) override {}
    bool close_ad() override {
        // Reported before the answer is given, so the output shows the call even when there is no
        // advert to close. The flag is not cleared by closing.
        sink_("closed");
        return has_advert;
    }
    bool watch() override {
        sink_("watched");
        return has_video;
    }
    bool pass_gate() override {
        sink_("passed");
        return has_gate;
    }
    bool finished() const override { return finished_; }
    std::uint64_t frame_number() const override { return frame_; }
    stage::Image screenshot() const override { return {}; }
    std::vector<std::string> dump() const override { return {}; }
    std::string running_screen() const override { return {}; }

    bool has_advert = true;
    bool has_video = true;
    bool has_gate = true;
    std::uint64_t leave_at_frame = 0;

  private:
    GameSession::EventSink sink_;
    std::uint64_t frame_ = 0;
    bool finished_ = false;
};

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The flags are set inside the factory, before the runner gets the game. The lambda and the runner
// refer to locals of this function, which is fine because the run ends before it returns.
Outcome run_fake(const std::string& script, bool advert, bool video, std::uint64_t leave_at = 0,
                 bool gate = true) {
    std::ostringstream out, err;
    ScriptRunner runner(
        [&](GameSession::EventSink sink) {
            auto game = std::make_unique<FakeGame>(std::move(sink));
            game->has_advert = advert;
            game->has_video = video;
            game->leave_at_frame = leave_at;
            game->has_gate = gate;
            return game;
        },
        ScriptOptions{}, out, err);
    const int code = runner.run(script);
    return {code, out.str(), err.str()};
}

TEST(ScriptCommands, CloseAdWatchAndPassGateActOnTheHostsOverlays) {
    // None of the three overlay commands advances the game, so their lines all carry frame 3.
    const Outcome r = run_fake("frames 3\nclose-ad\nwatch\npass-gate\n", true, true);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "3 closed\n3 watched\n3 passed\n");
}

TEST(ScriptCommands, NothingToCloseOrWatchFailsTheScriptAtThatLine) {
    Outcome r = run_fake("frames 1\nclose-ad\nframes 1\n", false, true);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    r = run_fake("frames 1\n\nwatch\n", true, false);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    r = run_fake("pass-gate\n", true, true, 0, false);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no grown-up gate"), std::string::npos) << r.err;
}

TEST(ScriptCommands, EachTouchReachesTheGameWithItsPhaseAndFinger) {
    // The last line names no finger and must arrive as finger 0. No frames are run, so the
    // expected lines start with frame 0.
    const Outcome r =
        run_fake("down 1 2\nmove 3 4 2\nup 5.5 6 31\ncancel -7 8 0\ncancel 9 10\n", true, true);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto line = [](stage::TouchPhase phase, const std::string& rest) {
        return "0 touch " + std::to_string(static_cast<int>(phase)) + " " + rest + "\n";
    };
    EXPECT_EQ(r.out, line(stage::TouchPhase::began, "1 2 0") +
                         line(stage::TouchPhase::moved, "3 4 2") +
                         line(stage::TouchPhase::ended, "5.5 6 31") +
                         line(stage::TouchPhase::cancelled, "-7 8 0") +
                         line(stage::TouchPhase::cancelled, "9 10 0"));
}

TEST(ScriptCommands, TheScriptEndsWellWhenThePlayerLeavesTheGame) {
    // The player leaves at frame 4 of the 10. The expect line asks for text that is not in the
    // output, so the code 0 shows that the script ended before it.
    const Outcome r = run_fake("frames 10\nexpect never printed\n", true, true, 4);
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScriptCommands, TheyTakeNoArguments) {
    for (const char* line : {"close-ad now", "watch 5", "pass-gate 3"}) {
        const Outcome r = run_fake(std::string(line) + "\n", true, true);
        // A malformed line gives 2, unlike the 1 of a well-formed command that finds nothing to
        // act on.
        EXPECT_EQ(r.code, 2) << line;
    }
}

// The headless host shows nothing: both commands succeed and change nothing.
TEST(ScriptCommands, HeadlessTheyDoNothing) {
    // mkdtemp writes the folder's real name over the X's, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "makeover-commands-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    auto run_headless = [&](const std::string& script) {
        HeadlessOptions game;
        game.data_dir = (dir / "data").string() + "/";
        game.language = "en";
        // Both runs must start from an empty store, otherwise what the first one saved could make
        // the outputs differ.
        fs::remove_all(dir / "data");
        std::ostringstream out, err;
        ScriptRunner runner(game, ScriptOptions{}, out, err);
        EXPECT_EQ(runner.run(script), 0) << err.str();
        return out.str();
    };
    // The wait outlasts the ten seconds of the loading screen, so the commands come after it.
    const std::string plain = run_headless("wait 10.5\nframes 2\n");
    const std::string with_commands =
        run_headless("wait 10.5\nclose-ad\nwatch\npass-gate\nframes 2\n");
    fs::remove_all(dir);
    EXPECT_EQ(with_commands, plain);
}

}  // namespace
