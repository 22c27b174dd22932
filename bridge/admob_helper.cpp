/*
 * Turns calls on AdmobHelper into calls on the host, found by method name and JNI-style signature
 * in one constant table. A typical operation names its row, row_of finds that row during the
 * build, and call_host passes the row's method and signature to host_channel() and then logs the
 * row's text. Two operations go to the channel themselves because their signatures differ:
 * submitScore sends a number and getScale_View reads one back. host_methods lists what the table
 * needs from a host, with shared methods listed once. The code here keeps no state between calls.
 */
#include "bridge/admob_helper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "bridge/host_channel.h"
#include "stage/base/log.h"

namespace {

// One operation of the bridge: the host method it calls by its exact name and signature
// (misspellings are the host's), and the text it logs (null for none).
struct HostCall {
    // The lookup key for row_of. It stays on this side of the bridge and is not sent to the host,
    // so it must match the text given to row_of, not a host name.
    const char* operation;
    const char* method;
    // Parameters in brackets, then the result: "()V" takes and returns nothing, "(J)V" takes a
    // 64-bit integer, "()F" returns a float. It must agree with the channel function the operation
    // uses.
    const char* signature;
    const char* log_text;
};

// The module's table of host methods, one row an operation of AdmobHelper. The hosts (desktop,
// web, the Java templates), the keep rules and the docs are checked against it by tests.
constexpr HostCall kHostCalls[] = {
    {"hint_rewarded", "callRewardedVideo", "()V", "Android callRewardedVideo"},
    {"showAdFullScreen", "showFullAd", "()V", "Android full screen called"},
    {"AppLovin_FullAd", "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
    {"showVideo", "displayVideoAds", "()V", "showVideo"},
    {"exitDialog", "extiDialog", "()V", nullptr},
    {"moreGames", "moreGames", "()V", nullptr},
    {"rateUs", "rateUs", "()V", nullptr},
    {"shareApp", "shareApp", "()V", nullptr},
    {"ShareFb", "shareFb", "()V", "ShareFb"},
    {"shareTwitter", "shareTwitter", "()V", "shareTwitter"},
    {"game1_link", "game1_link", "()V", nullptr},
    {"game2_link", "game2_link", "()V", nullptr},
    {"game3_link", "game3_link", "()V", nullptr},
    {"game4_link", "game4_link", "()V", nullptr},
    {"showAd", "showAd", "()V", nullptr},
    {"hideAd", "hideAd", "()V", nullptr},
    {"Prealod_fullad", "Prealod_fullad", "()V", nullptr},
    {"game_desc", "game_desc", "()V", nullptr},
    {"playphone_showLederBoard", "playphone_showLederBoard", "()V", nullptr},
    {"playphone_submitscore", "playphone_submitscore", "()V", nullptr},
    {"SHOW_CHARTBOOST_FULLSCREEN", "showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"},
    {"SHOW_SHARTBOOST_MOREAPP", "showChartboost_MOREAPP", "()V", "CHARTBOOST MOREAPP CALLED"},
    {"SHOW_SHARTBOOST_REWARDED_VIDEO", "showChartboost_VIDEOADD", "()V",
     "CHARTBOOST REWARDED_VIDEO CALLED"},
    {"SHOW_SHARTBOOST_VIDEO_ADD", "showChartboost_VIDEOADD", "()V", "CHARTBOOST VIDEO_ADD CALLED"},
    {"SHOW_ADCOLONY_REWARDED_VIDEO", "Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"},
    {"APPNEXT_VIDEO_AD", "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"},
    {"LeaderBoard", "viewBoard", "()V", "LeaderBoard CALLED"},
    {"viewBoard", "showLeaderBoard", "()V", "showLeaderBoard"},
    {"showLeaderboards", "showLeaderBoard", "()V", "showLeaderBoard leaderboard"},
    {"showLeaderboard", "showLeaderboard", "()V", "showLeaderboard leaderboard"},
    {"showAchievements", "showAchievements", "()V", "showAchievements leaderboard"},
    {"unlockAchievement", "unlockAchievement", "()V", "unlockAchievement leaderboard"},
    {"incrementAchievement", "incrementAchievement", "()V", "incrementAchievement leaderboard"},
    {"submitScore", "Submit_Score", "(J)V", "Submit_Score leaderboard"},
    {"signIn", "gameServicesSignIn", "()V", "signIn leaderboard"},
    {"signOut", "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"},
    {"isSignedIn", "isSignedIn", "()V", "isSignedIn"},
    {"getScale_View", "getScaleLevel", "()F", nullptr},
};

// The row of an operation; a name with no row reads past the table, which stops the build.
constexpr std::size_t row_of(std::string_view operation) {
    // Use this in constant expressions, as a template argument or constexpr initialiser: the build
    // then catches an unknown name, while a run-time call would have no bounds check. The first
    // match wins, so an operation name must be unique. For example, "showVideo" passes rows 0 to 2
    // and yields 3.
    std::size_t row = 0;
    // The string_view operand makes this compare characters, not addresses. Case counts, and so
    // does the last letter: "showLeaderboard" and "showLeaderboards" are different rows.
    while (kHostCalls[row].operation != operation)
        ++row;
    return row;
}

void write_log_text(const HostCall& call) {
    // The text goes through "%s", so a percent sign in a table entry would be printed rather than
    // read as a format.
    if (call.log_text)
        stage::log("%s", call.log_text);
}

// For rows with signature "()V": no argument is passed and no result is read. The row is a
// template parameter so that the lookup is finished before the program runs.
template <std::size_t row>
void call_host() {
    constexpr const HostCall& call = kHostCalls[row];
    // The call comes before the log, so the text appears once the channel has returned; it does
    // not show that the host acted on the request.
    host_channel().call_void(call.method, call.signature);
    write_log_text(call);
}

}  // namespace

// Keeps the table's order of first appearance. The 38 rows give 36 methods, because
// showChartboost_VIDEOADD and showLeaderBoard each serve two operations.
std::vector<HostMethod> host_methods() {
    std::vector<HostMethod> methods;
    for (const HostCall& call : kHostCalls) {
        const bool known =
            std::any_of(methods.begin(), methods.end(), [&call](const HostMethod& m) {
                // Both parts must match, so one name with two signatures would be listed twice.
                // strcmp is needed because == on these pointers would compare addresses.
                return std::strcmp(m.name, call.method) == 0 &&
                       std::strcmp(m.signature, call.signature) == 0;
            });
        if (!known)
            methods.push_back({call.method, call.signature});
    }
    return methods;
}

void AdmobHelper::hint_rewarded() {
    call_host<row_of("hint_rewarded")>();
}

// Returns a fraction above 0 and up to 1, or nullopt when the host gives no answer or an unusable
// one: 0.9 and 1 pass, 0 and 1.2 do not. The isfinite test is what stops NaN, since both range
// comparisons are false for it.
std::optional<float> AdmobHelper::getScale_View() {
    constexpr const HostCall& call = kHostCalls[row_of("getScale_View")];
    const std::optional<float> level = host_channel().call_float(call.method, call.signature);
    if (!level)
        return std::nullopt;
    // Any other answer would collapse, stretch or hide every screen it squeezes.
    if (!std::isfinite(*level) || *level <= 0 || *level > 1) {
        // The value is part of the key, so a different bad answer gets its own key: 1.25 gives
        // "banner fraction 1.250000".
        stage::log_once("banner fraction " + std::to_string(*level),
                        "banner fraction %f from the host ignored: not within (0, 1]", *level);
        return std::nullopt;
    }
    stage::log("Get Scale Height %f", *level);
    return level;
}

void AdmobHelper::showAdFullScreen() {
    call_host<row_of("showAdFullScreen")>();
}
void AdmobHelper::AppLovin_FullAd() {
    call_host<row_of("AppLovin_FullAd")>();
}
void AdmobHelper::showVideo() {
    call_host<row_of("showVideo")>();
}
void AdmobHelper::exitDialog() {
    call_host<row_of("exitDialog")>();
}
void AdmobHelper::moreGames() {
    call_host<row_of("moreGames")>();
}
void AdmobHelper::rateUs() {
    call_host<row_of("rateUs")>();
}
void AdmobHelper::shareApp() {
    call_host<row_of("shareApp")>();
}
void AdmobHelper::ShareFb() {
    call_host<row_of("ShareFb")>();
}
void AdmobHelper::shareTwitter() {
    call_host<row_of("shareTwitter")>();
}
void AdmobHelper::game1_link() {
    call_host<row_of("game1_link")>();
}
void AdmobHelper::game2_link() {
    call_host<row_of("game2_link")>();
}
void AdmobHelper::game3_link() {
    call_host<row_of("game3_link")>();
}
void AdmobHelper::game4_link() {
    call_host<row_of("game4_link")>();
}

void AdmobHelper::showAd() {
    call_host<row_of("showAd")>();
}
void AdmobHelper::hideAd() {
    call_host<row_of("hideAd")>();
}
void AdmobHelper::Prealod_fullad() {
    call_host<row_of("Prealod_fullad")>();
}
void AdmobHelper::game_desc() {
    call_host<row_of("game_desc")>();
}
void AdmobHelper::playphone_showLederBoard() {
    call_host<row_of("playphone_showLederBoard")>();
}
void AdmobHelper::playphone_submitscore() {
    call_host<row_of("playphone_submitscore")>();
}
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    call_host<row_of("SHOW_CHARTBOOST_FULLSCREEN")>();
}
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() {
    call_host<row_of("SHOW_SHARTBOOST_MOREAPP")>();
}
// Shares its host method with SHOW_SHARTBOOST_VIDEO_ADD; the two differ here in the logged text
// alone.
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() {
    call_host<row_of("SHOW_SHARTBOOST_REWARDED_VIDEO")>();
}
// A video-ad operation: it reaches the host's video method, not the more-apps one.
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() {
    call_host<row_of("SHOW_SHARTBOOST_VIDEO_ADD")>();
}
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() {
    call_host<row_of("SHOW_ADCOLONY_REWARDED_VIDEO")>();
}
void AdmobHelper::APPNEXT_VIDEO_AD() {
    call_host<row_of("APPNEXT_VIDEO_AD")>();
}
// Names cross over here: this operation calls the host's viewBoard, while the viewBoard operation
// below calls showLeaderBoard.
void AdmobHelper::LeaderBoard() {
    call_host<row_of("LeaderBoard")>();
}
void AdmobHelper::viewBoard() {
    call_host<row_of("viewBoard")>();
}
void AdmobHelper::showLeaderboards() {
    call_host<row_of("showLeaderboards")>();
}
// Reaches showLeaderboard with a small b, a different host method from the showLeaderBoard used by
// showLeaderboards. The "()V" signature has no parameter, so the string is not passed on.
void AdmobHelper::showLeaderboard(const std::string&) {
    call_host<row_of("showLeaderboard")>();
}
void AdmobHelper::showAchievements() {
    call_host<row_of("showAchievements")>();
}
void AdmobHelper::unlockAchievement(const std::string&) {
    call_host<row_of("unlockAchievement")>();
}
void AdmobHelper::incrementAchievement(const std::string&, int) {
    call_host<row_of("incrementAchievement")>();
}

// Bypasses call_host because the "(J)V" signature needs an argument. The cast gives the channel a
// fixed 64-bit type, as long long and int64_t can be distinct types.
void AdmobHelper::submitScore(long long score) {
    constexpr const HostCall& call = kHostCalls[row_of("submitScore")];
    host_channel().call_void_long(call.method, call.signature, static_cast<std::int64_t>(score));
    write_log_text(call);
}

void AdmobHelper::signIn() {
    call_host<row_of("signIn")>();
}
void AdmobHelper::signOut() {
    call_host<row_of("signOut")>();
}

// The host method is called as "()V", so no answer comes back through it; the result is false
// whatever the host does.
bool AdmobHelper::isSignedIn() {
    call_host<row_of("isSignedIn")>();
    return false;
}
