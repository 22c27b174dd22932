/*
 * Answers with the override if one is set, else with the first locale variable that names a
 * language, else with "en". The override is shared between threads under one mutex.
 */
#include "stage/run/device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace stage {
namespace {

std::mutex& language_mutex() {
    static std::mutex m;
    return m;
}

// Returns the shared string itself, so callers hold language_mutex() for as long as they use the
// reference.
std::string& language_override() {
    static std::string code;
    return code;
}

// "fr_FR.UTF-8" -> "fr"; "C" and "POSIX" name no language.
std::string language_of_locale(const char* locale) {
    if (!locale)
        return {};
    std::string code;
    for (const char* p = locale; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    // The loop stops at the first non-letter, so "C.UTF-8" arrives here as "c".
    if (code.size() < 2 || code == "c" || code == "posix")
        return {};
    return code.substr(0, 2);
}

}  // namespace

std::string device_language() {
    {
        std::lock_guard<std::mutex> lock(language_mutex());
        if (!language_override().empty())
            return language_override();
    }
    // With LC_ALL=C and LANG=fr_FR.UTF-8, LC_ALL yields nothing and the search goes on to "fr".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string code = language_of_locale(std::getenv(var));
        if (!code.empty())
            return code;
    }
    return "en";
}

void set_device_language(const std::string& code) {
    std::lock_guard<std::mutex> lock(language_mutex());
    language_override() = code;
}

}  // namespace stage
