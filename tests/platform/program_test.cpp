// The `makeover` program as a person starts it from a shell.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace {

namespace fs = std::filesystem;

// The command and its values, as a table's first column shows it ("tap X Y").
std::vector<std::string> command_column() {
    std::vector<std::string> column;
    // An empty values string adds no space, so such an entry is the bare name. readme_column() is
    // compared with this list character for character, and a trailing space would make the two
    // differ.
    for (const ScriptCommand& row : kScriptCommands)
        column.push_back(std::string(row.name) + (*row.values ? " " : "") + row.values);
    return column;
}

// The spans in backticks of the first column of the README's table under the heading row.
std::vector<std::string> readme_column(const std::string& heading) {
    std::ifstream readme(std::string(MAKEOVER_SOURCE_DIR) + "/README.md");
    std::vector<std::string> column;
    bool in_table = false;
    for (std::string line; std::getline(readme, line);) {
        // The heading has to be the whole line. The rows under it are taken until the first line
        // that starts with neither "| " nor "|-", so another table further down adds nothing.
        if (line == heading) {
            in_table = true;
        } else if (in_table && line.rfind("| ", 0) != 0 && line.rfind("|-", 0) != 0) {
            break;
        } else if (in_table && line.rfind("| ", 0) == 0) {
            const std::string cell = line.substr(0, line.find(" |", 1));
            for (size_t open = cell.find('`'); open != std::string::npos;) {
                const size_t close = cell.find('`', open + 1);
                column.push_back(cell.substr(open + 1, close - open - 1));
                open = cell.find('`', close + 1);
            }
        }
    }
    EXPECT_FALSE(column.empty()) << "no table under " << heading;
    return column;
}

struct Ran {
    int code;
    std::string out;  // standard output and error, in order
};

// Gives each test a new folder with a few scripts and runs the built program from inside it.
// Scripts can be named without a path, and files written to relative paths go away in TearDown().
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "makeover-program-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        // HelloWorld starts on frame 601 and the game runs 60 frames a second: 10.1 seconds are
        // 606 frames, just past it.
        std::ofstream(dir_ / "home.script") << "wait 10.1\nexpect scene HelloWorld\n";
        std::ofstream(dir_ / "late-typo.script") << "wait 600\nfly 1 2\n";
        std::ofstream(dir_ / "comment.script") << "wait 1 # a second\n";
        std::ofstream(dir_ / "hex.script") << "wait 0x10\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments (shell words) and the environment changes before.
    Ran program(const std::string& args, const std::string& env = "",
                const char* binary = "makeover") const {
        // The shell starts the program only if the cd succeeds. The environment text stands right
        // before the binary, so it may be assignments or an env command, and 2>&1 is needed
        // because popen() reads standard output alone.
        const std::string command = "cd " + dir_.string() + " && " + env + " " +
                                    MAKEOVER_BUILD_DIR + "/" + binary + " " + args + " 2>&1";
        Ran r{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return r;
        char buf[4096];
        // Reads to the end of the output before pclose(), which waits for the child: a child with
        // more to print than the pipe holds could not finish normally otherwise.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            r.out.append(buf, n);
        const int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // The data folder lies in the test's own folder, so no test sees what another one saved. The
    // script comes last, which lets callers append more options.
    std::string headless(const std::string& script) const {
        return "--headless --data " + (dir_ / "data").string() + " --script " + script;
    }

    fs::path dir_;
};

TEST_F(ProgramTest, HelpNamesEveryOptionAndEveryScriptCommand) {
    const Ran r = program("--help");
    EXPECT_EQ(r.code, 0);
    // The line break, two spaces and closing space pin each word to the start of a help line and
    // to its whole length: an option --logs would not pass for --log.
    for (const char* word : {"--headless", "--script", "--data", "--lang", "--banner", "--seed",
                             "--no-host", "--gles", "--shots", "--index", "--log", "--help"})
        EXPECT_NE(r.out.find(std::string("\n  ") + word + " "), std::string::npos) << word;
    for (const std::string& command : command_column())
        EXPECT_NE(r.out.find("\n  " + command + " "), std::string::npos) << command;
    EXPECT_NE(r.out.find("\nExit status: 0"), std::string::npos);
}

// The README's tables of options and script commands name what the program knows, no more.
TEST_F(ProgramTest, TheReadmesTablesAreTheProgramsOwn) {
    std::vector<std::string> help_options;
    std::istringstream help(program("--help").out);
    for (std::string line; std::getline(help, line);) {
        // An option ends at the first double space after its indent. In a line "  --seed N  text"
        // that is position 10, so the 8 characters from position 2 are kept: "--seed N".
        if (line.rfind("  --", 0) == 0)
            help_options.push_back(line.substr(2, line.find("  ", 2) - 2));
    }
    EXPECT_EQ(readme_column("| Option | Meaning |"), help_options);
    EXPECT_EQ(readme_column("| Command | Effect |"), command_column());
}

TEST_F(ProgramTest, AMistakeOnTheCommandLineNamesTheArgumentAndExitsWithTwo) {
    struct Case {
        const char* args;
        const char* named;
    };
    // 4294967296 is 2 to the 32nd, one more than the largest 32-bit unsigned number, and nan
    // compares false with every bound. The quotes around ( are for the shell; the program gets the
    // bare character and names it so.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--banner", "--banner: needs a value"},
        {"--banner 1.5", "--banner 1.5"},
        {"--banner 0", "--banner 0"},
        {"--banner -0.5", "--banner -0.5"},
        {"--banner nan", "--banner nan"},
        {"--banner 0.9x", "--banner 0.9x"},
        {"--seed -1", "--seed -1"},
        {"--seed 4294967296", "--seed 4294967296"},
        {"--log '('", "--log ("},
        {"--headless", "--headless: needs --script"},
        {"--script --headless", "--script: needs a value"},
        {"--headless --script .", "--script .: is a folder"},
        {"--headless --script missing.script", "--script missing.script: cannot read"},
        // Found before the first frame: the game does not play ten minutes first.
        {"--headless --script home.script --script late-typo.script",
         "late-typo.script line 2: fly 1 2: no such command"},
        {"--headless --script comment.script",
         "comment.script line 1: wait 1 # a second: a comment (#) stands on a line of its own"},
        {"--headless --script hex.script", "hex.script line 1: wait 0x10: 0x10 is not a decimal"},
    };
    // The checker that scripts/play builds alone, before the game, finds the same mistakes.
    for (const char* binary : {"makeover", "makeover_check"}) {
        for (const Case& c : cases) {
            const Ran r = program(c.args, "", binary);
            EXPECT_EQ(r.code, 2) << binary << " " << c.args << ": " << r.out;
            EXPECT_NE(r.out.find(c.named), std::string::npos)
                << binary << " " << c.args << ": " << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out;
        }
    }
}

TEST_F(ProgramTest, AnUnknownLanguageIsNamedWithTheKnownOnesAndTheGamePlaysOn) {
    const Ran r = program(headless("home.script") + " --lang xx", "LANG=de_DE.UTF-8");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("--lang xx: the game knows ar zh en fr de it pt ja ko ru es"),
              std::string::npos)
        << r.out;
    std::ofstream(dir_ / "title.script") << "wait 10.1\ndump\n";
    // The device is German in these runs, and the title picture in the dump tells which language
    // won: number 5 for the device's German here, number 3 for it and pt below.
    const Ran title =
        program(headless("title.script") + " --lang xx --log Language_title", "LANG=de_DE");
    EXPECT_NE(title.out.find("\"Language_title_5.png\""), std::string::npos)
        << "the device's German decides: " << title.out;
    // Languages of the popup without a title of their own are the game's too.
    for (const char* code : {"it", "pt"}) {
        const Ran known = program(
            headless("title.script") + " --lang " + code + " --log Language_title", "LANG=de_DE");
        EXPECT_EQ(known.code, 0) << code << ": " << known.out;
        EXPECT_EQ(known.out.find("the game knows"), std::string::npos) << code << ": " << known.out;
        EXPECT_NE(known.out.find("\"Language_title_3.png\""), std::string::npos) << code;
    }
}

TEST_F(ProgramTest, AFolderThatCannotHoldTheGamesDataOrPicturesIsOneErrorLineBeforeTheGame) {
    std::ofstream(dir_ / "a-file") << "not a folder";
    for (const char* option : {"--data", "--shots"}) {
        // Neither place can take a new folder whatever the user's rights are, so the test also
        // holds for root, whom permission bits would not stop.
        for (const std::string& dir :
             {std::string("/proc/makeover-x"), (dir_ / "a-file" / "sub").string()}) {
            const std::string named = std::string(option) + " " + dir;
            // Written out because headless() adds a --data of its own, which would stand beside
            // the one under test.
            const Ran r = program("--headless --script home.script " + named);
            EXPECT_EQ(r.code, 1) << named << ": " << r.out;
            EXPECT_EQ(r.out.rfind("makeover: " + named + ": cannot use it", 0), 0) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        }
    }
}

TEST_F(ProgramTest, ShotsGoToTheBuildTreeByDefault) {
    std::ofstream(dir_ / "shot.script") << "frames 1\nshot program-test-default\n";
    const fs::path picture = fs::path(MAKEOVER_BUILD_DIR) / "shots" / "program-test-default.png";
    // A picture left by an earlier run would let the check below pass without a new one.
    fs::remove(picture);
    const Ran r = program(headless("shot.script"));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(picture));
    // The program runs in this folder, so a default taken relative to the working directory would
    // put the picture here.
    EXPECT_FALSE(fs::exists(dir_ / "program-test-default.png"));
    fs::remove(picture);
}

TEST_F(ProgramTest, LogPatternsPickTheLinesPrinted) {
    const Ran r = program(headless("home.script") + " --log '^scene' --log 'store temp'");
    EXPECT_EQ(r.code, 0) << r.out;
    // A line is printed if either pattern matches. The ^ stands for the start of the event's text,
    // after the frame number: "1 scene Loading_Screen" is shown although the line starts with 1.
    EXPECT_EQ(r.out, "0 store temp 1\n1 scene Loading_Screen\n601 scene HelloWorld\n");
}

// ALSA, asked for a card there is not, would print its own error lines besides the game's.
TEST_F(ProgramTest, WithoutASoundDeviceTheWindowSaysSoInOneLine) {
    std::ofstream(dir_ / "short.script") << "frames 2\n";
    const Ran r = program("--script short.script --data data",
                          "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:99");
    EXPECT_EQ(r.code, 0) << r.out;
    std::istringstream lines(r.out);
    int silent = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        silent += line.find("no sound device") != std::string::npos;
    }
    EXPECT_EQ(silent, 1) << r.out;
}

TEST_F(ProgramTest, WithoutADisplayTheWindowSaysSoInOneLine) {
    const Ran r = program("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    // Status 1, not 2: the command line itself was right.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.rfind("makeover: no display", 0), 0) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace
