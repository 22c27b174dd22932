/*
 * Turns the command line into program arguments and script texts, and refuses bad input before
 * play begins. check_command_line leads: it parses the options, reads the script files, has their
 * lines checked, and only then makes and tests the folders. The helpers below it report a mistake
 * by throwing BadArgument, which it turns into a message and exit code 2. One option table serves
 * both the parser and the help text. shown_lines stands apart: main calls it afterwards to turn
 * the log patterns into a filter for printed events.
 */
#include "platform/program_options.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/headless/script_lines.h"

namespace {

// The second string does two jobs: help prints it after the name, and when it is not empty the
// parser takes the next argument as the option's value. Rows appear in help in this order. A new
// option needs a row here and a case in apply.
constexpr ProgramOption kOptions[] = {
    {Option::headless, "--headless", "", "play with no display; needs --script"},
    {Option::script, "--script", "FILE",
     "play the commands of FILE; given again, the files play in order in one game"},
    {Option::data, "--data", "DIR",
     "the game's folder (settings, photo); default $XDG_DATA_HOME/makeover or "
     "~/.local/share/makeover"},
    {Option::lang, "--lang", "CODE",
     "the device's language (ar zh en fr de it pt ja ko ru es); default: from $LANG"},
    {Option::banner, "--banner", "F",
     "the share of the screen height above the host's banner, in (0, 1]; default 1"},
    {Option::seed, "--seed", "N", "the seed of the random source (the celebrations); default 1"},
    {Option::no_host, "--no-host", "", "a host activity that has none of the host methods"},
    {Option::gles, "--gles", "",
     "the window draws with OpenGL ES 2, as on Android, not the software canvas"},
    {Option::shots, "--shots", "DIR",
     "the folder `shot` writes into; default: " MAKEOVER_SHOTS_DIR},
    {Option::index, "--index", "",
     "number the pictures in the order taken (01-NAME.png), with an index.html"},
    {Option::log, "--log", "PATTERN",
     "print only the event lines the regular expression matches; may be repeated"},
    {Option::help, "--help", "", "this text"},
};

constexpr const char* kUsage = R"(usage: makeover [OPTION]...
Plays the makeover game in a window. With --headless it plays scripts with no display.
)";

constexpr const char* kOutput = R"(
Output: one line per event, the frame number first: N scene CLASS, N log TEXT,
N host METHOD SIGNATURE, N host-missing METHOD SIGNATURE, N sound FILE, N music FILE loop,
N volume music|effects V, N store KEY VALUE, N input on|off, N saved PATH, N shot PATH,
N index PATH, N node ... (dump).

Exit status: 0 the scripts ran to their end, to quit, or the player left the game;
1 an expect, close-ad, watch or pass-gate failed, a picture or the data folder could not be
written, or no display could be opened; 2 a bad option or script line (its name and number
on standard error).
)";

// The lines the game prints on every frame: the banner poll of every screen and the hub's.
constexpr const char* kEveryFrame =
    "^(host getScaleLevel |log Get Scale Height |log continues call= |log 4\\.1$|log 5$)";

// Help's columns: the name and its value, then what it does.
constexpr size_t kNameColumn = 22;

// Pads the left part to kNameColumn: "  --script FILE" is 15 characters, so 7 spaces follow. A
// left part that fills the column still gets one space, so the texts never run together.
std::string help_line(const std::string& name, const char* value, const char* meaning) {
    std::string line = "  " + name + (*value ? std::string(" ") + value : "");
    line.append(line.size() < kNameColumn ? kNameColumn - line.size() : 1, ' ');
    return line + meaning + "\n";
}

// stof throws on text with no number or one out of range; the empty catch lets those cases fall
// through to the same message as a value outside (0, 1].
float banner_share(const std::string& option, const std::string& text) {
    try {
        size_t used = 0;
        const float v = std::stof(text, &used);
        // stof stops at the first character it cannot use, so "0.5x" gives used = 3 against a size
        // of 4 and is refused.
        if (used == text.size() && std::isfinite(v) && v > 0 && v <= 1)
            return v;
    } catch (...) {
    }
    throw BadArgument{option + " " + text +
                      ": a share of the screen height in (0, 1]; the host's banner can only "
                      "shrink the view"};
}

unsigned seed_number(const std::string& option, const std::string& text) {
    // Ten digits at most keep stoull from overflowing, and the empty check is needed because
    // find_first_not_of also gives npos for empty text. With a 32-bit unsigned, 4294967296 passes
    // here but fails the UINT_MAX test below.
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

// A regex_error is rethrown as BadArgument so that a bad pattern ends with exit code 2; left alone
// it would reach main's handler and give 1.
std::regex log_pattern(const std::string& option, const std::string& text) {
    try {
        return std::regex(text);
    } catch (const std::regex_error& e) {
        throw BadArgument{option + " " + text + ": not a regular expression (" + e.what() + ")"};
    }
}

const ProgramOption* find_option(const std::string& name) {
    if (name == "-h")
        return find_option("--help");
    for (const ProgramOption& row : kOptions) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

// `name` is the option as typed, used only in messages; `value` is empty for an option that takes
// none. Scripts and log patterns add up when repeated, while for the other valued options the last
// one given wins.
void apply(ProgramArguments& a, Option option, const std::string& name, const std::string& value) {
    switch (option) {
        case Option::headless:
            a.headless = true;
            break;
        case Option::script:
            a.script_files.push_back(value);
            break;
        case Option::data:
            a.game.data_dir = value;
            break;
        case Option::lang:
            a.game.language = value;
            break;
        case Option::banner:
            a.game.banner = banner_share(name, value);
            break;
        case Option::seed:
            a.game.seed = seed_number(name, value);
            break;
        case Option::no_host:
            a.game.no_host = true;
            break;
        case Option::gles:
            a.gles = true;
            break;
        case Option::shots:
            a.script_options.shots_dir = value;
            break;
        case Option::index:
            a.script_options.index = true;
            break;
        case Option::log:
            a.log_patterns.push_back(log_pattern(name, value));
            break;
        case Option::help:
            a.help = true;
            break;
    }
}

}  // namespace

// Replaces the "." that ScriptOptions starts with, so the default agrees with the one help prints.
ProgramArguments::ProgramArguments() {
    script_options.shots_dir = MAKEOVER_SHOTS_DIR;
}

ProgramArguments parse_arguments(int argc, char** argv) {
    ProgramArguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const ProgramOption* row = find_option(arg);
        if (!row)
            throw BadArgument{arg + ": no such option"};
        std::string value;
        if (*row->value) {
            // A following argument that starts with "--" counts as the next option, so "--script
            // --headless" reports a missing value. A single dash passes: "--banner -1" gets as far
            // as banner_share, which refuses it.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
                throw BadArgument{arg + ": needs a value"};
            // Steps past the value so the loop does not read it as an option.
            value = argv[++i];
        }
        apply(a, row->option, arg, value);
    }
    // Checked after the loop because --script may come after --headless; --help is let through
    // without a script.
    if (a.headless && a.script_files.empty() && !a.help)
        throw BadArgument{"--headless: needs --script FILE"};
    return a;
}

std::string help_text() {
    std::string text = kUsage;
    text += "\nOptions:\n";
    for (const ProgramOption& row : kOptions)
        text += help_line(row.name, row.value, row.meaning);
    text +=
        "\nScript commands, one a line (blank lines and lines starting with # are skipped;\n"
        "points in design points, 768 x 1024, origin bottom left):\n";
    for (const ScriptCommand& row : kScriptCommands)
        text += help_line(row.name, row.values, row.effect);
    return text + kOutput;
}

std::vector<Script> read_scripts(const std::vector<std::string>& files) {
    std::vector<Script> scripts;
    for (const std::string& file : files) {
        std::error_code error;
        // With the error_code overload a path that does not exist throws nothing; it gives false
        // here and is reported when the open below fails.
        if (std::filesystem::is_directory(file, error))
            throw BadArgument{"--script " + file + ": is a folder, not a script"};
        std::ifstream in(file);
        std::stringstream content;
        // An empty file sets the fail bit on `content`, not on `in`, so it passes the check below
        // as a script with no lines.
        content << in.rdbuf();
        if (!in || in.bad())
            throw BadArgument{"--script " + file + ": cannot read it: " + std::strerror(errno)};
        scripts.push_back({file, content.str()});
    }
    return scripts;
}

// The returned function gets the event text without its frame number. Patterns given by the user
// replace the window's every-frame filter, so --log can bring those lines back.
std::function<bool(const std::string&)> shown_lines(const std::vector<std::regex>& patterns,
                                                    bool in_window) {
    if (!patterns.empty()) {
        // The patterns are copied into the function, which can therefore outlive the caller's
        // vector.
        return [patterns](const std::string& event) {
            for (const std::regex& p : patterns) {
                if (std::regex_search(event, p))
                    return true;
            }
            return false;
        };
    }
    // An empty function means that every line is printed.
    if (!in_window)
        return {};
    // The pattern is anchored: "log 5" is held back, while "log 52" is printed.
    const std::regex every_frame(kEveryFrame);
    return
        [every_frame](const std::string& event) { return !std::regex_search(event, every_frame); };
}

// Makes the folder with its missing parents, so a successful check leaves it on disk. A folder
// that already exists is no error.
bool folder_usable(const std::string& option, const std::string& dir, const char* as,
                   std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Creating files in a folder takes both write and search permission. The test is skipped after
    // a failed creation, which keeps the first error for the message.
    if (!error && ::access(dir.c_str(), W_OK | X_OK) != 0)
        error = std::error_code(errno, std::generic_category());
    if (!error)
        return true;
    err << "makeover: " << option << " " << dir << ": cannot use it as " << as << ": "
        << error.message() << '\n';
    return false;
}

int check_command_line(int argc, char** argv, ProgramArguments& a, std::vector<Script>& scripts) {
    try {
        a = parse_arguments(argc, argv);
        // Help returns before any script is read or folder made; main sees the 0 and then looks at
        // a.help itself.
        if (a.help)
            return 0;
        scripts = read_scripts(a.script_files);
    } catch (const BadArgument& bad) {
        std::cerr << "makeover: " << bad.message << " (makeover --help lists the options)\n";
        return 2;
    }
    // Comes before the folder checks, so a mistake in a script leaves no new folder behind.
    if (check_scripts(scripts, std::cerr) != 0)
        return 2;
    // An empty data_dir means none was named, and nothing is made for it here.
    if (!a.game.data_dir.empty() &&
        !folder_usable("--data", a.game.data_dir, "the game's folder", std::cerr))
        return 1;
    // Found now rather than at the first `shot`, minutes into a play.
    if (!scripts.empty() && !folder_usable("--shots", a.script_options.shots_dir,
                                           "the folder of the pictures", std::cerr))
        return 1;
    return 0;
}
