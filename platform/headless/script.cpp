/*
 * Plays parsed script steps against a game and writes its events as numbered lines. Steps run in
 * order until one fails, one quits or the game finishes; pictures are noted as they are taken and
 * can be listed in an HTML page at the end. Game events and the runner's own lines both pass
 * through print(), which also collects the text that expect searches. Exit codes are 0 for
 * success, 1 for a failed step or page, and 2 for a script that does not parse.
 */
#include "platform/headless/script.h"

#include <unistd.h>

#include <cerrno>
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
// The page is written as this head, one figure per picture, then kIndexTail, which closes the body
// and html tags opened here.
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

// Two digits at least, so names sort in the order taken up to 99: 3 and "menu" give "03-menu". The
// buffer holds even the longest 64-bit number with its dash and terminator.
std::string numbered(size_t number, const std::string& name) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%02zu-", number);
    return prefix + name;
}

// One lock for the whole process, created on first use, so runners that share an output stream do
// not mix their lines.
std::mutex& print_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// The lambda holds the options by reference, which works because the other constructor calls it
// before returning and does not keep it.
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
    // The game may send events while it is still being made. game_ is null until the assignment,
    // and print() then counts the frame as 0.
    game_ = make_game([this](const std::string& e) { print(e); });
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::print(const std::string& event) {
    // The reward callback reports from the host's thread.
    std::lock_guard<std::mutex> lock(print_mutex());
    // At frame 120 the event "input on" becomes "120 input on". The frame number is part of the
    // text that expect searches.
    const std::string line = std::to_string(game_ ? game_->frame_number() : 0) + " " + event;
    // The filter sees the event without its frame number. It runs under the lock, so it must not
    // call print() itself.
    if (!options_.shown || options_.shown(event)) {
        out_ << line << '\n';
        if (options_.line_by_line)
            out_.flush();
    }
    // Hidden events are collected too, so a script can expect a line that the filter keeps off the
    // output.
    since_expect_ += line;
    since_expect_ += '\n';
}

int ScriptRunner::run(const std::string& script) {
    return run(std::vector<Script>{{"", script}});
}

// All scripts are parsed before the first step, so a mistake in the last one stops the run before
// any step plays. The steps share one game, and a later script goes on from the state the earlier
// ones left.
int ScriptRunner::run(const std::vector<Script>& scripts) {
    std::vector<ScriptStep> steps;
    std::string mistake;
    if (!parse_scripts(scripts, steps, mistake)) {
        err_ << mistake << '\n';
        return 2;
    }
    int code = kNext;
    for (size_t i = 0; i < steps.size() && code == kNext; ++i) {
        // Set before the step runs because fail() puts it in front of its message.
        where_ = steps[i].where;
        code = run_step(steps[i]);
        if (code == kNext && game_->finished())
            code = 0;
    }
    // Running out of steps counts as success, just like quit.
    if (code == kNext)
        code = 0;
    // The page is written even after a failed step, to show the pictures taken so far. Its own
    // error counts only if the script succeeded: a step's 1 stays 1, and a 0 becomes the page's
    // code.
    if (options_.index) {
        const int index_code = write_index();
        if (code == 0)
            code = index_code;
    }
    out_.flush();
    return code;
}

// Returns kNext to go on, or an exit code that ends the run. Only shot, expect, quit and the three
// commands that need something on display can end it here.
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
            // Node lines go through print() like events, so a following expect can search them.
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
        case Command::quit:
            // Zero is an exit code, not kNext, so the loop in run() stops here and reports
            // success.
            return 0;
    }
    return kNext;
}

// Looks for the text anywhere in the lines printed since the previous expect. Every expect uses up
// what it searched: after one match for "scene", a second expect for it needs a new scene line.
int ScriptRunner::expect(const std::string& text) {
    std::string seen;
    {
        std::lock_guard<std::mutex> lock(print_mutex());
        // The swap takes the lines and empties the buffer in one step under the lock; the search
        // then runs without holding up a reporting thread.
        seen.swap(since_expect_);
    }
    if (seen.find(text) == std::string::npos)
        return fail(1, "expected a line containing: " + printable(text));
    return kNext;
}

int ScriptRunner::shot(const std::string& name) {
    const std::string& dir = options_.shots_dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        return fail(1, "cannot make the shots folder " + dir + ": " + error.message());
    // The number comes from the pictures already saved, so a failed one uses up none. With an
    // index, the third picture "menu" is "03-menu.png"; without one it is "menu.png".
    const std::string file = (options_.index ? numbered(shots_.size() + 1, name) : name) + ".png";
    const std::string path = dir + "/" + file;
    if (!stage::save_png(game_->screenshot(), path)) {
        // Asks whether the folder is writable to give a more exact reason; errno is read only when
        // that check has just failed.
        const std::string why = ::access(dir.c_str(), W_OK) != 0
                                    ? std::strerror(errno)
                                    : "the picture could not be saved (the log says why)";
        return fail(1, "cannot write " + path + ": " + why);
    }
    print("shot " + path);
    // Keeps the bare file name, because index.html lies in the same folder and links to it
    // relatively. Frame and screen are noted now, since the game moves on.
    shots_.push_back({file, name, game_->frame_number(), game_->running_screen()});
    return kNext;
}

int ScriptRunner::write_index() {
    const std::string path = options_.shots_dir + "/index.html";
    std::error_code error;
    // The error is not looked at here: without the folder the stream fails to open, and the check
    // after writing reports it.
    std::filesystem::create_directories(options_.shots_dir, error);
    std::ofstream html(path);
    html << kIndexHead;
    if (shots_.empty())
        html << "<p>The scripts took no pictures.</p>\n";
    for (const Shot& s : shots_) {
        // Names come from the script, so they are escaped before they go into attributes and text.
        const std::string file = stage::markup_escaped(s.file);
        html << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\""
             << stage::markup_escaped(s.name) << "\"></a><figcaption><b>"
             << stage::markup_escaped(s.name) << "</b><br>" << stage::markup_escaped(s.screen)
             << ", frame " << s.frame << "</figcaption></figure>\n";
    }
    html << kIndexTail;
    // Flushing first brings out write errors still hidden in the buffer, so the check below covers
    // opening, writing and flushing.
    html.flush();
    if (!html) {
        err_ << "cannot write " << path << '\n';
        return 1;
    }
    print("index " + path);
    return 0;
}

// Returns the code it was given, so a step can report and end the run in one return statement.
int ScriptRunner::fail(int code, const std::string& message) {
    err_ << where_ << ": " << message << '\n';
    return code;
}
