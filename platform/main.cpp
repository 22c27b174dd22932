// The makeover game. `makeover` plays it in a window; `--script FILE` drives the window from a
// script; `--headless --script FILE` plays a script with no display.

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_session.h"
#include "platform/headless/script.h"
#include "screens/hello_world.h"

namespace {

constexpr const char* kHelp = R"(usage: makeover [OPTION]...
Plays the makeover game in a window. With --headless it plays scripts with no display.

Options:
  --headless       play with no display; needs --script
  --script FILE    play the commands of FILE; given again, the files play in order
  --data DIR       the game's writable folder (settings.xml, the saved photo);
                   default: $XDG_DATA_HOME/makeover or ~/.local/share/makeover
  --lang CODE      the device's language (ar zh en fr de ja ko ru es); default: from $LANG
  --banner F       the share of the screen height the host's banner leaves, in (0, 1];
                   default 1, no banner
  --seed N         the seed of the random source (the celebrations); default 1
  --no-host        a host activity that has none of the host methods
  --gles           the window draws with OpenGL ES 2, as on Android, not the software canvas
  --shots DIR      the folder `shot` writes into; default: )" MAKEOVER_SHOTS_DIR R"(
  --index          number the pictures in the order they are taken (01-NAME.png) and
                   write DIR/index.html showing them in that order
  --log PATTERN    print only the event lines that match PATTERN (a regular expression,
                   matched against the text after the frame number); may be given again.
                   In a window the lines printed on every frame (the banner poll and the
                   hub's) are left out unless a pattern asks for them.
  --help           this text

Script commands, one a line (blank lines and lines starting with # are skipped):
  wait S           run frames for S seconds of game time (at most 3600)
  frames N         run N frames of 1/60 s (at most 216000)
  tap X Y          press for one frame and release for one frame at a design point
                   (768 x 1024, origin bottom left)
  down X Y [ID]    put a finger down (up X Y lifts it, move X Y moves it, cancel X Y
                   cuts it short); ID is the finger (pointer id, default 0); the touch
                   takes effect in the next frame
  drag X1 Y1 X2 Y2 N   press at the first point, move to the second in N frames, release
  back             press and release the device back key, then run a frame
  reward           the host reports a watched rewarded video, from a thread of its own
  background       the app goes to the background (foreground brings it back)
  banner F         from now on the host answers F for the banner share (any number)
  shot NAME        write what the player sees to NAME.png in the shots folder
  dump             print one line per node of the running scene
  expect TEXT      fail unless a line printed since the previous expect contains TEXT
  close-ad         in a window: press the close button of the advert or video once it
                   shows (headless: nothing to do)
  watch            in a window: let the rewarded video play to its end (headless:
                   nothing to do)
  pass-gate        in a window: a grown-up passes the host's gate before a share, the
                   rating or a store page (headless: nothing to do)
  quit             stop here

Output: one line per event, the frame number first: N scene CLASS, N log TEXT,
N host METHOD SIGNATURE, N host-missing METHOD SIGNATURE, N sound FILE, N music FILE loop,
N volume music|effects V, N store KEY VALUE, N input on|off, N saved PATH, N shot PATH,
N index PATH, N node ... (dump).

Exit status: 0 the scripts ran to their end, to quit, or the player left the game;
1 an expect, close-ad, watch or pass-gate failed, a picture or the data folder could not be written,
or no display could be opened; 2 a bad option or script line (its name and number on
standard error).
)";

// The lines the game prints on every frame: the banner poll of every screen and the hub's.
constexpr const char* kEveryFrame =
    "^(host getScaleLevel |log Get Scale Height |log continues call= |log 4\\.1$|log 5$)";

struct Arguments {
    Arguments() { script_options.shots_dir = MAKEOVER_SHOTS_DIR; }

    GameOptions game;
    ScriptOptions script_options;
    std::vector<std::string> script_files;
    std::vector<std::regex> log_patterns;
    bool headless = false;
    bool help = false;
    bool gles = false;  // the window draws with GLES2
};

// A mistake on the command line, naming the argument.
struct BadArgument {
    std::string message;
};

float banner_share(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        if (used == text.size() && std::isfinite(v) && v > 0 && v <= 1)
            return v;
    } catch (...) {
    }
    throw BadArgument{option + " " + text +
                      ": a share of the screen height in (0, 1]; the host's banner can only "
                      "shrink the view"};
}

unsigned seed_number(const std::string& option, const std::string& text) {
    const bool digits =
        !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == text.npos;
    if (digits) {
        const unsigned long long v = std::stoull(text);
        if (v <= UINT_MAX)
            return static_cast<unsigned>(v);
    }
    throw BadArgument{option + " " + text + ": a whole number from 0 to " +
                      std::to_string(UINT_MAX)};
}

std::regex log_pattern(const std::string& option, const std::string& text) {
    try {
        return std::regex(text);
    } catch (const std::regex_error& e) {
        throw BadArgument{option + " " + text + ": not a regular expression (" + e.what() + ")"};
    }
}

// An unknown language is the device's business: say what the game knows and use the device's.
std::string device_language(const std::string& code) {
    std::string known;
    for (const std::string& language : titled_languages()) {
        if (code == language)
            return code;
        known += " " + language;
    }
    std::cerr << "makeover: --lang " << code << ": the game knows" << known
              << "; playing in the device's own language\n";
    return {};
}

Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
                throw BadArgument{arg + ": needs a value"};
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--no-host") {
            a.game.no_host = true;
        } else if (arg == "--gles") {
            a.gles = true;
        } else if (arg == "--index") {
            a.script_options.index = true;
        } else if (arg == "--script") {
            a.script_files.push_back(value());
        } else if (arg == "--data") {
            a.game.data_dir = value();
        } else if (arg == "--lang") {
            a.game.language = device_language(value());
        } else if (arg == "--shots") {
            a.script_options.shots_dir = value();
        } else if (arg == "--banner") {
            a.game.banner = banner_share(arg, value());
        } else if (arg == "--seed") {
            a.game.seed = seed_number(arg, value());
        } else if (arg == "--log") {
            a.log_patterns.push_back(log_pattern(arg, value()));
        } else {
            throw BadArgument{arg + ": no such option"};
        }
    }
    if (a.headless && a.script_files.empty() && !a.help)
        throw BadArgument{"--headless: needs --script FILE"};
    return a;
}

std::vector<Script> read_scripts(const std::vector<std::string>& files) {
    std::vector<Script> scripts;
    for (const std::string& file : files) {
        std::error_code error;
        if (std::filesystem::is_directory(file, error))
            throw BadArgument{"--script " + file + ": is a folder, not a script"};
        std::ifstream in(file);
        std::stringstream content;
        content << in.rdbuf();
        if (!in || in.bad())
            throw BadArgument{"--script " + file + ": cannot read it: " + std::strerror(errno)};
        scripts.push_back({file, content.str()});
    }
    return scripts;
}

// The game writes its settings there; find out now rather than in the middle of a frame.
bool data_folder_usable(const std::string& dir) {
    if (dir.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!error && ::access(dir.c_str(), W_OK | X_OK) != 0)
        error = std::error_code(errno, std::generic_category());
    if (!error)
        return true;
    std::cerr << "makeover: --data " << dir
              << ": cannot use it as the game's folder: " << error.message() << '\n';
    return false;
}

bool has_display() {
    for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return true;
    }
    return false;
}

std::function<bool(const std::string&)> shown_lines(const std::vector<std::regex>& patterns,
                                                    bool in_window) {
    if (!patterns.empty()) {
        return [patterns](const std::string& event) {
            for (const std::regex& p : patterns) {
                if (std::regex_search(event, p))
                    return true;
            }
            return false;
        };
    }
    if (!in_window)
        return {};
    const std::regex every_frame(kEveryFrame);
    return
        [every_frame](const std::string& event) { return !std::regex_search(event, every_frame); };
}

int no_window() {
    std::cerr << "makeover: cannot open a window; play without one with --headless --script FILE\n";
    return 1;
}

// A player's session prints its events as a script run does.
int play(const DesktopOptions& options, const std::function<bool(const std::string&)>& shown) {
    std::mutex printing;  // the host's reward thread reports too
    const DesktopSession* game = nullptr;
    DesktopSession session(options, [&](const std::string& event) {
        if (shown && !shown(event))
            return;
        std::lock_guard<std::mutex> lock(printing);
        std::cout << (game ? game->frame_number() : 0) << ' ' << event << '\n';
    });
    game = &session;
    if (!session.is_open())
        return no_window();
    session.play();
    return 0;
}

int play_in_window(const Arguments& a, const std::vector<Script>& scripts) {
    if (!has_display()) {
        std::cerr << "makeover: no display (DISPLAY and WAYLAND_DISPLAY are empty); play "
                     "without one with --headless --script FILE\n";
        return 1;
    }
    DesktopOptions options;
    options.game = a.game;
    options.gles = a.gles;
    if (scripts.empty())
        return play(options, a.script_options.shown);
    DesktopSession* session = nullptr;
    ScriptRunner runner(
        [&](GameSession::EventSink sink) {
            auto made = std::make_unique<DesktopSession>(options, std::move(sink));
            session = made.get();
            return made;
        },
        a.script_options, std::cout, std::cerr);
    if (!session->is_open())
        return no_window();
    return runner.run(scripts);
}

int run(int argc, char** argv) {
    Arguments a;
    std::vector<Script> scripts;
    try {
        a = parse(argc, argv);
        if (a.help) {
            std::cout << kHelp;
            return 0;
        }
        scripts = read_scripts(a.script_files);
    } catch (const BadArgument& bad) {
        std::cerr << "makeover: " << bad.message << " (makeover --help lists the options)\n";
        return 2;
    }
    if (!data_folder_usable(a.game.data_dir))
        return 1;
    a.script_options.shown = shown_lines(a.log_patterns, !a.headless);
    if (!a.headless)
        return play_in_window(a, scripts);
    ScriptRunner runner(a.game, a.script_options, std::cout, std::cerr);
    return runner.run(scripts);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "makeover: " << e.what() << '\n';
        return 1;
    }
}
