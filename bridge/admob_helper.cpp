/*
 * Turns each game operation into a call of one static host method, described by a constant that
 * holds its name, signature and log text. Most operations go through call_host, which calls the
 * current host channel and then writes the text. submitScore and getScale_View use the channel
 * directly, because one passes a long and the other reads a float. host_methods walks the same
 * constants through kAllCalls to report which host methods are needed.
 */
#include "bridge/admob_helper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "bridge/host_channel.h"
#include "stage/base/log.h"

namespace {

// One host method: its exact name and signature (misspellings are the host's), and the text
// the operation logs (null for none).
struct HostCall {
    const char* method;
    const char* signature;
    const char* log_text;
};

constexpr HostCall kRewardedVideo{"callRewardedVideo", "()V", "Android callRewardedVideo"};
constexpr HostCall kFullScreen{"showFullAd", "()V", "Android full screen called"};
constexpr HostCall kAppLovin{"AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"};
constexpr HostCall kVideo{"displayVideoAds", "()V", "showVideo"};
constexpr HostCall kExitDialog{"extiDialog", "()V", nullptr};
constexpr HostCall kMoreGames{"moreGames", "()V", nullptr};
constexpr HostCall kRateUs{"rateUs", "()V", nullptr};
constexpr HostCall kShareApp{"shareApp", "()V", nullptr};
constexpr HostCall kShareFb{"shareFb", "()V", "ShareFb"};
constexpr HostCall kShareTwitter{"shareTwitter", "()V", "shareTwitter"};
// The index is one less than the number in the name: game1_link uses element 0 and game4_link
// element 3.
constexpr HostCall kGameLinks[4] = {{"game1_link", "()V", nullptr},
                                    {"game2_link", "()V", nullptr},
                                    {"game3_link", "()V", nullptr},
                                    {"game4_link", "()V", nullptr}};
constexpr HostCall kShowAd{"showAd", "()V", nullptr};
constexpr HostCall kHideAd{"hideAd", "()V", nullptr};
constexpr HostCall kPreloadFullAd{"Prealod_fullad", "()V", nullptr};
constexpr HostCall kGameDesc{"game_desc", "()V", nullptr};
constexpr HostCall kPlayphoneBoard{"playphone_showLederBoard", "()V", nullptr};
constexpr HostCall kPlayphoneScore{"playphone_submitscore", "()V", nullptr};
constexpr HostCall kChartboostFull{"showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"};
constexpr HostCall kChartboostMoreApp{"showChartboost_MOREAPP", "()V", "CHARTBOOST MOREAPP CALLED"};
constexpr HostCall kChartboostRewarded{"showChartboost_VIDEOADD", "()V",
                                       "CHARTBOOST REWARDED_VIDEO CALLED"};
// Reaches the same host method as kChartboostRewarded; only the log text tells the two operations
// apart.
constexpr HostCall kChartboostVideo{"showChartboost_VIDEOADD", "()V",
                                    "CHARTBOOST VIDEO_ADD CALLED"};
constexpr HostCall kAdcolony{"Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"};
constexpr HostCall kAppnext{"APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"};
// The C++ name does not tell the host method here: LeaderBoard() reaches viewBoard, while
// viewBoard() reaches showLeaderBoard.
constexpr HostCall kLeaderBoard{"viewBoard", "()V", "LeaderBoard CALLED"};
constexpr HostCall kViewBoard{"showLeaderBoard", "()V", "showLeaderBoard"};
constexpr HostCall kShowLeaderboards{"showLeaderBoard", "()V", "showLeaderBoard leaderboard"};
// Differs from the method of kShowLeaderboards only in its small b. Lookup is by exact name, so
// these are two separate host methods.
constexpr HostCall kShowLeaderboard{"showLeaderboard", "()V", "showLeaderboard leaderboard"};
constexpr HostCall kAchievements{"showAchievements", "()V", "showAchievements leaderboard"};
constexpr HostCall kUnlockAchievement{"unlockAchievement", "()V", "unlockAchievement leaderboard"};
constexpr HostCall kIncrementAchievement{"incrementAchievement", "()V",
                                         "incrementAchievement leaderboard"};
// Takes a long, so it must go through call_void_long and not through call_host, which passes no
// argument.
constexpr HostCall kSubmitScore{"Submit_Score", "(J)V", "Submit_Score leaderboard"};
constexpr HostCall kSignIn{"gameServicesSignIn", "()V", "signIn leaderboard"};
constexpr HostCall kSignOut{"gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"};
constexpr HostCall kIsSignedIn{"isSignedIn", "()V", "isSignedIn"};
constexpr HostCall kScaleLevel{"getScaleLevel", "()F", nullptr};

// The list host_methods reads. A constant left out of it can still be called, but its method would
// be absent from the reported list.
constexpr const HostCall* kAllCalls[] = {
    &kRewardedVideo,
    &kFullScreen,
    &kAppLovin,
    &kVideo,
    &kExitDialog,
    &kMoreGames,
    &kRateUs,
    &kShareApp,
    &kShareFb,
    &kShareTwitter,
    &kGameLinks[0],
    &kGameLinks[1],
    &kGameLinks[2],
    &kGameLinks[3],
    &kShowAd,
    &kHideAd,
    &kPreloadFullAd,
    &kGameDesc,
    &kPlayphoneBoard,
    &kPlayphoneScore,
    &kChartboostFull,
    &kChartboostMoreApp,
    &kChartboostRewarded,
    &kChartboostVideo,
    &kAdcolony,
    &kAppnext,
    &kLeaderBoard,
    &kViewBoard,
    &kShowLeaderboards,
    &kShowLeaderboard,
    &kAchievements,
    &kUnlockAchievement,
    &kIncrementAchievement,
    &kSubmitScore,
    &kSignIn,
    &kSignOut,
    &kIsSignedIn,
    &kScaleLevel,
};

// The text goes through "%s", so a percent sign in it would be printed and not taken as a format.
void write_log_text(const HostCall& call) {
    if (call.log_text)
        stage::log("%s", call.log_text);
}

// Works only for methods that take nothing and return nothing. The channel's result is dropped, so
// the log text shows that the operation was requested, not that the host has the method.
void call_host(const HostCall& call) {
    host_channel().call_void(call.method, call.signature);
    write_log_text(call);
}

}  // namespace

// Keeps the first of each name and signature pair, in table order. The 38 entries yield 36
// methods, because showChartboost_VIDEOADD and showLeaderBoard each appear twice with the same
// signature.
std::vector<HostMethod> host_methods() {
    std::vector<HostMethod> methods;
    for (const HostCall* call : kAllCalls) {
        // Compares the characters and not the pointers, since equal string literals need not share
        // an address.
        const bool known = std::any_of(methods.begin(), methods.end(), [call](const HostMethod& m) {
            return std::strcmp(m.name, call->method) == 0 &&
                   std::strcmp(m.signature, call->signature) == 0;
        });
        // Only pointers are stored. They stay valid after the return because they point to string
        // literals.
        if (!known)
            methods.push_back({call->method, call->signature});
    }
    return methods;
}

void AdmobHelper::hint_rewarded() {
    call_host(kRewardedVideo);
}

// Asks the host on each call and keeps nothing. An answer of 0.9 or exactly 1 is returned, while
// 0, -0.5 and 1.5 are refused. NaN needs the separate finiteness test, because both range
// comparisons are false for it.
std::optional<float> AdmobHelper::getScale_View() {
    const std::optional<float> level =
        host_channel().call_float(kScaleLevel.method, kScaleLevel.signature);
    // Nothing is logged here for a failed lookup, since the channel reports that itself.
    if (!level)
        return std::nullopt;
    // Any other answer would collapse, stretch or hide every screen it squeezes.
    if (!std::isfinite(*level) || *level <= 0 || *level > 1) {
        // The value is part of the key, so a repeated bad answer is logged once but a different
        // one gets its own line. std::to_string writes six decimals, so values that agree that far
        // share a key.
        stage::log_once("banner fraction " + std::to_string(*level),
                        "banner fraction %f from the host ignored: not within (0, 1]", *level);
        return std::nullopt;
    }
    stage::log("Get Scale Height %f", *level);
    return level;
}

void AdmobHelper::showAdFullScreen() {
    call_host(kFullScreen);
}
void AdmobHelper::AppLovin_FullAd() {
    call_host(kAppLovin);
}
void AdmobHelper::showVideo() {
    call_host(kVideo);
}
void AdmobHelper::exitDialog() {
    call_host(kExitDialog);
}
void AdmobHelper::moreGames() {
    call_host(kMoreGames);
}
void AdmobHelper::rateUs() {
    call_host(kRateUs);
}
void AdmobHelper::shareApp() {
    call_host(kShareApp);
}
void AdmobHelper::ShareFb() {
    call_host(kShareFb);
}
void AdmobHelper::shareTwitter() {
    call_host(kShareTwitter);
}
void AdmobHelper::game1_link() {
    call_host(kGameLinks[0]);
}
void AdmobHelper::game2_link() {
    call_host(kGameLinks[1]);
}
void AdmobHelper::game3_link() {
    call_host(kGameLinks[2]);
}
void AdmobHelper::game4_link() {
    call_host(kGameLinks[3]);
}

void AdmobHelper::showAd() {
    call_host(kShowAd);
}
void AdmobHelper::hideAd() {
    call_host(kHideAd);
}
void AdmobHelper::Prealod_fullad() {
    call_host(kPreloadFullAd);
}
void AdmobHelper::game_desc() {
    call_host(kGameDesc);
}
void AdmobHelper::playphone_showLederBoard() {
    call_host(kPlayphoneBoard);
}
void AdmobHelper::playphone_submitscore() {
    call_host(kPlayphoneScore);
}
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    call_host(kChartboostFull);
}
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() {
    call_host(kChartboostMoreApp);
}
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() {
    call_host(kChartboostRewarded);
}
// A video-ad operation: it reaches the host's video method, not the more-apps one.
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() {
    call_host(kChartboostVideo);
}
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() {
    call_host(kAdcolony);
}
void AdmobHelper::APPNEXT_VIDEO_AD() {
    call_host(kAppnext);
}
void AdmobHelper::LeaderBoard() {
    call_host(kLeaderBoard);
}
void AdmobHelper::viewBoard() {
    call_host(kViewBoard);
}
// Makes the same host call as viewBoard; only the logged text differs.
void AdmobHelper::showLeaderboards() {
    call_host(kShowLeaderboards);
}
void AdmobHelper::showLeaderboard(const std::string&) {
    call_host(kShowLeaderboard);
}
void AdmobHelper::showAchievements() {
    call_host(kAchievements);
}
void AdmobHelper::unlockAchievement(const std::string&) {
    call_host(kUnlockAchievement);
}
void AdmobHelper::incrementAchievement(const std::string&, int) {
    call_host(kIncrementAchievement);
}

// Repeats the order of call_host, call first and text second, because that helper cannot carry an
// argument. The log text does not include the score.
void AdmobHelper::submitScore(long long score) {
    host_channel().call_void_long(kSubmitScore.method, kSubmitScore.signature,
                                  static_cast<std::int64_t>(score));
    write_log_text(kSubmitScore);
}

void AdmobHelper::signIn() {
    call_host(kSignIn);
}
void AdmobHelper::signOut() {
    call_host(kSignOut);
}

bool AdmobHelper::isSignedIn() {
    call_host(kIsSignedIn);
    // The host method is void, and the channel's own bool would only tell whether the lookup
    // succeeded, so there is no sign-in state to return. Callers must not read false as proof that
    // the player is signed out.
    return false;
}
