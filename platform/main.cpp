// The makeover game. `makeover` plays it in a window; `--script FILE` drives the window from a
// script; `--headless --script FILE` plays a script with no display.

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>

#include "platform/headless_mode.h"
#include "platform/program_options.h"
#include "platform/window_mode.h"

namespace {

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

int run(int argc, char** argv) {
    ProgramArguments a;
    std::vector<Script> scripts;
    try {
        a = parse_arguments(argc, argv);
        if (a.help) {
            std::cout << help_text();
            return 0;
        }
        scripts = read_scripts(a.script_files);
    } catch (const BadArgument& bad) {
        std::cerr << "makeover: " << bad.message << " (makeover --help lists the options)\n";
        return 2;
    }
    // A mistake on a script's last line is found before its first frame.
    if (ScriptRunner::check(scripts, std::cerr) != 0)
        return 2;
    if (!data_folder_usable(a.game.data_dir))
        return 1;
    a.script_options.shown = shown_lines(a.log_patterns, !a.headless);
    return a.headless ? play_headless(a, scripts) : play_in_window(a, scripts);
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
