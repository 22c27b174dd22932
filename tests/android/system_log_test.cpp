/*
 * Checks where log lines end up after use_system_log is given a library name: in that library's
 * log, or on standard error when it cannot be loaded. The tests switch to a fake library, log
 * through stage and read the fake's collected text back. The chosen log is shared by the whole
 * process, so TearDown switches it back after each test.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/android/android_game.h"
#include "stage/base/log.h"

namespace {

// Opening the same path again gives the library already loaded, so this reads the text stage
// wrote. A missing library or symbol gives an empty string.
std::string written_to_android_log() {
    void* library = ::dlopen(FAKE_ANDROID_LOG, RTLD_NOW | RTLD_LOCAL);
    const auto lines =
        library ? reinterpret_cast<const char* (*)()>(::dlsym(library, "fake_android_log_lines"))
                : nullptr;
    return lines ? lines() : "";
}

class SystemLogTest : public testing::Test {
  protected:
    // Back to standard error, as without Android.
    void TearDown() override { stage::use_system_log(android_game::kLogTag, "liblog-absent.so"); }
};

TEST_F(SystemLogTest, LinesGoToAndroidsLogAtDebugPriorityUnderTheirTagOrTheModules) {
    ASSERT_TRUE(stage::use_system_log(android_game::kLogTag, FAKE_ANDROID_LOG));
    testing::internal::CaptureStderr();
    stage::log("x= %f  y = %f", 1.0, 2.0);
    stage::log_tagged("main", "native_start_up");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Compares the whole log, so nothing may have reached the fake earlier in this process.
    EXPECT_EQ(written_to_android_log(),
              "3 makeover x= 1.000000  y = 2.000000\n3 main native_start_up\n");
}

// Where a child touched stays out of a release build's Android log; a sink still sees it.
TEST_F(SystemLogTest, TouchLinesReachAndroidsLogOnlyWhereItKeepsInput) {
    for (bool keeps_input : {false, true}) {
        // The fake's text carries over between passes, so each pass checks just what it adds.
        const std::string before = written_to_android_log();
        ASSERT_TRUE(stage::use_system_log(android_game::kLogTag, FAKE_ANDROID_LOG, keeps_input));
        stage::log_input("x= %f  y = %f", 3.0, 4.0);
        stage::log("You pressed back button");
        const std::string touch = keeps_input ? "3 makeover x= 3.000000  y = 4.000000\n" : "";
        EXPECT_EQ(written_to_android_log(), before + touch + "3 makeover You pressed back button\n")
            << "keeps input: " << keeps_input;
    }
#ifdef NDEBUG
    EXPECT_FALSE(stage::kSystemLogKeepsInput) << "a release build logs touches";
#endif
}

TEST_F(SystemLogTest, WithoutTheLogLibraryLinesGoToStandardError) {
    EXPECT_FALSE(stage::use_system_log(android_game::kLogTag, "liblog-absent.so"));
    testing::internal::CaptureStderr();
    stage::log("You pressed back button");
    stage::log_tagged("main", "native_start_up");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "You pressed back button\nmain: native_start_up\n");
}

}  // namespace
