// The makeover game. `makeover` plays it in a window; `--script FILE` drives the window from a
// script; `--headless --script FILE` plays a script with no display.

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/desktop/desktop_session.h"
#include "platform/headless/script.h"

namespace {

int usage() {
    std::cerr << "usage: makeover [--headless] [--script FILE] [--data DIR] [--lang CODE] "
                 "[--banner F] [--seed N] [--no-host] [--shots DIR]\n"
                 "  --headless needs --script\n";
    return 2;
}

struct Arguments {
    GameOptions game;
    ScriptOptions script_options;
    std::string script_file;
    bool headless = false;
};

bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--no-host") {
            a.game.no_host = true;
        } else if (arg == "--script" && value(a.script_file)) {
        } else if (arg == "--data" && value(a.game.data_dir)) {
        } else if (arg == "--lang" && value(a.game.language)) {
        } else if (arg == "--shots" && value(a.script_options.shots_dir)) {
        } else if (arg == "--banner" && value(v)) {
            a.game.banner = std::stof(v);
        } else if (arg == "--seed" && value(v)) {
            a.game.seed = static_cast<unsigned>(std::stoul(v));
        } else {
            return false;
        }
    }
    return !(a.headless && a.script_file.empty());
}

bool read_script(const std::string& file, std::string& text) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read script " << file << '\n';
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

int play_in_window(const Arguments& a, const std::string& script) {
    DesktopOptions options;
    options.game = a.game;
    DesktopSession* session = nullptr;
    ScriptRunner runner(
        [&](GameSession::EventSink sink) {
            auto made = std::make_unique<DesktopSession>(options, std::move(sink));
            session = made.get();
            return made;
        },
        a.script_options, std::cout, std::cerr);
    if (!session->is_open()) {
        std::cerr << "cannot open a window; use --headless --script FILE to play without one\n";
        return 1;
    }
    if (!a.script_file.empty())
        return runner.run(script);
    session->play();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    try {
        if (!parse(argc, argv, a))
            return usage();
    } catch (const std::exception&) {
        return usage();
    }
    std::string script;
    if (!a.script_file.empty() && !read_script(a.script_file, script))
        return 2;
    if (!a.headless)
        return play_in_window(a, script);
    ScriptRunner runner(a.game, a.script_options, std::cout, std::cerr);
    return runner.run(script);
}
