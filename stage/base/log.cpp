#include "stage/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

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

std::string format_line(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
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
    const std::string line = format_line(format, args);
    va_end(args);
    emit(line);
}

void log_tagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = format_line(format, args);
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
    const std::string line = format_line(format, args);
    va_end(args);
    emit(line);
}

void reset_log_once() {
    std::lock_guard<std::mutex> lock(log_mutex());
    reported_names().clear();
}

}  // namespace stage
