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

// run_line's answer when the script goes on.
constexpr int kNext = -1;
// Far outside the screen still reaches a button parked there; beyond this it is a typo.
constexpr double kMaxCoordinate = 1e7;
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
    explicit Arguments(const Words& words) : words_(words) {}

    bool count(size_t n) {
        if (words_.args.size() == n)
            return true;
        return refuse(n == 0   ? "takes nothing after the command"
                      : n == 1 ? "takes one value"
                               : "takes " + std::to_string(n) + " values");
    }
    // A decimal number between lo and hi.
    bool real(size_t i, double lo, double hi, float& out) {
        double v = 0;
        if (!number(i, v))
            return false;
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
            if (used != s.size())
                return refuse(s + " is not a whole number");
        } catch (...) {
            return refuse(s + " is not a whole number between " + std::to_string(lo) + " and " +
                          std::to_string(hi));
        }
        if (v < lo || v > hi)
            return refuse(s + " is not between " + std::to_string(lo) + " and " +
                          std::to_string(hi));
        out = static_cast<int>(v);
        return true;
    }
    bool refuse(const std::string& why) {
        if (why_.empty())
            why_ = why;
        return false;
    }
    const std::string& why() const { return why_; }

  private:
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
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead < 0x20 || lead == 0x7f ? 0 : 1;
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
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
        at += length == 0 ? 1 : length;
    }
    return line.size() > kShown ? out + "..." : out;
}

std::string numbered(size_t number, const std::string& name) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%02zu-", number);
    return prefix + name;
}

std::mutex& print_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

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
    game_ = make_game([this](const std::string& e) { print(e); });
}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::print(const std::string& event) {
    // The reward callback reports from the host's thread.
    std::lock_guard<std::mutex> lock(print_mutex());
    const std::string line = std::to_string(game_ ? game_->frame_number() : 0) + " " + event;
    if (!options_.shown || options_.shown(event))
        out_ << line << '\n';
    since_expect_ += line;
    since_expect_ += '\n';
}

int ScriptRunner::run(const std::string& script) {
    return run(std::vector<Script>{{"", script}});
}

int ScriptRunner::run(const std::vector<Script>& scripts) {
    int code = kNext;
    for (size_t i = 0; i < scripts.size() && code == kNext; ++i)
        code = run_script(scripts[i]);
    if (code == kNext)
        code = 0;
    if (options_.index) {
        const int index_code = write_index();
        if (code == 0)
            code = index_code;
    }
    out_.flush();
    return code;
}

int ScriptRunner::run_script(const Script& script) {
    std::istringstream in(script.text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        where_ = (script.name.empty() ? "" : script.name + " ") + "line " + std::to_string(number);
        // A script saved on Windows ends its lines in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const int code = run_line(line);
        if (code != kNext)
            return code;
        if (game_->finished())
            return 0;
    }
    return kNext;
}

int ScriptRunner::run_line(const std::string& line) {
    const Words w = split(line);
    if (w.command.empty() || w.command[0] == '#')
        return kNext;
    Arguments a(w);
    auto bad = [&]() { return fail(2, printable(line) + ": " + a.why()); };
    float f[5];
    int n = 0;
    ScriptedGame& g = *game_;
    const std::string& c = w.command;
    auto point = [&](size_t i, float* out) {
        return a.real(i, -kMaxCoordinate, kMaxCoordinate, out[0]) &&
               a.real(i + 1, -kMaxCoordinate, kMaxCoordinate, out[1]);
    };
    if (c == "wait") {
        if (!(a.count(1) && a.real(0, 0, kMaxSeconds, f[0])))
            return bad();
        g.wait(f[0]);
    } else if (c == "frames") {
        if (!(a.count(1) && a.whole(0, 0, kMaxFrames, n)))
            return bad();
        g.frames(n);
    } else if (c == "tap") {
        if (!(a.count(2) && point(0, f)))
            return bad();
        g.tap({f[0], f[1]});
    } else if (c == "down" || c == "move" || c == "up" || c == "cancel") {
        // The finger's pointer id is optional: one finger is 0.
        const bool has_id = w.args.size() == 3;
        if (!((has_id || a.count(2)) && point(0, f) && (!has_id || a.whole(2, 0, kMaxPointer, n))))
            return bad();
        const stage::TouchPhase phase = c == "down"   ? stage::TouchPhase::began
                                        : c == "move" ? stage::TouchPhase::moved
                                        : c == "up"   ? stage::TouchPhase::ended
                                                      : stage::TouchPhase::cancelled;
        g.touch(phase, {f[0], f[1]}, has_id ? n : 0);
    } else if (c == "drag") {
        if (!(a.count(5) && point(0, f) && point(2, f + 2) && a.whole(4, 1, kMaxFrames, n)))
            return bad();
        g.drag({f[0], f[1]}, {f[2], f[3]}, n);
    } else if (c == "banner") {
        if (!(a.count(1) && a.any_real(0, f[0])))
            return bad();
        g.set_banner(f[0]);
    } else if (c == "shot") {
        if (!a.count(1))
            return bad();
        if (!is_shot_name(w.args[0])) {
            a.refuse(
                "a picture's name is letters, digits, '-', '_' and '.', not starting with '.'");
            return bad();
        }
        return shot(w.args[0]);
    } else if (c == "expect") {
        if (w.rest.empty()) {
            a.refuse("says what to expect");
            return bad();
        }
        std::string seen;
        {
            std::lock_guard<std::mutex> lock(print_mutex());
            seen.swap(since_expect_);
        }
        if (seen.find(w.rest) == std::string::npos)
            return fail(1, "expected a line containing: " + printable(w.rest));
    } else if (c == "back" || c == "reward" || c == "background" || c == "foreground" ||
               c == "dump" || c == "close-ad" || c == "watch" || c == "pass-gate" || c == "quit") {
        if (!a.count(0))
            return bad();
        if (c == "back") {
            g.back();
        } else if (c == "reward") {
            g.reward();
        } else if (c == "background") {
            g.background();
        } else if (c == "foreground") {
            g.foreground();
        } else if (c == "dump") {
            for (const std::string& node : g.dump())
                print(node);
        } else if (c == "close-ad" && !g.close_ad()) {
            return fail(1, "no advertisement or video to close");
        } else if (c == "watch" && !g.watch()) {
            return fail(1, "no rewarded video to watch");
        } else if (c == "pass-gate" && !g.pass_gate()) {
            return fail(1, "no grown-up gate to pass");
        } else if (c == "quit") {
            return 0;
        }
    } else {
        a.refuse("no such command (see makeover --help)");
        return bad();
    }
    return kNext;
}

int ScriptRunner::shot(const std::string& name) {
    const std::string& dir = options_.shots_dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        return fail(1, "cannot make the shots folder " + dir + ": " + error.message());
    const std::string file = (options_.index ? numbered(shots_.size() + 1, name) : name) + ".png";
    const std::string path = dir + "/" + file;
    if (!stage::save_png(game_->screenshot(), path)) {
        const std::string why = ::access(dir.c_str(), W_OK) != 0
                                    ? std::strerror(errno)
                                    : "the picture could not be saved (the log says why)";
        return fail(1, "cannot write " + path + ": " + why);
    }
    print("shot " + path);
    shots_.push_back({file, name, game_->frame_number(), game_->running_screen()});
    return kNext;
}

int ScriptRunner::write_index() {
    const std::string path = options_.shots_dir + "/index.html";
    std::error_code error;
    std::filesystem::create_directories(options_.shots_dir, error);
    std::ofstream html(path);
    html << kIndexHead;
    if (shots_.empty())
        html << "<p>The scripts took no pictures.</p>\n";
    for (const Shot& s : shots_) {
        const std::string file = stage::markup_escaped(s.file);
        html << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\" alt=\""
             << stage::markup_escaped(s.name) << "\"></a><figcaption><b>"
             << stage::markup_escaped(s.name) << "</b><br>" << stage::markup_escaped(s.screen)
             << ", frame " << s.frame << "</figcaption></figure>\n";
    }
    html << kIndexTail;
    html.flush();
    if (!html) {
        err_ << "cannot write " << path << '\n';
        return 1;
    }
    print("index " + path);
    return 0;
}

int ScriptRunner::fail(int code, const std::string& message) {
    err_ << where_ << ": " << message << '\n';
    return code;
}
