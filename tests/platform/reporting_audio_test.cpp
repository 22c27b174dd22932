/*
 * Plays effects through an audio object that wraps a recording one, and checks the lines it
 * reports when they are stopped. play() returns the id that stop() later takes; stop() empties the
 * shared list first, so each check sees only what that one stop reported, not the lines from
 * playing.
 */
#include "platform/headless/reporting_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/audio/recording_audio.h"

namespace {

class ReportingAudioTest : public ::testing::Test {
  protected:
    std::vector<std::string> lines_;
    // The callback writes to lines_, which has to stay declared above so that it exists before
    // audio_ and outlives it.
    ReportingAudio audio_{std::make_unique<stage::RecordingAudio>(),
                          [this](const std::string& line) { lines_.push_back(line); }};

    int play(const std::string& name, bool loop) {
        return audio_.play_effect(name, "/sounds/" + name, loop, 1, 0, 1);
    }
    // The lines reported by stopping the effect.
    std::vector<std::string> stop(int id) {
        lines_.clear();
        audio_.stop_effect(id);
        return lines_;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ReportingAudioTest, AnEffectStoppedByItsIdIsReportedByNameOnce) {
    const int loop = play("Cream_playing.mp3", true);
    const int click = play("click.mp3", false);
    EXPECT_EQ(stop(click), Lines{"sound stop click.mp3"});
    EXPECT_EQ(stop(loop), Lines{"sound stop Cream_playing.mp3"});
    EXPECT_EQ(stop(loop), Lines{}) << "already stopped";
    EXPECT_EQ(stop(0), Lines{}) << "an effect that never played";
}

// However many one-shots play around it, a loop is known until it is stopped; the one-shots,
// which end by themselves, are not all kept.
TEST_F(ReportingAudioTest, ALoopIsKnownUntilStoppedAmongAnyNumberOfOneShots) {
    const int first_click = play("click.mp3", false);
    const int loop = play("Shower_playing.mp3", true);
    // Enough one-shots to push out the first click, whose stop then reports nothing, while the
    // loop started before them is still found by its name.
    for (int i = 0; i < 1000; ++i)
        play("click.mp3", false);
    const int last_click = play("tap_sound.mp3", false);
    EXPECT_EQ(stop(first_click), Lines{});
    EXPECT_EQ(stop(last_click), Lines{"sound stop tap_sound.mp3"});
    EXPECT_EQ(stop(loop), Lines{"sound stop Shower_playing.mp3"});
}

TEST_F(ReportingAudioTest, AfterStopAllNothingIsLeftToStop) {
    const int loop = play("Cream_playing.mp3", true);
    audio_.stop_all_effects();
    EXPECT_EQ(stop(loop), Lines{});
}

}  // namespace
