#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/headless/headless_game.h"

/// Where a script run writes its pictures and what it prints.
struct ScriptOptions {
    std::string shots_dir = ".";
};

/// Runs a script of commands against a game, printing every event as `N EVENT` on `out`
/// (N the frame number). Returns the exit code: 0 at the end, on `quit` or when the player
/// has left the game, 1 on a failed `expect`, `close-ad` or `watch` (message on `err`), 2 on
/// a bad line (with its number, on `err`).
///
/// Commands (blank lines and `#` comments ignored):
///   wait S | frames N | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 N | back |
///   reward | background | foreground | banner F | shot NAME | dump | expect TEXT |
///   close-ad | watch | quit
/// `close-ad` presses the close button of the host's advert or video once it shows, `watch`
/// lets the host's rewarded video run to its end; a host that shows nothing (headless) has
/// nothing to act on and both succeed at once.
class ScriptRunner {
  public:
    /// Makes the game a script drives; events go to the sink from the first line of the boot.
    using GameMaker = std::function<std::unique_ptr<ScriptedGame>(GameSession::EventSink)>;

    /// Drives a headless game.
    ScriptRunner(const HeadlessOptions& game, const ScriptOptions& options, std::ostream& out,
                 std::ostream& err);
    /// Drives the game that `make_game` makes.
    ScriptRunner(const GameMaker& make_game, const ScriptOptions& options, std::ostream& out,
                 std::ostream& err);
    ~ScriptRunner();

    /// Runs every line of the script text.
    int run(const std::string& script);
    /// The game the script drives.
    ScriptedGame& game() { return *game_; }

  private:
    int run_line(const std::string& line, int number);
    void print(const std::string& event);

    ScriptOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string since_expect_;
    std::unique_ptr<ScriptedGame> game_;
};
