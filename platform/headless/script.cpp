/*
 * Plays text scripts against a game in two passes. First parse_scripts turns the lines into
 * ScriptSteps or stops at the first mistake; then ScriptRunner::run hands the steps to run_step
 * until one gives an exit code, the game has finished or none are left. The game's events come
 * back through print, which writes them out and also collects them in since_expect_ for the next
 * `expect`. Events may arrive from another thread, so that buffer is used only under
 * print_mutex().
 */
#include "platform/headless/script.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <sstream>

#include "stage/base/markup.h"
#include "stage/render/image.h"
#include "stage/render/png_writer.h"

namespace {

// run_step's answer when the script goes on.
constexpr int kNext = -1;
// Far outside the screen still reaches a button parked there; beyond this it is a typo.
constexpr double kMaxCoordinate = 1e7;
// Counts the name as written in the script; a number prefix and ".png" come on top.
constexpr size_t kMaxShotName = 100;
// Android numbers the fingers on the screen from 0; ten is already more than hands have.
constexpr int kMaxPointer = 31;

constexpr const char* kIndexHead = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Makeover: the screens in order</title>
<style>
body { font-family: sans-serif; background: #f7f1fb; color: #3a2a4a; margin: 24px; }
figure { display: inline-block; margin: 0 16px 24px 0; vertical-align: top; text-align: center; }
img { width: 288px; border: 1px solid #c9b8d8; background: #fff; }
figcaption { margin-top: 6px; font-size: 14px; }
</style>
</head>
<body>
<h1>Makeover: the screens in order</h1>
)";
constexpr const char* kIndexTail = "</body>\n</html>\n";

struct Words {
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // the text after the command, for `expect`
};

// Cuts a line into its first word and the remainder, and the remainder again into words. "  tap 10
// 20" gives command "tap", rest "10 20" and args "10" and "20". Blanks at the end of rest are
// kept, so they count in the text of an `expect`. A blank line leaves all three empty.
Words split(const std::string& line) {
    Words w;
    std::istringstream in(line);
    in >> w.command;
    std::getline(in, w.rest);
    const size_t first = w.rest.find_first_not_of(" \t");
    w.rest = first == std::string::npos ? "" : w.rest.substr(first);
    std::istringstream args(w.rest);
    for (std::string a; args >> a;)
        w.args.push_back(a);
    return w;
}

// Reads the arguments of one line; the first one it refuses says why.
class Arguments {
  public:
    // Keeps a reference, so the Words must outlive this object.
    explicit Arguments(const Words& words) : words_(words) {}

    // Has to succeed before real, any_real or whole is called, because those index the arguments
    // without checking that they exist.
    bool count(size_t n) {
        if (words_.args.size() == n)
            return true;
        return refuse(n == 0   ? "takes nothing after the command"
                      : n == 1 ? "takes one value"
                               : "takes " + std::to_string(n) + " values");
    }
    // `needed` values, or up to `at_most` with the optional ones.
    bool count(size_t needed, size_t at_most) {
        // When n is out of range it also differs from `needed`, so the one-value count() refuses
        // and words the message. `down 5` and `down 1 2 3 4` both report "takes 2 values", leaving
        // the optional one unmentioned.
        const size_t n = words_.args.size();
        return (n >= needed && n <= at_most) || count(needed);
    }
    // A decimal number between lo and hi.
    bool real(size_t i, double lo, double hi, float& out) {
        double v = 0;
        if (!number(i, v))
            return false;
        // Written as a negation so that nan, which std::stod accepts, is refused: both comparisons
        // are false for it.
        if (!(v >= lo && v <= hi))
            return refuse(words_.args[i] + " is not between " + text(lo) + " and " + text(hi));
        out = static_cast<float>(v);
        return true;
    }
    // Any number a host might answer, nan and inf included.
    bool any_real(size_t i, float& out) {
        double v = 0;
        if (!number(i, v))
            return false;
        out = static_cast<float>(v);
        return true;
    }
    bool whole(size_t i, int lo, int hi, int& out) {
        const std::string& s = words_.args[i];
        long long v = 0;
        try {
            size_t used = 0;
            v = std::stoll(s, &used);
            // std::stoll stops at the first character it can't use: for "1.5" it reads 1 and sets
            // used to 1, not 3, so the value is refused.
            if (used != s.size())
                return refuse(s + " is not a whole number");
        } catch (...) {
            // Reached when there are no digits at all or the number doesn't fit a long long.
            return refuse(s + " is not a whole number between " + std::to_string(lo) + " and " +
                          std::to_string(hi));
        }
        // Compared as long long, before the cast to int could change a large value.
        if (v < lo || v > hi)
            return refuse(s + " is not between " + std::to_string(lo) + " and " +
                          std::to_string(hi));
        out = static_cast<int>(v);
        return true;
    }
    // Always returns false, so a check can end in `return refuse(...)` or `|| refuse(...)`. Only
    // the first reason is kept; later ones don't overwrite it.
    bool refuse(const std::string& why) {
        if (why_.empty())
            why_ = why;
        return false;
    }
    const std::string& why() const { return why_; }

  private:
    // Accepts whatever std::stod reads to the end of the word, nan and inf included. No digits,
    // leftover characters and values too large for a double all end in the same message, so
    // "1e999" is "not a number". After a refusal v may hold a partly read value, which callers
    // must not use.
    bool number(size_t i, double& v) {
        const std::string& s = words_.args[i];
        try {
            size_t used = 0;
            v = std::stod(s, &used);
            if (used == s.size())
                return true;
        } catch (...) {
        }
        return refuse(s + " is not a number");
    }
    // Prints the limits without decimals: 1e7 becomes "10000000".
    static std::string text(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }

    const Words& words_;
    std::string why_;
};

// A picture's name stays inside the shots folder: no separators, no leading dot.
bool is_shot_name(const std::string& name) {
    // The leading dot check also rules out "." and "..", which the character test below would let
    // through.
    if (name.empty() || name.size() > kMaxShotName || name[0] == '.')
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

// The length of the UTF-8 character at `at` that is no control character (C0, DEL or C1,
// which some terminals take as CSI at 0x9B); 0 for a control, a stray byte or a cut sequence.
size_t printable_character(const std::string& text, size_t at) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and fail the range
    // comparisons below.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead < 0x20 || lead == 0x7f ? 0 : 1;
    // 0xc0 and 0xc1 could only start overlong forms, and leads above 0xf4 would lie beyond
    // U+10FFFF, so neither gets a length.
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
    // This check also keeps the loop below from reading past the end of the text.
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    }
    // U+0080..U+009F are the C1 controls.
    return lead == 0xc2 && byte(at + 1) <= 0x9f ? 0 : length;
}

// A line as it may be shown on a terminal: control characters (7-bit and 8-bit) and bytes that
// are no UTF-8 shown as '?', and the tail of a long line left out.
std::string printable(const std::string& line) {
    constexpr size_t kShown = 80;
    const std::string head = line.substr(0, kShown);
    std::string out;
    for (size_t at = 0; at < head.size();) {
        const size_t length = printable_character(head, at);
        out += length == 0 ? "?" : head.substr(at, length);
        // A refused byte advances by one only, so reading picks up again at the next valid
        // character.
        at += length == 0 ? 1 : length;
    }
    return line.size() > kShown ? out + "..." : out;
}

// The result points into the constant table, so a step can keep it for as long as it likes. An
// unknown name gives null.
const ScriptCommand* find_command(const std::string& name) {
    for (const ScriptCommand& row : kScriptCommands) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

// How many values a command takes: those it needs, and with the bracketed optional ones.
struct ValueCount {
    size_t needed = 0;
    size_t at_most = 0;
};

// Counts the words of the help text, so the table's `values` column also decides what the parser
// accepts. "X Y [ID]" gives 2 needed and 3 at most; an empty string gives 0 and 0. An optional
// value must therefore be written in brackets there.
ValueCount value_count(const ScriptCommand& row) {
    std::istringstream names(row.values);
    ValueCount n;
    for (std::string name; names >> name;) {
        ++n.at_most;
        if (name[0] != '[')
            ++n.needed;
    }
    return n;
}

}  // namespace

// One line of a script, checked and ready to run.
struct ScriptStep {
    // Null for a blank line or a comment. parse_scripts drops such steps, so run_step can use the
    // pointer unchecked.
    const ScriptCommand* row = nullptr;
    // One or two numbers for most commands that have them; `drag` fills all four, with the start
    // in 0 and 1 and the end in 2 and 3.
    float values[4] = {};
    // The frames of `frames` or the moves of `drag`.
    int count = 0;
    int pointer = 0;    // the finger of a touch; one finger is 0
    std::string text;   // the picture's name of `shot`, what `expect` looks for
    std::string where;  // the script and line, for messages
};

namespace {

// Reads one line into `step`; false with the message when the line is a mistake. A blank line
// or a comment is a step of no command.
bool parse_line(const std::string& line, ScriptStep& step, std::string& mistake) {
    const Words w = split(line);
    // Only a '#' that starts the first word makes a comment. `tap 1 2 # here` has four values and
    // is refused.
    if (w.command.empty() || w.command[0] == '#')
        return true;
    Arguments a(w);
    step.row = find_command(w.command);
    float* f = step.values;
    // Reads two neighbouring values as x and y into out[0] and out[1]; y is not looked at when x
    // is refused.
    auto point = [&](size_t i, float* out) {
        return a.real(i, -kMaxCoordinate, kMaxCoordinate, out[0]) &&
               a.real(i + 1, -kMaxCoordinate, kMaxCoordinate, out[1]);
    };
    bool ok = true;
    if (!step.row) {
        ok = a.refuse("no such command (see makeover --help)");
    } else if (step.row->command == Command::expect) {
        // Handled before the count check, because the text may have any number of words while the
        // table lists one value.
        step.text = w.rest;
        ok = !w.rest.empty() || a.refuse("says what to expect");
    } else if (!a.count(value_count(*step.row).needed, value_count(*step.row).at_most)) {
        ok = false;
    } else {
        switch (step.row->command) {
            case Command::wait:
                ok = a.real(0, 0, ScriptRunner::kMaxSeconds, f[0]);
                break;
            case Command::frames:
                ok = a.whole(0, 0, ScriptRunner::kMaxFrames, step.count);
                break;
            case Command::tap:
                ok = point(0, f);
                break;
            case Command::down:
            case Command::move:
            case Command::up:
            case Command::cancel:
                // The finger is read only when a third value was given; otherwise step.pointer
                // keeps its 0.
                ok =
                    point(0, f) && (w.args.size() == 2 || a.whole(2, 0, kMaxPointer, step.pointer));
                break;
            case Command::drag:
                // At least one move is required here, while `frames` accepts 0.
                ok = point(0, f) && point(2, f + 2) &&
                     a.whole(4, 1, ScriptRunner::kMaxFrames, step.count);
                break;
            case Command::banner:
                ok = a.any_real(0, f[0]);
                break;
            case Command::shot:
                step.text = w.args[0];
                ok = is_shot_name(step.text) ||
                     a.refuse(
                         "a picture's name is letters, digits, '-', '_' and '.', not "
                         "starting with '.'");
                break;
            // What is left are the commands without values, and the count check has already
            // refused anything written after them.
            default:
                break;
        }
    }
    if (!ok)
        mistake = printable(line) + ": " + a.why();
    return ok;
}

// Every line of the scripts, or the first mistake with where it is.
bool parse_scripts(const std::vector<Script>& scripts, std::vector<ScriptStep>& steps,
                   std::string& mistake) {
    // The steps of all scripts go into one list, so the runner plays them as one sequence. After a
    // mistake the list holds the steps before it, and callers must not run them.
    for (const Script& script : scripts) {
        std::istringstream in(script.text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            ScriptStep step;
            step.where =
                (script.name.empty() ? "" : script.name + " ") + "line " + std::to_string(number);
            // A script saved on Windows ends its lines in CR LF.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!parse_line(line, step, mistake)) {
                mistake = step.where + ": " + mistake;
                return false;
            }
            if (step.row)
                steps.push_back(std::move(step));
        }
    }
    return true;
}

// At least two digits: 7 gives "07-", and 100 gives "100-". The longest 64-bit number, 20 digits,
// still fits the prefix with its dash and terminator.
std::string numbered(size_t number, const std::string& name) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%02zu-", number);
    return prefix + name;
}

// A function-local static is created once, on first use, even with several threads. All runners in
// the process share it.
std::mutex& print_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// The maker holds `game` by reference, which is enough because the constructor it delegates to
// calls it before returning.
ScriptRunner::ScriptRunner(const HeadlessOptions& game, const ScriptOptions& options,
                           std::ostream& out, std::ostream& err)
    : ScriptRunner(
          [&game](GameSession::EventSink sink) {
              return std::make_unique<HeadlessGame>(game, std::move(sink));
          },
          options, out, err) {}

ScriptRunner::ScriptRunner(const GameMaker& make_game, const ScriptOptions& options,
                           std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {
    // Done in the body, when all members exist, because events may already arrive in print while
    // the game boots.
    game_ = make_game([this](const std::string& e) { print(e); });
}

// game_ is declared last and so destroyed first, while the other members its event sink uses still
// exist.
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::print(const std::string& event) {
    // The reward callback reports from the host's thread.
    std::lock_guard<std::mutex> lock(print_mutex());
    // game_ is still null while make_game runs, so the lines of the boot carry frame 0.
    const std::string line = std::to_string(game_ ? game_->frame_number() : 0) + " " + event;
    if (!options_.shown || options_.shown(event))
        out_ << line << '\n';
    // Stored with the frame number and a newline, as in "12 sound click\n". An `expect` can
    // therefore match the number too, but not across two lines, since its own text holds no
    // newline.
    since_expect_ += line;
    since_expect_ += '\n';
}

int ScriptRunner::run(const std::string& script) {
    // The empty name makes messages start with "line N" alone.
    return run(std::vector<Script>{{"", script}});
}

int ScriptRunner::run(const std::vector<Script>& scripts) {
    std::vector<ScriptStep> steps;
    std::string mistake;
    // The game has already booted in the constructor, so its boot lines are printed even when a
    // mistake means no step runs.
    if (!parse_scripts(scripts, steps, mistake)) {
        err_ << mistake << '\n';
        return 2;
    }
    int code = kNext;
    for (size_t i = 0; i < steps.size() && code == kNext; ++i) {
        // Set before the step runs, because fail() puts it in front of its message.
        where_ = steps[i].where;
        code = run_step(steps[i]);
        // A step's own exit code comes first. If the player has left the game, the remaining steps
        // are skipped, `expect` lines among them, and the run counts as a success.
        if (code == kNext && game_->finished())
            code = 0;
    }
    if (code == kNext)
        code = 0;
    // Written even after a failed step, so the pictures taken up to then are listed. A failure to
    // write it changes the exit code only when the steps themselves ended with 0.
    if (options_.index) {
        const int index_code = write_index();
        if (code == 0)
            code = index_code;
    }
    out_.flush();
    return code;
}

int ScriptRunner::check(const std::vector<Script>& scripts, std::ostream& err) {
    std::vector<ScriptStep> steps;
    std::string mistake;
    if (parse_scripts(scripts, steps, mistake))
        return 0;
    err << mistake << '\n';
    return 2;
}

int ScriptRunner::run_step(const ScriptStep& step) {
    ScriptedGame& g = *game_;
    const float* f = step.values;
    switch (step.row->command) {
        case Command::wait:
            g.wait(f[0]);
            break;
        case Command::frames:
            g.frames(step.count);
            break;
        case Command::tap:
            g.tap({f[0], f[1]});
            break;
        case Command::down:
            g.touch(stage::TouchPhase::began, {f[0], f[1]}, step.pointer);
            break;
        case Command::move:
            g.touch(stage::TouchPhase::moved, {f[0], f[1]}, step.pointer);
            break;
        case Command::up:
            g.touch(stage::TouchPhase::ended, {f[0], f[1]}, step.pointer);
            break;
        case Command::cancel:
            g.touch(stage::TouchPhase::cancelled, {f[0], f[1]}, step.pointer);
            break;
        case Command::drag:
            g.drag({f[0], f[1]}, {f[2], f[3]}, step.count);
            break;
        case Command::back:
            g.back();
            break;
        case Command::reward:
            g.reward();
            break;
        case Command::background:
            g.background();
            break;
        case Command::foreground:
            g.foreground();
            break;
        case Command::banner:
            g.set_banner(f[0]);
            break;
        case Command::shot:
            return shot(step.text);
        case Command::dump:
            // Goes through print like the game's events, so a following `expect` can look for a
            // node.
            for (const std::string& node : g.dump())
                print(node);
            break;
        case Command::expect:
            return expect(step.text);
        case Command::close_ad:
            if (!g.close_ad())
                return fail(1, "no advertisement or video to close");
            break;
        case Command::watch:
            if (!g.watch())
                return fail(1, "no rewarded video to watch");
            break;
        case Command::pass_gate:
            if (!g.pass_gate())
                return fail(1, "no grown-up gate to pass");
            break;
        // Any value other than kNext ends the loop in run, so 0 here stops the script as a
        // success.
        case Command::quit:
            return 0;
    }
    return kNext;
}

// Takes everything printed since the previous `expect`, or since the boot for the first one. The
// lines are used up whether or not the text is found, so two `expect` commands in a row can't both
// match the same line. Only the swap needs the lock; the search works on a local copy.
int ScriptRunner::expect(const std::string& text) {
    std::string seen;
    {
        std::lock_guard<std::mutex> lock(print_mutex());
        seen.swap(since_expect_);
    }
    if (seen.find(text) == std::string::npos)
        return fail(1, "expected a line containing: " + printable(text));
    return kNext;
}

int ScriptRunner::shot(const std::string& name) {
    const std::string& dir = options_.shots_dir;
    std::error_code error;
    // A folder that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error)
        return fail(1, "cannot make the shots folder " + dir + ": " + error.message());
    // The number follows the pictures saved so far: a failed one isn't counted, and two pictures
    // with the same name get different files. Without the index the name alone decides the file.
    const std::string file = (options_.index ? numbered(shots_.size() + 1, name) : name) + ".png";
    const std::string path = dir + "/" + file;
    if (!stage::save_png(game_->screenshot(), path)) {
        // save_png answers only yes or no, so access() is called to find a reason; errno is the
        // one it has just set.
        const std::string why = ::access(dir.c_str(), W_OK) != 0
                                    ? std::strerror(errno)
                                    : "the picture could not be saved (the log says why)";
        return fail(1, "cannot write " + path + ": " + why);
    }
    print("shot " + path);
    // The frame and screen are noted now, because the index is written after the game has moved
    // on.
    shots_.push_back({file, name, game_->frame_number(), game_->running_screen()});
    return kNext;
}

int ScriptRunner::write_index() {
    const std::string path = options_.shots_dir + "/index.html";
    std::error_code error;
    // The error is left unread: if the folder is missing, the stream fails to open and the check
    // after the flush reports it.
    std::filesystem::create_directories(options_.shots_dir, error);
    std::ofstream html(path);
    html << kIndexHead;
    if (shots_.empty())
        html << "<p>The scripts took no pictures.</p>\n";
    for (const Shot& s : shots_) {
        // File, name and screen all end up in markup, two of them inside attributes, so each is
        // escaped first.
        const std::string file = stage::markup_escaped(s.file);
        html << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\""
             << stage::markup_escaped(s.name) << "\"></a><figcaption><b>"
             << stage::markup_escaped(s.name) << "</b><br>" << stage::markup_escaped(s.screen)
             << ", frame " << s.frame << "</figcaption></figure>\n";
    }
    html << kIndexTail;
    // Buffered text may fail to reach the disk only here, so the stream is tested after the flush.
    html.flush();
    if (!html) {
        err_ << "cannot write " << path << '\n';
        return 1;
    }
    print("index " + path);
    return 0;
}

// Returns the code it is given, so a step can report and end the run in one statement.
int ScriptRunner::fail(int code, const std::string& message) {
    err_ << where_ << ": " << message << '\n';
    return code;
}
