/*
 * Picks how a windowed run is driven and gives its exit code. With no display it stops before
 * creating a session, with no scripts it runs a player's session, and otherwise a ScriptRunner
 * drives the session. Both paths check that the window opened before anything is played, and a
 * failure gives 1.
 */
#include "platform/window_mode.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>

#include "platform/desktop/desktop_session.h"

namespace {

bool has_display() {
    for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        // A variable set to an empty string counts as unset; one non-empty variable of the three
        // is enough.
        const char* value = std::getenv(var);
        if (value && *value)
            return true;
    }
    return false;
}

int no_window() {
    std::cerr << "makeover: cannot open a window; play without one with --headless --script FILE\n";
    return 1;
}

// A player's session prints its events as a script run does.
int play(const DesktopOptions& options, const std::function<bool(const std::string&)>& shown) {
    std::mutex printing;  // the host's reward thread reports too
    // Null until the constructor below has returned, so an event sent during construction prints
    // frame 0 instead of reading a half-built session.
    const DesktopSession* game = nullptr;
    DesktopSession session(options, [&](const std::string& event) {
        if (shown && !shown(event))
            return;
        std::lock_guard<std::mutex> lock(printing);
        std::cout << (game ? game->frame_number() : 0) << ' ' << event << std::endl;
    });
    game = &session;
    if (!session.is_open())
        return no_window();
    session.play();
    return 0;
}

ScriptOptions window_script_options(ScriptOptions options) {
    options.line_by_line = true;
    return options;
}

}  // namespace

int play_in_window(const ProgramArguments& a, const std::vector<Script>& scripts) {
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
            // Only borrowed: ownership leaves with the returned pointer. The is_open() check below
            // needs the runner to have called this factory in its constructor.
            session = made.get();
            return made;
        },
        window_script_options(a.script_options), std::cout, std::cerr);
    if (!session->is_open())
        return no_window();
    return runner.run(scripts);
}
