#pragma once

#include <functional>
#include <string>

namespace stage {

/// Receives every log line, without a trailing newline. May be called from any thread.
using LogSink = std::function<void(const std::string& line)>;

/// Writes one printf-style line to the debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes a line that tells what the player did (where a touch ended). The sink and standard
/// error get it as any line; the system log only where it keeps input (debug builds): on a
/// device any app with log access could read it.
void log_input(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes one printf-style line under a tag (the tag is shown before the text).
void log_tagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Replaces where log lines go; an empty sink restores the default (the system log when one
/// is in use, else standard error).
void set_log_sink(LogSink sink);

#ifdef NDEBUG
constexpr bool kSystemLogKeepsInput = false;
#else
constexpr bool kSystemLogKeepsInput = true;
#endif

/// Sends the lines that no sink takes to Android's log, at debug priority under their own tag
/// or else `module_tag`, the lines of log_input only if `keeps_input`. The log library
/// (`library`) is looked up at run time; where it cannot be loaded (any desktop) the lines go
/// to standard error as before. True when it was found.
bool use_system_log(const char* module_tag, const char* library = "liblog.so",
                    bool keeps_input = kSystemLogKeepsInput);

/// Logs a failure of the platform (missing file, failed lookup) once per name.
void log_once(const std::string& name, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

/// Forgets which names log_once has reported (a fresh start in tests).
void reset_log_once();

}  // namespace stage
