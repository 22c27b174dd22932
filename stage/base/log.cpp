#include "stage/base/log.h"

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

void emit(const std::string& line) {
    std::lock_guard<std::mutex> lock(log_mutex());
    if (current_sink()) {
        current_sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(line);
}

void log_tagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string& line = format_line(format, args);
    va_end(args);
    emit(std::string(tag) + ": " + line);
}

void set_log_sink(LogSink sink) {
    std::lock_guard<std::mutex> lock(log_mutex());
    current_sink() = std::move(sink);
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
    emit(line);
}

void reset_log_once() {
    std::lock_guard<std::mutex> lock(log_mutex());
    reported_names().clear();
}

}  // namespace stage
