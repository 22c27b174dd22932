#pragma once

#include <optional>
#include <string>
#include <vector>

/// The game's one doorway to the host activity: each operation calls one static method of the
/// host through the host channel and writes its log text, found or not. Nothing comes back
/// except the banner fraction, which getScale_View stores in scale_view.
class AdmobHelper {
  public:
    AdmobHelper() = delete;

    // Called by the screens.
    static void hint_rewarded();
    /// The host's banner fraction, in (0, 1]; nothing when the host has no answer or a bad one.
    static std::optional<float> getScale_View();
    static void showAdFullScreen();
    static void AppLovin_FullAd();
    static void showVideo();
    static void exitDialog();
    static void moreGames();
    static void rateUs();
    static void shareApp();
    static void ShareFb();
    static void shareTwitter();
    static void game1_link();
    static void game2_link();
    static void game3_link();
    static void game4_link();

    // Offered to the host but called by no screen.
    static void showAd();
    static void hideAd();
    static void Prealod_fullad();
    static void game_desc();
    static void playphone_showLederBoard();
    static void playphone_submitscore();
    static void SHOW_CHARTBOOST_FULLSCREEN();
    static void SHOW_SHARTBOOST_MOREAPP();
    static void SHOW_SHARTBOOST_REWARDED_VIDEO();
    static void SHOW_SHARTBOOST_VIDEO_ADD();
    static void SHOW_ADCOLONY_REWARDED_VIDEO();
    static void APPNEXT_VIDEO_AD();
    static void LeaderBoard();
    static void viewBoard();
    static void showLeaderboards();
    /// The id is not passed on: the host method takes no arguments.
    static void showLeaderboard(const std::string& id);
    static void showAchievements();
    /// The id is not passed on: the host method takes no arguments.
    static void unlockAchievement(const std::string& id);
    /// The id and steps are not passed on: the host method takes no arguments.
    static void incrementAchievement(const std::string& id, int steps);
    /// Passes the score to the host as a 64-bit integer.
    static void submitScore(long long score);
    static void signIn();
    static void signOut();
    /// Calls the host's void method; always false.
    static bool isSignedIn();
};

/// A host method by its exact name and JNI signature.
struct HostMethod {
    const char* name;
    const char* signature;
};

/// Every host method the bridge can reach, each once.
std::vector<HostMethod> host_methods();
