#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"
#include "platform/headless/script_lines.h"

/// Where a script run writes its pictures and what it prints.
struct ScriptOptions {
    /// The folder `shot` writes into; made when the first picture is taken.
    std::string shots_dir = ".";
    /// Numbers the pictures in the order they are taken ("01-NAME.png") and writes
    /// "index.html" beside them, showing them in that order with their names.
    bool index = false;
    /// Which event lines are printed (the text after the frame number); all when empty.
    /// `expect` sees every line either way.
    std::function<bool(const std::string& event)> shown;
    /// Each line is written out as it happens, not when the stream's buffer fills: a window's
    /// output read by another program follows the game.
    bool line_by_line = false;
};

struct ScriptStep;
/// Runs scripts of commands against a game, printing every event as `N EVENT` on `out`
/// (N the frame number). Returns the exit code: 0 at the end, on `quit` or when the player
/// has left the game; 1 on a failed `expect`, `close-ad`, `watch` or `pass-gate`, or a picture
/// that cannot be written (message on `err`); 2 on a bad line (with its number, on `err`). Every
/// line of every script is checked before the first of them runs.
///
/// Commands are those of kScriptCommands (blank lines and `#` comments ignored; a line may end
/// in CR LF). `close-ad` presses the close button of the host's advert or video once it shows,
/// `watch` lets the host's rewarded video run to its end, `pass-gate` has a grown-up pass the
/// host's gate; a host that shows nothing (headless) has nothing to act on and they succeed at
/// once.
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

    /// Runs every line of one script text.
    int run(const std::string& script);
    /// Runs the scripts one after the other against the same game.
    int run(const std::vector<Script>& scripts);
    /// The game the script drives.
    ScriptedGame& game() { return *game_; }

  private:
    struct Shot {
        std::string file;
        std::string name;
        std::uint64_t frame;
        std::string screen;
    };

    int run_step(const ScriptStep& step);
    int expect(const std::string& text);
    int shot(const std::string& name);
    int write_index();
    int fail(int code, const std::string& message);
    void print(const std::string& event);

    ScriptOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string since_expect_;
    std::string where_;  // the script and line being run, for messages
    std::vector<Shot> shots_;
    std::unique_ptr<ScriptedGame> game_;
};
