/*
 * Runs HostOverlays through time, presses and the back key, with no window. One overlay can be up
 * at once; open() or ask_grown_up() puts it up, advance() moves its clock, and press() or back()
 * answers it. The tests pin down when each kind can be closed, when the reward callback runs,
 * which kinds pause the game, and that an action behind the grown-up gate runs only after a pass.
 * Notices are a separate list with its own limit and lifetime.
 */
#include "platform/desktop/host_overlays.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/gate_support.h"

namespace {

constexpr stage::Vec2 kClose = HostOverlays::kCloseButton.center();
constexpr stage::Vec2 kYes = HostOverlays::kYesButton.center();
constexpr stage::Vec2 kNo = HostOverlays::kNoButton.center();
// A point that is on none of the three buttons above.
constexpr stage::Vec2 kMiddle{384, 512};

// Shared by the tests below, which read the overlays and the number of rewards given so far.
class HostOverlaysTest : public ::testing::Test {
  protected:
    // Advances in frames of 1/60 s, as the window does.
    void run_for(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            overlays_.advance(1.0 / 60);
    }
    // Searches all notices still showing, not just the newest. Notices expire, so a test has to
    // ask before it lets much time pass.
    bool notice_says(const std::string& part) const {
        for (const Notice& n : overlays_.notices()) {
            if (n.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    int rewards_ = 0;
    // The callback stands for the game's reward; counting its runs shows a missing reward as well
    // as a double one.
    HostOverlays overlays_{[this] { ++rewards_; }};
};

// For each kind of advert, the seconds from opening until its close button shows.
struct CloseDelay {
    OverlayKind kind;
    double seconds;
    const char* name;
};

class CloseButtonDelay : public HostOverlaysTest,
                         public ::testing::WithParamInterface<CloseDelay> {};

TEST_P(CloseButtonDelay, TheCloseButtonWorksOnlyOnceItShows) {
    overlays_.open(GetParam().kind);
    // Stops 0.1 seconds early: for the plain advert at 1.9 of 2.0. The tolerance of 0.02 is a
    // little more than one frame of 1/60 s.
    run_for(GetParam().seconds - 0.1);
    EXPECT_FALSE(overlays_.close_button_shown());
    EXPECT_NEAR(overlays_.seconds_to_close(), 0.1, 0.02);
    // Both ways of closing are tried too early, and neither may work or be remembered for later.
    overlays_.press(kClose);
    overlays_.back();
    EXPECT_TRUE(overlays_.is_up()) << "closed before its close button showed";

    // Nine more frames carry the clock about 0.05 seconds past the wait.
    run_for(0.15);
    EXPECT_TRUE(overlays_.close_button_shown());
    overlays_.press(kMiddle);
    EXPECT_TRUE(overlays_.is_up()) << "a press beside the close button closed it";
    overlays_.press(kClose);
    EXPECT_FALSE(overlays_.is_up());
}

INSTANTIATE_TEST_SUITE_P(EveryAdvert, CloseButtonDelay,
                         ::testing::Values(CloseDelay{OverlayKind::advert, 2.0, "advert"},
                                           CloseDelay{OverlayKind::video_advert, 4.0, "video"},
                                           CloseDelay{OverlayKind::rewarded_video, 1.0,
                                                      "rewarded_video"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostOverlaysTest, TheBackKeyClosesAnAdvertOnlyOnceItsCloseButtonShows) {
    overlays_.open(OverlayKind::video_advert);
    run_for(3.9);
    overlays_.back();
    EXPECT_TRUE(overlays_.is_up());
    run_for(0.15);
    overlays_.back();
    EXPECT_FALSE(overlays_.is_up());
}

TEST_F(HostOverlaysTest, ARewardedVideoCountsDownAndRewardsOnceAtItsEnd) {
    overlays_.open(OverlayKind::rewarded_video);
    EXPECT_DOUBLE_EQ(overlays_.seconds_left(), 5.0);
    run_for(2.0);
    EXPECT_NEAR(overlays_.seconds_left(), 3.0, 0.02);
    // Together with the first two seconds this makes 4.95 of 5, so the video is still up and
    // unrewarded. The next six frames cross the end.
    run_for(2.95);
    EXPECT_TRUE(overlays_.is_up());
    EXPECT_EQ(rewards_, 0);

    run_for(0.1);
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_EQ(rewards_, 1);
    EXPECT_TRUE(notice_says("reward is given"));
    // The reward belongs to the moment the video ends, so more time without a video must not
    // repeat it.
    run_for(10);
    EXPECT_EQ(rewards_, 1);
}

TEST_F(HostOverlaysTest, ARewardedVideoClosedEarlyGivesNoReward) {
    overlays_.open(OverlayKind::rewarded_video);
    // 4.5 seconds is past the wait of 1 second for the close button but before the end at 5.
    run_for(4.5);
    overlays_.press(kClose);
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_TRUE(notice_says("no reward"));
    run_for(10);
    EXPECT_EQ(rewards_, 0);
}

TEST_F(HostOverlaysTest, ALongFrameEndsTheVideoWithOneReward) {
    overlays_.open(OverlayKind::rewarded_video);
    // The first step stops at 4.95, the second jumps over 5 and gives the reward, and the third
    // finds no video left to reward.
    overlays_.advance(4.95);
    overlays_.advance(0.1);
    overlays_.advance(0.1);
    EXPECT_EQ(rewards_, 1);
}

TEST_F(HostOverlaysTest, OnlyAdvertsAndVideosPutTheGameInTheBackground) {
    EXPECT_FALSE(overlays_.pauses_game());
    for (OverlayKind kind :
         {OverlayKind::advert, OverlayKind::video_advert, OverlayKind::rewarded_video}) {
        overlays_.open(kind);
        EXPECT_TRUE(overlays_.pauses_game());
        // Long enough for the longest wait, 4 seconds, and shorter than the rewarded video's 5, so
        // back() is what closes each of the three.
        run_for(4.5);
        overlays_.back();
        EXPECT_FALSE(overlays_.pauses_game());
    }
    overlays_.open(OverlayKind::exit_dialog);
    EXPECT_TRUE(overlays_.is_up());
    EXPECT_FALSE(overlays_.pauses_game());
    // The dialog has to go first, because the gate would be ignored while another overlay is up.
    overlays_.back();
    overlays_.ask_grown_up([] {});
    EXPECT_TRUE(overlays_.is_up());
    EXPECT_FALSE(overlays_.pauses_game());
}

TEST_F(HostOverlaysTest, AnOverlayAskedForWhileOneIsUpIsIgnored) {
    overlays_.open(OverlayKind::advert);
    run_for(1.5);
    overlays_.open(OverlayKind::rewarded_video);
    EXPECT_EQ(overlays_.kind(), OverlayKind::advert);
    // After 1.5 of 2 seconds, 0.5 must remain. Had the second request reset the clock, the wait
    // would be a full one again.
    EXPECT_NEAR(overlays_.seconds_to_close(), 0.5, 0.02) << "the advert's wait restarted";
}

// A press on the exit dialog and what must follow. Staying up and leaving are separate, since both
// yes and no close the dialog.
struct DialogAnswer {
    const char* name;
    stage::Vec2 press;
    bool stays_up;
    bool leaves;
};

class ExitDialog : public HostOverlaysTest, public ::testing::WithParamInterface<DialogAnswer> {};

// Yes only raises leave_requested; the overlays do not end the program themselves. The place of
// the adverts' close button has no meaning in this dialog.
TEST_P(ExitDialog, YesLeavesNoStaysAndAPressBesideTheButtonsDoesNothing) {
    overlays_.open(OverlayKind::exit_dialog);
    overlays_.press(GetParam().press);
    EXPECT_EQ(overlays_.is_up(), GetParam().stays_up);
    EXPECT_EQ(overlays_.leave_requested(), GetParam().leaves);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitDialog,
                         ::testing::Values(DialogAnswer{"yes", kYes, false, true},
                                           DialogAnswer{"no", kNo, false, false},
                                           DialogAnswer{"beside", kMiddle, true, false},
                                           DialogAnswer{"close_corner", kClose, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostOverlaysTest, TheBackKeyAnswersNoToTheExitDialog) {
    overlays_.open(OverlayKind::exit_dialog);
    overlays_.back();
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_FALSE(overlays_.leave_requested());
}

// One way to answer the gate. Passing and closing are separate because a short tap does neither:
// the gate stays up and waits.
struct GateAnswer {
    const char* name;
    void (*answer)(HostOverlays& overlays);
    bool passes;
    bool closes;
    const char* notice;  // nullptr: none
};

constexpr GateAnswer kGateAnswers[] = {
    {"held_right", gate_buttons::pass_gate, true, true, nullptr},
    {"tapped_right",
     [](HostOverlays& o) {
         // The finger is on the right answer for 0.2 seconds only. The five seconds after the
         // release must not count towards the hold.
         o.press(gate_buttons::right(o.gate()));
         o.advance(0.2);
         o.release();
         o.advance(5);
     },
     false, false, nullptr},
    {"wrong", [](HostOverlays& o) { o.press(gate_buttons::wrong(o.gate())); }, false, true,
     "nothing was opened"},
    {"cancel", [](HostOverlays& o) { o.press(GrownUpGate::kCancel.center()); }, false, true,
     nullptr},
    {"back", [](HostOverlays& o) { o.back(); }, false, true, nullptr},
};

class GrownUpGateOverlay : public HostOverlaysTest,
                           public ::testing::WithParamInterface<GateAnswer> {};

TEST_P(GrownUpGateOverlay, WhatItGuardsGoesOnOnlyOnceItIsPassed) {
    int passed = 0;
    // The counter is the guarded action, so it shows both whether the action ran and how often.
    overlays_.ask_grown_up([&] { ++passed; });
    ASSERT_TRUE(overlays_.is_up());
    EXPECT_EQ(overlays_.kind(), OverlayKind::grown_up_gate);
    GetParam().answer(overlays_);
    EXPECT_EQ(passed, GetParam().passes ? 1 : 0);
    EXPECT_EQ(overlays_.is_up(), !GetParam().closes);
    // Checked before the five seconds below, in which the notice would expire.
    if (GetParam().notice) {
        EXPECT_TRUE(notice_says(GetParam().notice));
    }
    run_for(5);
    EXPECT_EQ(passed, GetParam().passes ? 1 : 0) << "the guarded action ran twice";
}

INSTANTIATE_TEST_SUITE_P(Answers, GrownUpGateOverlay, ::testing::ValuesIn(kGateAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostOverlaysTest, TheGateWaitsBehindAnAdvertAndWhatItGuardsMayOpenAnOverlay) {
    int passed = 0;
    overlays_.open(OverlayKind::advert);
    // This request is dropped, not queued: the counter is still 0 at the end, long after the
    // advert has closed.
    overlays_.ask_grown_up([&] { ++passed; });
    EXPECT_EQ(overlays_.kind(), OverlayKind::advert) << "the gate replaced the advert";
    // Past the advert's wait of 2 seconds, so the press on its close button works.
    run_for(2.5);
    overlays_.press(kClose);

    // A request to open is ignored while an overlay is up, so the gate must already be closed when
    // it runs its action. Otherwise the video would not appear.
    overlays_.ask_grown_up([&] { overlays_.open(OverlayKind::rewarded_video); });
    gate_buttons::pass_gate(overlays_);
    ASSERT_TRUE(overlays_.is_up());
    EXPECT_EQ(overlays_.kind(), OverlayKind::rewarded_video);
    EXPECT_EQ(passed, 0);
}

TEST_F(HostOverlaysTest, NoticesLastAFewSecondsAndTheOldestMakesRoom) {
    overlays_.notify("first");
    // Gives "first" a different age from the others. It is still alive at this point, so it leaves
    // because a fourth notice arrives when three is the limit, not because its time is up.
    run_for(1.0);
    for (const char* text : {"second", "third", "fourth"})
        overlays_.notify(text);
    ASSERT_EQ(overlays_.notices().size(), 3u);
    EXPECT_EQ(overlays_.notices().front().text, "second");
    EXPECT_EQ(overlays_.notices().back().text, "fourth");
    // The three remaining notices were added together. They still show after 2.4 seconds and are
    // gone after 2.6, which puts the lifetime between the two.
    run_for(2.4);
    EXPECT_EQ(overlays_.notices().size(), 3u);
    run_for(0.2);
    EXPECT_TRUE(overlays_.notices().empty());
}

}  // namespace
