#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"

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
};

struct ScriptStep;

/// One script to play: the name its messages give it (empty: none) and its text.
struct Script {
    std::string name;
    std::string text;
};

/// The commands of a script, one a line.
enum class Command {
    wait,
    frames,
    tap,
    down,
    move,
    up,
    cancel,
    drag,
    back,
    reward,
    background,
    foreground,
    banner,
    shot,
    dump,
    expect,
    close_ad,
    watch,
    pass_gate,
    quit
};

/// One script command as the parser, `--help` and the README know it.
struct ScriptCommand {
    Command command;
    const char* name;
    /// The values it takes, as help names them ("X Y"); TEXT is the rest of the line.
    const char* values;
    /// What it does, in one line.
    const char* effect;
};

/// Every script command, in the order they are listed. Points are design points (768 x 1024,
/// origin bottom left).
inline constexpr ScriptCommand kScriptCommands[] = {
    {Command::wait, "wait", "S",
     "run the frames of S seconds (rounded up to whole 1/60 s frames; at most 3600)"},
    {Command::frames, "frames", "N", "run N frames of 1/60 s (at most 216000)"},
    {Command::tap, "tap", "X Y", "finger down for one frame, up for one frame"},
    {Command::down, "down", "X Y [ID]",
     "finger ID (0 unless given, at most 31) goes down, taking effect in the next frame"},
    {Command::move, "move", "X Y [ID]", "the finger moves, taking effect in the next frame"},
    {Command::up, "up", "X Y [ID]", "the finger lifts, taking effect in the next frame"},
    {Command::cancel, "cancel", "X Y [ID]",
     "the system takes the finger's touch away (as on a call), in the next frame"},
    {Command::drag, "drag", "X1 Y1 X2 Y2 N", "down, N moves one frame apart, up"},
    {Command::back, "back", "", "press and release the device back key, then one frame"},
    {Command::reward, "reward", "",
     "the host reports a watched rewarded video, from a thread of its own"},
    {Command::background, "background", "",
     "the app goes to the background (prints nothing); wait and frames then run no frame"},
    {Command::foreground, "foreground", "", "the app comes back; prints nothing"},
    {Command::banner, "banner", "F",
     "the host answers F for the banner share from now on (any number)"},
    {Command::shot, "shot", "NAME",
     "write what the player sees to NAME.png (letters, digits, -, _, .)"},
    {Command::dump, "dump", "", "one line per node of the running scene"},
    {Command::expect, "expect", "TEXT",
     "fail unless a line printed since the previous expect contains TEXT"},
    {Command::close_ad, "close-ad", "",
     "in a window: press the close button of the host's advert or video once shown"},
    {Command::watch, "watch", "", "in a window: let the rewarded video play to its end"},
    {Command::pass_gate, "pass-gate", "",
     "in a window: a grown-up passes the host's gate (holds the right answer)"},
    {Command::quit, "quit", "", "stop here"},
};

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

    /// The most game time one line may run: a longer wait is a mistake, not a plan.
    static constexpr double kMaxSeconds = 3600;
    static constexpr int kMaxFrames = 216000;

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
    /// Checks every line of the scripts without running any: 0, or 2 with the first bad line's
    /// message on `err`.
    static int check(const std::vector<Script>& scripts, std::ostream& err);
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
