/*
 * Sends text through stage::log and stage::log_tagged and reads it back from a LogCapture, which
 * must hold one entry per call, in call order.
 */
#include "stage/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/asset_folder.h"

namespace {

// Lines of every length reach the sink whole, also after a longer one.
TEST(Log, LinesOfAnyLengthArriveWhole) {
    // With the bar added, 255 gives 256 characters and 256 gives 257. The 14 and 0 come after
    // 1000, so text left over from the longer line would show.
    const std::vector<size_t> lengths = {3, 255, 256, 1000, 14, 0, 300};
    test_assets::LogCapture capture;
    for (size_t length : lengths)
        stage::log("%s", std::string(length, 'x').append("|").c_str());
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i)
        EXPECT_EQ(lines[i], std::string(lengths[i], 'x') + "|") << "line " << i;
}

TEST(Log, FormatsItsArguments) {
    test_assets::LogCapture capture;
    stage::log("TOOL USING =%d", 500);
    stage::log("x= %f  y = %f", 1.5, 2.0);
    stage::log_tagged("spa", "step %d", 3);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "TOOL USING =500", "x= 1.500000  y = 2.000000", "spa: step 3"}));
}

}  // namespace
