// A stand-in for Android's log library, loaded at run time as the real one is: it keeps every
// line it is given, for the test to read back.
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_lines;

}  // namespace

extern "C" __attribute__((visibility("default"))) int __android_log_write(int priority,
                                                                          const char* tag,
                                                                          const char* text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines += std::to_string(priority) + " " + tag + " " + text + "\n";
    return 1;
}

/// Every line written so far, "priority tag text" each.
extern "C" __attribute__((visibility("default"))) const char* fake_android_log_lines() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines.c_str();
}
