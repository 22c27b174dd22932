/*
 * Answers the host's methods on a desktop from one table, whose rows pair a name and signature
 * with what to show on the overlays. make_desktop_host registers a handler for each row; a call
 * goes through show, which either runs show_now at once or leaves it waiting behind the grown-up
 * question. Every handler returns the current banner fraction, whichever method was called.
 * desktop_host_methods lists the same rows, so the methods registered and the methods reported
 * cannot drift apart.
 */
#include "platform/desktop/desktop_host.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/desktop/host_overlays.h"
#include "stage/assets/files.h"

namespace {

// The kinds of answer, each handled by a case in show_now; a new one needs its case there.
enum class Shows {
    advert,
    video_advert,
    rewarded_video,
    exit_dialog,
    notice,
    photo_notice,  // a notice that also says where the saved photo is
    banner_on,
    banner_off,
    nothing,
    banner_fraction,
};

// Whether a method opens something outside the game, which a grown-up must allow first.
enum class Leaves { no, game };

// One row of the table. A notice or photo_notice row must have its notice text, because
// notice_text builds a string from it; the other kinds may leave it null. Leaves defaults to no,
// so a row that opens something outside the game has to say Leaves::game or it will run ungated.
struct DesktopMethod {
    const char* name;
    const char* signature;
    Shows shows;
    const char* notice;  // what the phone would open, for the notices
    Leaves leaves = Leaves::no;
};

// The handlers and any waiting question keep references to these rows, so the table must last as
// long as the program. Names count letter for letter: "showLeaderBoard" and "showLeaderboard" are
// two methods, and a respelled name would no longer match its caller.
constexpr DesktopMethod kMethods[] = {
    {"callRewardedVideo", "()V", Shows::rewarded_video, nullptr},
    {"showChartboost_VIDEOADD", "()V", Shows::rewarded_video, nullptr},
    {"Adcolony_V4V_Video", "()V", Shows::rewarded_video, nullptr},
    {"showFullAd", "()V", Shows::advert, nullptr},
    {"AppLovin_FullAd", "()V", Shows::advert, nullptr},
    {"showChartboost_FULLAD", "()V", Shows::advert, nullptr},
    {"displayVideoAds", "()V", Shows::video_advert, nullptr},
    {"APPNEXT_VIDEO_AD", "()V", Shows::video_advert, nullptr},
    {"extiDialog", "()V", Shows::exit_dialog, nullptr},
    {"getScaleLevel", "()F", Shows::banner_fraction, nullptr},
    {"showAd", "()V", Shows::banner_on, nullptr},
    {"hideAd", "()V", Shows::banner_off, nullptr},
    // Loading an ad and asking for the sign-in state show nothing on a phone either.
    {"Prealod_fullad", "()V", Shows::nothing, nullptr},
    {"isSignedIn", "()V", Shows::nothing, nullptr},
    // Called by itself on every arrival on the home screen: a list inside the game, no store.
    {"moreGames", "()V", Shows::notice, "On a phone: the studio's other games, in a list"},
    {"showChartboost_MOREAPP", "()V", Shows::notice, "On a phone: a page of more games",
     Leaves::game},
    {"rateUs", "()V", Shows::notice, "On a phone: this game's store page, to rate it",
     Leaves::game},
    {"shareApp", "()V", Shows::notice, "On a phone: the share sheet, to share the game",
     Leaves::game},
    {"shareFb", "()V", Shows::photo_notice, "On a phone: Facebook, to share the photo",
     Leaves::game},
    {"shareTwitter", "()V", Shows::photo_notice, "On a phone: Twitter, to share the photo",
     Leaves::game},
    {"game1_link", "()V", Shows::notice, "On a phone: the store page of game 1", Leaves::game},
    {"game2_link", "()V", Shows::notice, "On a phone: the store page of game 2", Leaves::game},
    {"game3_link", "()V", Shows::notice, "On a phone: the store page of game 3", Leaves::game},
    {"game4_link", "()V", Shows::notice, "On a phone: the store page of game 4", Leaves::game},
    {"game_desc", "()V", Shows::notice, "On a phone: the game's description page", Leaves::game},
    {"playphone_showLederBoard", "()V", Shows::notice, "On a phone: the PlayPhone leaderboard",
     Leaves::game},
    {"playphone_submitscore", "()V", Shows::notice, "On a phone: the score sent to PlayPhone"},
    {"viewBoard", "()V", Shows::notice, "On a phone: the leaderboard", Leaves::game},
    {"showLeaderBoard", "()V", Shows::notice, "On a phone: the leaderboards", Leaves::game},
    {"showLeaderboard", "()V", Shows::notice, "On a phone: the leaderboard", Leaves::game},
    {"showAchievements", "()V", Shows::notice, "On a phone: the achievements", Leaves::game},
    {"unlockAchievement", "()V", Shows::notice, "On a phone: an achievement unlocked"},
    {"incrementAchievement", "()V", Shows::notice, "On a phone: an achievement advanced"},
    {"Submit_Score", "(J)V", Shows::notice, "On a phone: the score sent to the leaderboard:"},
    {"gameServicesSignIn", "()V", Shows::notice, "On a phone: the game services sign-in",
     Leaves::game},
    {"gameServicesSignOut", "()V", Shows::notice, "On a phone: signed out of game services"},
};

// The photo the game saves, which a phone's host would share.
std::string saved_photo() {
    // No separator is added, so the folder's path has to end in one.
    return stage::writable_path() + "Image_Save_pelvido.png";
}

// The notice of a method; a "(J)V" method names its argument too.
std::string notice_text(const DesktopMethod& m, std::int64_t argument) {
    std::string text = m.notice;
    // Made a std::string to compare the text; == on two char pointers would compare addresses.
    // Submit_Score called with 1200 gives "On a phone: the score sent to the leaderboard: 1200",
    // which is why its notice ends in a colon.
    if (std::string(m.signature) == "(J)V")
        text += " " + std::to_string(argument);
    return text;
}

// Carries out the row without asking. It may run well after the host method was called, once the
// grown-up question lets it through.
void show_now(const DesktopMethod& m, HostOverlays& overlays, std::int64_t argument) {
    switch (m.shows) {
        case Shows::advert:
            overlays.open(OverlayKind::advert);
            break;
        case Shows::video_advert:
            overlays.open(OverlayKind::video_advert);
            // The photo's popup offers a video beside its shares.
            if (std::filesystem::exists(saved_photo()))
                overlays.notify("The photo is saved at " + saved_photo());
            break;
        case Shows::rewarded_video:
            overlays.open(OverlayKind::rewarded_video);
            break;
        case Shows::exit_dialog:
            overlays.open(OverlayKind::exit_dialog);
            break;
        case Shows::notice:
            overlays.notify(notice_text(m, argument));
            break;
        case Shows::photo_notice:
            overlays.notify(notice_text(m, argument) + "; here it is saved at " + saved_photo());
            break;
        case Shows::banner_on:
            overlays.set_banner_shown(true);
            break;
        case Shows::banner_off:
            overlays.set_banner_shown(false);
            break;
        // The banner fraction has nothing to show: the number goes back as the handler's return
        // value.
        case Shows::nothing:
        case Shows::banner_fraction:
            break;
    }
}

// What leaves the game waits behind the grown-up gate, and so may a rewarded video.
void show(const DesktopMethod& m, HostOverlays& overlays, std::int64_t argument) {
    // So rateUs always asks first, callRewardedVideo asks just when gates_videos() says so at that
    // call, and moreGames goes straight through because its row keeps Leaves::no.
    const bool gated =
        m.leaves == Leaves::game || (m.shows == Shows::rewarded_video && overlays.gates_videos());
    if (!gated) {
        show_now(m, overlays, argument);
        return;
    }
    // The function may run after show has returned, so the argument, a local, is captured by
    // value. The references stay good because m is a row of the static table and the overlays
    // outlive the host.
    overlays.ask_grown_up([&m, &overlays, argument] { show_now(m, overlays, argument); });
}

}  // namespace

std::unique_ptr<InProcessHost> make_desktop_host(HostOverlays& overlays,
                                                 std::shared_ptr<std::atomic<float>> banner) {
    auto host = std::make_unique<InProcessHost>();
    for (const DesktopMethod& m : kMethods) {
        // Capturing m by reference refers to the table row itself, not to a loop copy. The banner
        // pointer is copied, so each handler shares ownership of the fraction.
        host->add(m.name, m.signature, [&overlays, banner, &m](std::int64_t argument) {
            show(m, overlays, argument);
            // Read at each call, so a fraction changed after the host was made is the one
            // answered.
            return banner->load();
        });
    }
    return host;
}

// The entries point at the table's string literals, so the list can be used without a host and
// after one is gone.
std::vector<HostMethod> desktop_host_methods() {
    std::vector<HostMethod> methods;
    for (const DesktopMethod& m : kMethods)
        methods.push_back({m.name, m.signature});
    return methods;
}
