/*
 * Runs the bridge's operations against a GameHarness and reads what they did from its event list,
 * where a host call is filed under "host " and a log text under "log ". A table gives the host
 * method, signature and log text expected of each operation. One test calls every row, and another
 * looks every row's method up in host_methods(). The remaining tests cover a host whose methods
 * are missing, the banner fraction and the width of a score. Each test builds its own harness.
 */
#include "bridge/admob_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/host_channel.h"
#include "bridge/in_process_host.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

// One row of the table. The operation name serves only as the label of a failed check, while
// method and signature, joined by a space, are the host event that the call must produce.
struct OperationCase {
    const char* operation;
    // Takes plain functions as well as lambdas, which lets operations with arguments sit in the
    // same table with fixed values.
    std::function<void()> call;
    const char* method;
    const char* signature;
    const char* log_text;  // empty: none
};

// The host finds a method by its exact text, so odd spellings such as "extiDialog" and
// "Prealod_fullad" have to stay. An operation and its method may differ: LeaderBoard calls
// "viewBoard", while viewBoard calls "showLeaderBoard".
const OperationCase kOperations[] = {
    {"hint_rewarded", AdmobHelper::hint_rewarded, "callRewardedVideo", "()V",
     "Android callRewardedVideo"},
    {"showAdFullScreen", AdmobHelper::showAdFullScreen, "showFullAd", "()V",
     "Android full screen called"},
    {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V",
     "AppLovin_FullAd CALLED"},
    {"showVideo", AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo"},
    {"exitDialog", AdmobHelper::exitDialog, "extiDialog", "()V", ""},
    {"moreGames", AdmobHelper::moreGames, "moreGames", "()V", ""},
    {"rateUs", AdmobHelper::rateUs, "rateUs", "()V", ""},
    {"shareApp", AdmobHelper::shareApp, "shareApp", "()V", ""},
    {"ShareFb", AdmobHelper::ShareFb, "shareFb", "()V", "ShareFb"},
    {"shareTwitter", AdmobHelper::shareTwitter, "shareTwitter", "()V", "shareTwitter"},
    {"game1_link", AdmobHelper::game1_link, "game1_link", "()V", ""},
    {"game2_link", AdmobHelper::game2_link, "game2_link", "()V", ""},
    {"game3_link", AdmobHelper::game3_link, "game3_link", "()V", ""},
    {"game4_link", AdmobHelper::game4_link, "game4_link", "()V", ""},
    {"showAd", AdmobHelper::showAd, "showAd", "()V", ""},
    {"hideAd", AdmobHelper::hideAd, "hideAd", "()V", ""},
    {"Prealod_fullad", AdmobHelper::Prealod_fullad, "Prealod_fullad", "()V", ""},
    {"game_desc", AdmobHelper::game_desc, "game_desc", "()V", ""},
    {"playphone_showLederBoard", AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard",
     "()V", ""},
    {"playphone_submitscore", AdmobHelper::playphone_submitscore, "playphone_submitscore", "()V",
     ""},
    {"SHOW_CHARTBOOST_FULLSCREEN", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD",
     "()V", "CHARTBOOST FULLAD CALLED"},
    {"SHOW_SHARTBOOST_MOREAPP", AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP",
     "()V", "CHARTBOOST MOREAPP CALLED"},
    {"SHOW_SHARTBOOST_REWARDED_VIDEO", AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO,
     "showChartboost_VIDEOADD", "()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
    {"SHOW_SHARTBOOST_VIDEO_ADD", AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_VIDEOADD",
     "()V", "CHARTBOOST VIDEO_ADD CALLED"},
    {"SHOW_ADCOLONY_REWARDED_VIDEO", AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO,
     "Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"},
    {"APPNEXT_VIDEO_AD", AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V",
     "APPNEXT_VIDEO_AD CALLED"},
    {"LeaderBoard", AdmobHelper::LeaderBoard, "viewBoard", "()V", "LeaderBoard CALLED"},
    {"viewBoard", AdmobHelper::viewBoard, "showLeaderBoard", "()V", "showLeaderBoard"},
    {"showLeaderboards", AdmobHelper::showLeaderboards, "showLeaderBoard", "()V",
     "showLeaderBoard leaderboard"},
    {"showLeaderboard", [] { AdmobHelper::showLeaderboard("board"); }, "showLeaderboard", "()V",
     "showLeaderboard leaderboard"},
    {"showAchievements", AdmobHelper::showAchievements, "showAchievements", "()V",
     "showAchievements leaderboard"},
    {"unlockAchievement", [] { AdmobHelper::unlockAchievement("a"); }, "unlockAchievement", "()V",
     "unlockAchievement leaderboard"},
    {"incrementAchievement", [] { AdmobHelper::incrementAchievement("a", 3); },
     "incrementAchievement", "()V", "incrementAchievement leaderboard"},
    {"submitScore", [] { AdmobHelper::submitScore(7); }, "Submit_Score", "(J)V",
     "Submit_Score leaderboard"},
    {"signIn", AdmobHelper::signIn, "gameServicesSignIn", "()V", "signIn leaderboard"},
    {"signOut", AdmobHelper::signOut, "gameServicesSignOut", "()V",
     "gameServicesSignOut leaderboard"},
    {"isSignedIn", [] { AdmobHelper::isSignedIn(); }, "isSignedIn", "()V", "isSignedIn"},
};

TEST(AdmobHelper, EveryOperationCallsItsHostMethodAndWritesItsLogText) {
    GameHarness game;
    for (const OperationCase& op : kOperations) {
        // Drops the events of start-up and of the previous row, since the checks below compare
        // whole lists and would fail on a leftover or extra event.
        game.clear_events();
        op.call();
        const std::vector<std::string> expected_host = {std::string(op.method) + " " +
                                                        op.signature};
        EXPECT_EQ(game.events("host "), expected_host) << op.operation;
        const std::vector<std::string> logs = game.events("log ");
        // An empty log text expects an empty list, not one empty line, so such an operation must
        // write no log at all.
        const std::vector<std::string> expected_log =
            *op.log_text ? std::vector<std::string>{op.log_text} : std::vector<std::string>{};
        EXPECT_EQ(logs, expected_log) << op.operation;
    }
}

TEST(AdmobHelper, MissingHostMethodsDoNothingButTheLogText) {
    // With these options the host has no methods, and each attempt to call one is recorded as
    // "host-missing".
    GameHarness game(HeadlessOptions{"", "", 0.9f, 1, true});
    game.clear_events();
    // With no host answer the result is an empty optional rather than a default fraction, and
    // nothing is logged because there is no value to print.
    EXPECT_EQ(AdmobHelper::getScale_View(), std::nullopt);
    EXPECT_TRUE(game.events("log Get Scale Height").empty());
    // Two calls must give two log lines and two failed lookups: a miss neither stops the log text
    // nor keeps the next call from trying again.
    AdmobHelper::hint_rewarded();
    AdmobHelper::hint_rewarded();
    EXPECT_EQ(game.count("log Android callRewardedVideo"), 2);
    EXPECT_EQ(game.count("host-missing callRewardedVideo ()V"), 2);
}

TEST(AdmobHelper, BannerFractionIsStoredAndLogged) {
    GameHarness game;
    game.set_banner(0.85f);
    // A missing value turns into 0 here and fails the comparison instead of throwing.
    EXPECT_FLOAT_EQ(AdmobHelper::getScale_View().value_or(0), 0.85f);
    EXPECT_EQ(game.count("log Get Scale Height 0.850000"), 1);
}

TEST(AdmobHelper, SubmitScorePassesASixtyFourBitScoreAndSignedInIsAlwaysFalse) {
    GameHarness game;
    std::int64_t received = 0;
    // The handler returns a float even for a method whose signature is void; only the captured
    // score matters to this test.
    game.host().add("Submit_Score", "(J)V", [&](std::int64_t score) {
        received = score;
        return 0.0f;
    });
    // 2^40 + 5 is 1099511627781, which cut to 32 bits would arrive as 5, so a narrowing anywhere
    // on the way shows up.
    AdmobHelper::submitScore((1LL << 40) + 5);
    EXPECT_EQ(received, (1LL << 40) + 5);
    // The host method has the signature "()V" and so gives no answer to pass on. The count below
    // shows that it is called all the same.
    EXPECT_FALSE(AdmobHelper::isSignedIn());
    EXPECT_EQ(game.host_calls("isSignedIn"), 1);
}

TEST(AdmobHelper, TheHostTableCoversEveryMethodOnce) {
    const std::vector<HostMethod> methods = host_methods();
    // The 37 rows name 35 different methods, because "showChartboost_VIDEOADD" and
    // "showLeaderBoard" each serve two operations. The host table holds one more; getScale_View
    // has no row above.
    EXPECT_EQ(methods.size(), 36u);
    for (const OperationCase& op : kOperations) {
        const bool listed = std::any_of(methods.begin(), methods.end(), [&](const HostMethod& m) {
            // Names are turned into strings first, since comparing two C strings with == would
            // compare their addresses.
            return std::string(m.name) == op.method && std::string(m.signature) == op.signature;
        });
        EXPECT_TRUE(listed) << op.method;
    }
}

}  // namespace
