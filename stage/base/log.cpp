#include "stage/base/log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace stage {
namespace {

std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}

LogSink& current_sink() {
    static LogSink sink;
    return sink;
}

// Android's __android_log_write(priority, tag, text), when its library is loaded.
using SystemLogWrite = int (*)(int, const char*, const char*);
constexpr int kAndroidLogDebug = 3;

struct SystemLog {
    SystemLogWrite write = nullptr;
    std::string module_tag;
    bool keeps_input = true;
};

enum class Line { plain, input };

SystemLog& system_log() {
    static SystemLog log;
    return log;
}

std::set<std::string>& reported_names() {
    static std::set<std::string> names;
    return names;
}

// Formats into a line kept per thread: once it has grown to the longest line, writing a line
// allocates nothing (the game logs on every touch move).
const std::string& format_line(const char* format, va_list args) {
    thread_local std::string line;
    char first[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(first, sizeof first, format, copy);
    va_end(copy);
    if (n <= 0) {
        line.clear();
    } else if (static_cast<size_t>(n) < sizeof first) {
        line.assign(first, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n));
        std::vsnprintf(&line[0], line.size() + 1, format, args);
    }
    return line;
}

// A line under a tag (null: the module's own) to the sink, the system log or standard error.
void emit(const char* tag, const std::string& text, Line kind = Line::plain) {
    std::lock_guard<std::mutex> lock(log_mutex());
    if (current_sink() && tag) {
        current_sink()(std::string(tag) + ": " + text);
    } else if (current_sink()) {
        // Passed on as it is: a copy would cost an allocation a line.
        current_sink()(text);
    } else if (system_log().write) {
        if (kind == Line::input && !system_log().keeps_input)
            return;
        system_log().write(kAndroidLogDebug, tag ? tag : system_log().module_tag.c_str(),
                           text.c_str());
    } else if (tag) {
        std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(nullptr, line);
}

void log_input(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(nullptr, line, Line::input);
}

void log_tagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(tag, line);
}

void set_log_sink(LogSink sink) {
    std::lock_guard<std::mutex> lock(log_mutex());
    current_sink() = std::move(sink);
}

bool use_system_log(const char* module_tag, const char* library, bool keeps_input) {
    // The library stays loaded for the life of the process.
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    const auto write =
        handle ? reinterpret_cast<SystemLogWrite>(::dlsym(handle, "__android_log_write")) : nullptr;
    std::lock_guard<std::mutex> lock(log_mutex());
    system_log().write = write;
    system_log().module_tag = module_tag;
    system_log().keeps_input = keeps_input;
    return write != nullptr;
}

void log_once(const std::string& name, const char* format, ...) {
    {
        std::lock_guard<std::mutex> lock(log_mutex());
        if (!reported_names().insert(name).second)
            return;
    }
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(nullptr, line);
}

void reset_log_once() {
    std::lock_guard<std::mutex> lock(log_mutex());
    reported_names().clear();
}

}  // namespace stage
