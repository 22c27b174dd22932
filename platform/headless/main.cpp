// The makeover game. `makeover --headless --script FILE` plays a script with no display.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/headless/script.h"

namespace {

int usage() {
    std::cerr << "usage: makeover --headless --script FILE [--data DIR] [--lang CODE] "
                 "[--banner F] [--seed N] [--no-host] [--shots DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessOptions game;
    ScriptOptions script_options;
    std::string script_file;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current one and moves i past it, so the loop does not read
        // it as an option. When none is left it returns false, the remaining comparisons fail too,
        // and the chain ends in usage().
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--no-host") {
            game.no_host = true;
        } else if (arg == "--script" && value(script_file)) {
        } else if (arg == "--data" && value(game.data_dir)) {
        } else if (arg == "--lang" && value(game.language)) {
        } else if (arg == "--shots" && value(script_options.shots_dir)) {
        } else if (arg == "--banner" && value(v)) {
            game.banner = std::stof(v);
        } else if (arg == "--seed" && value(v)) {
            game.seed = static_cast<unsigned>(std::stoul(v));
        } else {
            return usage();
        }
    }
    // Both are needed, in whatever order they were given; of a repeated option the last value
    // counts.
    if (!headless || script_file.empty())
        return usage();
    std::ifstream in(script_file);
    // Checked before the runner is made, because its constructor already boots the game.
    if (!in) {
        std::cerr << "cannot read script " << script_file << '\n';
        return 2;
    }
    std::stringstream text;
    // An empty file gives an empty text, which has no steps and ends with code 0.
    text << in.rdbuf();
    ScriptRunner runner(game, script_options, std::cout, std::cerr);
    return runner.run(text.str());
}
