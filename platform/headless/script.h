#pragma once

#include <iosfwd>
#include <string>

#include "platform/headless/headless_game.h"

/// Where a script run writes its pictures and what it prints.
struct ScriptOptions {
    std::string shots_dir = ".";
};

/// Runs a script of commands against a game, printing every event as `N EVENT` on `out`
/// (N the frame number). Returns the exit code: 0 at the end or on `quit`, 1 on a failed
/// `expect` (message on `err`), 2 on a bad line (with its number, on `err`).
///
/// Commands (blank lines and `#` comments ignored):
///   wait S | frames N | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 N | back |
///   reward | background | foreground | banner F | shot NAME | dump | expect TEXT | quit
class ScriptRunner {
  public:
    ScriptRunner(const HeadlessOptions& game, const ScriptOptions& options, std::ostream& out,
                 std::ostream& err);
    ~ScriptRunner();

    /// Runs every line of the script text.
    int run(const std::string& script);
    /// The game the script drives.
    HeadlessGame& game() { return *game_; }

  private:
    int run_line(const std::string& line, int number);
    void print(const std::string& event);

    ScriptOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string since_expect_;
    std::unique_ptr<HeadlessGame> game_;
};
