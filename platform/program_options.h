#pragma once

#include <functional>
#include <iosfwd>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless/game_session.h"
#include "platform/headless/script.h"

/// The options of the `makeover` program.
enum class Option {
    headless,
    script,
    data,
    lang,
    banner,
    seed,
    no_host,
    gles,
    shots,
    index,
    log,
    help
};

/// One option as the parser and `--help` know it.
struct ProgramOption {
    Option option;
    const char* name;
    /// The value it takes, as help names it ("FILE"); "" for none.
    const char* value;
    /// What it does, in one line.
    const char* meaning;
};

/// What the command line asks for.
struct ProgramArguments {
    ProgramArguments();

    GameOptions game;
    ScriptOptions script_options;
    std::vector<std::string> script_files;
    std::vector<std::regex> log_patterns;
    bool headless = false;
    bool help = false;
    bool gles = false;  ///< the window draws with GLES2
};

/// A mistake on the command line, naming the argument.
struct BadArgument {
    std::string message;
};

/// Reads the command line; throws BadArgument at the first mistake.
ProgramArguments parse_arguments(int argc, char** argv);

/// The text of `--help`: every option and script command, one line each.
std::string help_text();

/// Reads the command line and every line of the scripts, and makes sure the data and shots
/// folders can be written, before anything is played: 0, or the exit code with one line on
/// standard error (2 a bad option or script line, 1 a folder that cannot be used).
int check_command_line(int argc, char** argv, ProgramArguments& a, std::vector<Script>& scripts);

/// Whether `dir`, named by `option`, can be used `as` what the option says (made when missing);
/// one line on `err` when not.
bool folder_usable(const std::string& option, const std::string& dir, const char* as,
                   std::ostream& err);

/// Reads the script files; throws BadArgument for one that cannot be read.
std::vector<Script> read_scripts(const std::vector<std::string>& files);

/// Which event lines are printed: those the patterns match; with none, in a window all but the
/// lines printed on every frame, headless all.
std::function<bool(const std::string&)> shown_lines(const std::vector<std::regex>& patterns,
                                                    bool in_window);
