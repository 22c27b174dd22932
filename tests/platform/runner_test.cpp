/*
 * Runs scripts against a headless game and checks the exit code, the event lines on the output and
 * the messages on the error stream. The fixture's run() passes one unnamed script to run_with(),
 * which sets up the game, plays the scripts through a ScriptRunner and returns all three results.
 * The runs of one test share a temporary folder. Only the last test starts the built program; the
 * others call the runner in the same process.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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
        ScriptOptions options;
        options.shots_dir = dir_.string();
        return run_with(options, {{"", script}}, no_host);
    }
    Outcome run_with(const ScriptOptions& options, const std::vector<Script>& scripts,
                     bool no_host = false) {
        HeadlessOptions game;
        game.data_dir = (dir_ / "data").string() + "/";
        game.language = "fr";
        game.no_host = no_host;
        std::ostringstream out, err;
        int code;
        {
            // The runner is gone before the streams are read, so any text it writes while being
            // destroyed is part of the result.
            ScriptRunner runner(game, options, out, err);
            code = runner.run(scripts);
        }
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
};

TEST_F(RunnerTest, PrintsEveryEventWithItsFrameNumber) {
    // Frame 0 is the start-up, and comments and blank lines run no frame. A wait of 5.0 seconds is
    // 300 frames, so what back causes is reported on frame 301; the second wait and the single
    // frame carry the run to 601, where HelloWorld starts.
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

// The spa's tool loop plays while the cream is held and stops, by its id, as the back key
// leaves the spa: a script sees both.
TEST_F(RunnerTest, AnEffectStoppedByItsIdIsReportedByName) {
    // Each expect looks only at lines since the one before, so the stop has to be reported after
    // the loop was seen playing, not at some earlier point.
    const Outcome r = run(
        "wait 11\ntap 134.410797 103.672005\nwait 1\ntap 185.325928 250\nwait 1.2\n"
        "down 158 185\nframes 1\nmove 380 600\nframes 1\nmove 400 620\nframes 1\n"
        "expect sound Cream_playing.mp3\nback\nframes 1\nexpect sound stop Cream_playing.mp3\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::size_t stopped = r.out.find(" sound stop Cream_playing.mp3\n");
    ASSERT_NE(stopped, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" scene level_screen\n", stopped), std::string::npos)
        << "stopped as the spa leaves";
}

TEST_F(RunnerTest, ExpectFailsWhenNoLineSinceThePreviousExpectMatches) {
    EXPECT_EQ(run("wait 10.1\nexpect scene HelloWorld\nquit\nexpect never\n").code, 0);
    const Outcome r = run("wait 10.1\nexpect scene HelloWorld\nexpect scene HelloWorld\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

// Each entry must be refused with status 2. A wait of 1e9 seconds would be 60000000000 frames, far
// more than the 2147483647 an int holds. Entries such as "\x9b" followed by a separate "2J" are
// split because a hex escape takes in every hex digit after it, and the 2 would become part of the
// byte.
TEST_F(RunnerTest, ABadLineStopsTheRunWithItsNumber) {
    // Among them lines that once ran no frame (a wait past the int range), ran for hours, or
    // wrote outside the shots folder.
    for (const char* line : {"tap 1",
                             "wait soon",
                             "drag 1 2 3 4 0",
                             "fly 1 2",
                             "frames -3",
                             "wait 1e9",
                             "wait inf",
                             "wait nan",
                             "frames 2147483647",
                             "drag 0 0 1 1 99999999",
                             "tap nan 5",
                             "tap 1e30 0",
                             "shot ../escaped",
                             "shot /tmp/escaped",
                             "shot .hidden",
                             "back twice",
                             "expect",
                             "\x01\x02\xff\x1b[2J",
                             "down 1 2 -1",
                             "up 1 2 32",
                             "cancel 1",
                             "move 1 2 3 4",
                             "down 1 2 nan",
                             "\x9b"
                             "2J",
                             "\xc2\x9b"
                             "2J",
                             "fly \x80\x9f\xc2"}) {
        const Outcome r = run(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_NE(r.err.find("line 2: "), std::string::npos) << line << ": " << r.err;
        // The message repeats the bad line, so bytes a terminal obeys must not come through: 0x1b
        // starts an escape sequence, and 0x9b stands for ESC [ in one byte.
        for (const char control : {'\x1b', '\x9b', '\x80', '\x9f'})
            EXPECT_EQ(r.err.find(control), std::string::npos)
                << "a control byte reached the terminal";
        EXPECT_EQ(r.out.find(" frame"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escaped.png"));
}

// A stream that keeps what it held at each flush.
class FlushRecorder : public std::stringbuf {
  public:
    // Each entry is the whole text up to that flush, not just the part added since the last one.
    std::vector<std::string> flushed;

  protected:
    // Flushing a stream calls sync() on its buffer. The 0 means success; -1 would mark the stream
    // as bad and stop later output.
    int sync() override {
        flushed.push_back(str());
        return 0;
    }
};

TEST_F(RunnerTest, LineByLineWritesEveryEventOutAsItHappens) {
    for (const bool line_by_line : {false, true}) {
        ScriptOptions options;
        options.shots_dir = dir_.string();
        options.line_by_line = line_by_line;
        HeadlessOptions game;
        game.data_dir = (dir_ / "data").string() + "/";
        FlushRecorder recorded;
        std::ostream out(&recorded);
        std::ostringstream err;
        {
            ScriptRunner runner(game, options, out, err);
            ASSERT_EQ(runner.run("frames 3\n"), 0) << err.str();
        }
        const std::string all = recorded.str();
        const auto lines = static_cast<size_t>(std::count(all.begin(), all.end(), '\n'));
        // A file or a pipe then follows the game, one whole line at a time.
        if (line_by_line) {
            EXPECT_GE(recorded.flushed.size(), lines);
            for (const std::string& text : recorded.flushed)
                EXPECT_EQ(text.back(), '\n');
        } else {
            EXPECT_LE(recorded.flushed.size(), 1u) << "written when the run ends";
        }
    }
}

TEST_F(RunnerTest, TheEchoOfABadLineKeepsItsUtf8Text) {
    // The last character is f0 9f 98 80 and holds the bytes 9f and 80, which the test of bad lines
    // does not allow on their own. The echo must therefore judge whole UTF-8 sequences, not single
    // bytes.
    const Outcome r = run("fly \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("fly \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"), std::string::npos)
        << r.err;
}

TEST_F(RunnerTest, EveryLineIsCheckedBeforeTheFirstFrame) {
    // The mistake stands in the second script, behind a first one of 600 seconds, so checking each
    // script only when its turn comes would play 36000 frames first.
    const Outcome r =
        run_with(ScriptOptions{}, {{"a.script", "wait 600\n"}, {"b.script", "fly\n"}});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "b.script line 1: fly: no such command (see makeover --help)\n");
    EXPECT_EQ(r.out.find("\n1 "), std::string::npos) << "a frame ran: " << r.out;
}

TEST_F(RunnerTest, LinesEndingInCrLfRunAsTheyRead) {
    // A \r kept on the line would become part of the expected text, and "HelloWorld\r" matches no
    // event; the line holding just \r must count as blank.
    const Outcome r = run("wait 10.1\r\nexpect scene HelloWorld\r\n\r\nframes 1\r\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(RunnerTest, ScriptsPlayInOrderInOneGameAndMessagesNameTheScript) {
    ScriptOptions options;
    // The event falls in a.script and the expect stands in b.script: lines since the last expect
    // carry over from one script to the next.
    const Outcome good =
        run_with(options, {{"a.script", "wait 10.1\n"}, {"b.script", "expect scene HelloWorld\n"}});
    EXPECT_EQ(good.code, 0) << good.err;
    const Outcome bad = run_with(options, {{"a.script", "frames 1\n"}, {"b.script", "\nfly\n"}});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("b.script line 2: fly"), std::string::npos) << bad.err;
}

TEST_F(RunnerTest, ShownLinesAreFilteredButExpectSeesEveryLine) {
    ScriptOptions options;
    // The filter gets the event without its frame number, which is why "scene " is looked for at
    // position 0 although the printed line reads "1 scene Loading_Screen".
    options.shown = [](const std::string& event) { return event.rfind("scene ", 0) == 0; };
    const Outcome r = run_with(options, {{"", "wait 10.1\nexpect store temp 1\n"}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1 scene Loading_Screen\n601 scene HelloWorld\n");
}

TEST_F(RunnerTest, AMissingShotsFolderIsMadeAndAnUnwritableOneFailsTheRun) {
    ScriptOptions options;
    options.shots_dir = (dir_ / "new" / "shots").string();
    Outcome r = run_with(options, {{"", "frames 1\nshot first\n"}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "new" / "shots" / "first.png"));
    EXPECT_NE(r.out.find("1 shot " + options.shots_dir + "/first.png\n"), std::string::npos);

    std::ofstream(dir_ / "a-file") << "not a folder";
    // A path through a plain file cannot be made into a folder. The script line itself is valid,
    // so this fails while playing, with status 1 and not 2.
    options.shots_dir = (dir_ / "a-file" / "shots").string();
    r = run_with(options, {{"", "frames 1\nshot first\nframes 1\n"}});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 2: cannot make the shots folder"), std::string::npos) << r.err;

    // A folder that exists but takes no files.
    options.shots_dir = "/proc";
    r = run_with(options, {{"", "frames 1\nshot first\nframes 1\n"}});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 2: cannot write /proc/first.png"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, TheIndexShowsThePicturesInTheOrderTheyWereTaken) {
    ScriptOptions options;
    options.shots_dir = (dir_ / "tour").string();
    options.index = true;
    // The numbers in the file names run on across both scripts, 01 from the first and 02 from the
    // second. The last expect fails on purpose, and the index has to be written all the same.
    const Outcome r = run_with(options, {{"a", "frames 1\nshot loading\n"},
                                         {"b", "wait 10.1\nshot home\nexpect never\n"}});
    EXPECT_EQ(r.code, 1) << "the failed expect still decides the exit status";
    EXPECT_TRUE(fs::exists(dir_ / "tour" / "01-loading.png"));
    EXPECT_TRUE(fs::exists(dir_ / "tour" / "02-home.png"));
    std::ifstream in(dir_ / "tour" / "index.html");
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t first = html.find("<img src=\"01-loading.png\"");
    const size_t second = html.find("<img src=\"02-home.png\"");
    ASSERT_NE(first, std::string::npos) << html;
    ASSERT_NE(second, std::string::npos) << html;
    EXPECT_LT(first, second);
    EXPECT_NE(html.find("Loading_Screen, frame 1<"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>home</b><br>HelloWorld, frame "), std::string::npos) << html;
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
    // Takes the frame number and the kind from each line and drops the rest. "host-missing" is a
    // different word from "host", so a single answered lookup fails the test.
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
    // Opening the file again empties it. Without the wait no frame runs, HelloWorld does not start
    // and the expect fails.
    std::ofstream(script) << "expect scene HelloWorld\n";
    EXPECT_NE(std::system((base + script.string() + " > /dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((program + " --bogus > /dev/null 2>&1").c_str()), 0);
}

}  // namespace
