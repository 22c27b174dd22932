#include "platform/headless/script.h"

#include <mutex>
#include <ostream>
#include <sstream>
#include <vector>

#include "stage/render/image.h"

namespace {

enum class Result { next, quit, failed_expect, bad_line };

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

bool to_float(const std::string& s, float& v) {
    try {
        size_t used = 0;
        v = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool to_int(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        return used == s.size() && v >= 0;
    } catch (...) {
        return false;
    }
}

// Reads exactly `count` numbers.
bool floats(const Words& w, size_t count, float* out) {
    if (w.args.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!to_float(w.args[i], out[i]))
            return false;
    }
    return true;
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
    out_ << line << '\n';
    since_expect_ += line;
    since_expect_ += '\n';
}

int ScriptRunner::run(const std::string& script) {
    std::istringstream in(script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        int code = run_line(line, number);
        if (code < 0 && game_->finished())
            code = 0;
        if (code >= 0) {
            out_.flush();
            return code;
        }
    }
    out_.flush();
    return 0;
}

int ScriptRunner::run_line(const std::string& line, int number) {
    const Words w = split(line);
    if (w.command.empty() || w.command[0] == '#')
        return -1;
    auto bad = [&]() {
        err_ << "line " << number << ": cannot run: " << line << '\n';
        return 2;
    };
    float f[5];
    int n = 0;
    ScriptedGame& g = *game_;
    const std::string& c = w.command;
    if (c == "wait" && floats(w, 1, f) && f[0] >= 0) {
        g.wait(f[0]);
    } else if (c == "frames" && w.args.size() == 1 && to_int(w.args[0], n)) {
        g.frames(n);
    } else if (c == "tap" && floats(w, 2, f)) {
        g.tap({f[0], f[1]});
    } else if ((c == "down" || c == "move" || c == "up") && floats(w, 2, f)) {
        const stage::TouchPhase phase = c == "down"   ? stage::TouchPhase::began
                                        : c == "move" ? stage::TouchPhase::moved
                                                      : stage::TouchPhase::ended;
        g.touch(phase, {f[0], f[1]});
    } else if (c == "drag" && w.args.size() == 5 && to_int(w.args[4], n) && n > 0) {
        Words coords = w;
        coords.args.pop_back();
        if (!floats(coords, 4, f))
            return bad();
        g.drag({f[0], f[1]}, {f[2], f[3]}, n);
    } else if (c == "back" && w.args.empty()) {
        g.back();
    } else if (c == "reward" && w.args.empty()) {
        g.reward();
    } else if (c == "background" && w.args.empty()) {
        g.background();
    } else if (c == "foreground" && w.args.empty()) {
        g.foreground();
    } else if (c == "banner" && floats(w, 1, f)) {
        g.set_banner(f[0]);
    } else if (c == "shot" && w.args.size() == 1) {
        const std::string path = options_.shots_dir + "/" + w.args[0] + ".png";
        if (!stage::save_png(g.screenshot(), path))
            err_ << "line " << number << ": cannot write " << path << '\n';
    } else if (c == "dump" && w.args.empty()) {
        for (const std::string& node : g.dump())
            print(node);
    } else if (c == "expect" && !w.rest.empty()) {
        std::string seen;
        {
            std::lock_guard<std::mutex> lock(print_mutex());
            seen.swap(since_expect_);
        }
        if (seen.find(w.rest) == std::string::npos) {
            err_ << "line " << number << ": expected a line containing: " << w.rest << '\n';
            return 1;
        }
    } else if (c == "close-ad" && w.args.empty()) {
        if (!g.close_ad()) {
            err_ << "line " << number << ": no advertisement or video to close\n";
            return 1;
        }
    } else if (c == "watch" && w.args.empty()) {
        if (!g.watch()) {
            err_ << "line " << number << ": no rewarded video to watch\n";
            return 1;
        }
    } else if (c == "quit" && w.args.empty()) {
        return 0;
    } else {
        return bad();
    }
    return -1;
}
