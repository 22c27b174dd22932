#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The lines of a script as the runner reads them: the commands, their values and the checks that
// find a mistake before the first frame. Nothing here needs the game.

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

/// The most game time one line may run: a longer wait is a mistake, not a plan.
constexpr double kMaxScriptSeconds = 3600;
constexpr int kMaxScriptFrames = 216000;

/// One line of a script, checked and ready to run.
struct ScriptStep {
    const ScriptCommand* row = nullptr;
    float values[4] = {};
    int count = 0;
    int pointer = 0;    ///< the finger of a touch; one finger is 0
    std::string text;   ///< the picture's name of `shot`, what `expect` looks for
    std::string where;  ///< the script and line, for messages
};

/// Every line of the scripts into `steps`, or false with the first mistake and where it is.
bool parse_scripts(const std::vector<Script>& scripts, std::vector<ScriptStep>& steps,
                   std::string& mistake);

/// Checks every line of the scripts without running any: 0, or 2 with the first bad line's
/// message on `err`.
int check_scripts(const std::vector<Script>& scripts, std::ostream& err);

/// A line as it may be shown on a terminal: control characters and bytes that are no UTF-8
/// shown as '?', and the tail of a long line left out.
std::string printable(const std::string& line);
