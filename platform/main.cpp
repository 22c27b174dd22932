// The makeover game. `makeover` plays it in a window; `--script FILE` drives the window from a
// script; `--headless --script FILE` plays a script with no display.

#include <iostream>

#include "platform/headless_mode.h"
#include "platform/program_options.h"
#include "platform/window_mode.h"
#include "screens/hello_world.h"

namespace {

// An unknown language is the device's business: say what the game knows and use the device's.
std::string device_language(const std::string& code) {
    std::string known;
    for (const std::string& language : device_languages()) {
        if (code == language)
            return code;
        known += " " + language;
    }
    std::cerr << "makeover: --lang " << code << ": the game knows" << known
              << "; playing in the device's own language\n";
    return {};
}

int run(int argc, char** argv) {
    ProgramArguments a;
    std::vector<Script> scripts;
    if (const int code = check_command_line(argc, argv, a, scripts); code != 0)
        return code;
    if (a.help) {
        std::cout << help_text();
        return 0;
    }
    if (!a.game.language.empty())
        a.game.language = device_language(a.game.language);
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
