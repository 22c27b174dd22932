#include "platform/headless/script_lines.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <sstream>

namespace {

// Far outside the screen still reaches a button parked there; beyond this it is a typo.
constexpr double kMaxCoordinate = 1e7;
constexpr size_t kMaxShotName = 100;
// Android numbers the fingers on the screen from 0; ten is already more than hands have.
constexpr int kMaxPointer = 31;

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
    // `needed` values, or up to `at_most` with the optional ones.
    bool count(size_t needed, size_t at_most) {
        const size_t n = words_.args.size();
        return (n >= needed && n <= at_most) || count(needed);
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
        if (!number(i, v, true))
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
    bool number(size_t i, double& v, bool non_finite = false) {
        const std::string& s = words_.args[i];
        if (!is_decimal(s) && !(non_finite && is_non_finite(s)))
            return refuse(s + " is not a decimal number");
        v = std::strtod(s.c_str(), nullptr);
        return true;
    }
    // Written the way people write numbers: no hexadecimal, no words.
    static bool is_decimal(const std::string& s) {
        static const std::regex decimal("[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?");
        return std::regex_match(s, decimal);
    }
    static bool is_non_finite(const std::string& s) {
        static const std::regex word("[+-]?(nan|inf|infinity)", std::regex::icase);
        return std::regex_match(s, word);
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

bool has_trailing_comment(const Words& w) {
    for (const std::string& arg : w.args) {
        if (arg[0] == '#')
            return true;
    }
    return false;
}

// Reads one line into `step`; false with the message when the line is a mistake. A blank line
// or a comment is a step of no command.
bool parse_line(const std::string& line, ScriptStep& step, std::string& mistake) {
    const Words w = split(line);
    if (w.command.empty() || w.command[0] == '#')
        return true;
    Arguments a(w);
    step.row = find_command(w.command);
    float* f = step.values;
    auto point = [&](size_t i, float* out) {
        return a.real(i, -kMaxCoordinate, kMaxCoordinate, out[0]) &&
               a.real(i + 1, -kMaxCoordinate, kMaxCoordinate, out[1]);
    };
    bool ok = true;
    if (!step.row) {
        ok = a.refuse("no such command (see makeover --help)");
    } else if (step.row->command == Command::expect) {
        step.text = w.rest;
        ok = !w.rest.empty() || a.refuse("says what to expect");
    } else if (has_trailing_comment(w)) {
        ok = a.refuse("a comment (#) stands on a line of its own");
    } else if (!a.count(value_count(*step.row).needed, value_count(*step.row).at_most)) {
        ok = false;
    } else {
        switch (step.row->command) {
            case Command::wait:
                ok = a.real(0, 0, kMaxScriptSeconds, f[0]);
                break;
            case Command::frames:
                ok = a.whole(0, 0, kMaxScriptFrames, step.count);
                break;
            case Command::tap:
                ok = point(0, f);
                break;
            case Command::down:
            case Command::move:
            case Command::up:
            case Command::cancel:
                ok =
                    point(0, f) && (w.args.size() == 2 || a.whole(2, 0, kMaxPointer, step.pointer));
                break;
            case Command::drag:
                ok = point(0, f) && point(2, f + 2) && a.whole(4, 1, kMaxScriptFrames, step.count);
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
            default:
                break;
        }
    }
    if (!ok)
        mistake = printable(line) + ": " + a.why();
    return ok;
}

}  // namespace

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

bool parse_scripts(const std::vector<Script>& scripts, std::vector<ScriptStep>& steps,
                   std::string& mistake) {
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

int check_scripts(const std::vector<Script>& scripts, std::ostream& err) {
    std::vector<ScriptStep> steps;
    std::string mistake;
    if (parse_scripts(scripts, steps, mistake))
        return 0;
    err << mistake << '\n';
    return 2;
}
