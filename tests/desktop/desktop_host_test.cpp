/*
 * Checks the desktop host, which answers the bridge's calls with overlays and notices in place of
 * a phone's services. The first two tests compare its method list with the bridge's and call the
 * host directly. The others use a fixture that installs the host as the global channel, so a call
 * to AdmobHelper passes through the channel to the host and ends in the fixture's overlays, where
 * the test reads the result. Two parameterised suites separate the operations that open an overlay
 * from those that leave a notice, most of them behind the grown-up gate.
 */
#include "platform/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "bridge/admob_helper.h"
#include "bridge/host_channel.h"
#include "platform/desktop/host_overlays.h"
#include "stage/assets/files.h"
#include "state/shared_state.h"
#include "tests/desktop/gate_support.h"
#include "tests/support/asset_folder.h"

namespace {

using Method = std::pair<std::string, std::string>;

// Reduces a method list to name and signature pairs. The set ignores order and swallows
// duplicates, which is why the caller also compares sizes.
std::set<Method> names_of(const std::vector<HostMethod>& methods) {
    std::set<Method> names;
    for (const HostMethod& m : methods)
        names.insert({m.name, m.signature});
    return names;
}

TEST(DesktopHost, HasEveryMethodTheBridgeCanReachAndNoOther) {
    const std::vector<HostMethod> desktop = desktop_host_methods();
    EXPECT_EQ(names_of(desktop).size(), desktop.size()) << "a method is listed twice";
    // Equal sets rule out both a method the desktop host lacks and one the bridge does not know.
    EXPECT_EQ(names_of(desktop), names_of(host_methods()));
}

TEST(DesktopHost, EveryMethodIsFoundByItsExactNameAndSignature) {
    // Declared before the host that works on it, so it is destroyed after the host.
    HostOverlays overlays{nullptr};
    auto host = make_desktop_host(overlays, std::make_shared<std::atomic<float>>(1.0f));
    int missing = 0;
    // Adds one for each lookup that finds nothing.
    host->set_observer(
        [&](const std::string&, const std::string&, bool found) { missing += !found; });
    // The signature picks the call: "()F" returns a float, "(J)V" takes a 64-bit number, and the
    // rest are called without argument or result.
    for (const HostMethod& m : host_methods()) {
        if (std::strcmp(m.signature, "()F") == 0) {
            EXPECT_TRUE(host->call_float(m.name, m.signature).has_value()) << m.name;
        } else if (std::strcmp(m.signature, "(J)V") == 0) {
            EXPECT_TRUE(host->call_void_long(m.name, m.signature, 7)) << m.name;
        } else {
            EXPECT_TRUE(host->call_void(m.name, m.signature)) << m.name;
        }
    }
    // Read before the two deliberate misses below, which are not meant to count.
    EXPECT_EQ(missing, 0);
    EXPECT_FALSE(host->call_void("extiDialog", "()F")) << "a wrong signature was found";
    // The bridge asks for "extiDialog", so that spelling is the one the host must know.
    EXPECT_FALSE(host->call_void("exitDialog", "()V")) << "a corrected name was found";
}

// The bridge's operations, reached through the desktop host as the game reaches them.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Points the writable folder at the test's own asset folder, where the photo is looked
        // for.
        stage::set_writable_path(data_.root());
        set_host_channel(make_desktop_host(overlays_, banner_));
    }
    void TearDown() override {
        // Must happen before the fixture's members are destroyed, or the global channel would keep
        // a host whose overlays are gone.
        set_host_channel(nullptr);
        stage::set_writable_path({});
        // Shared state outlives the fixture, so a fraction read in one test is put back for the
        // next.
        scale_view = 1.0f;
    }
    std::string photo_path() const { return data_.path("Image_Save_pelvido.png"); }
    // Looks only at the newest notice, and is false when there is none.
    bool notice_says(const std::string& part) const {
        return !overlays_.notices().empty() &&
               overlays_.notices().back().text.find(part) != std::string::npos;
    }

    test_assets::AssetFolder data_;
    HostOverlays overlays_{nullptr};
    // Shared with the host, so a test can change the fraction after the host has been made.
    std::shared_ptr<std::atomic<float>> banner_ = std::make_shared<std::atomic<float>>(0.9f);
};

struct Opens {
    const char* name;
    void (*operation)();
    OverlayKind kind;
};

class DesktopHostOverlay : public DesktopHostTest, public ::testing::WithParamInterface<Opens> {};

TEST_P(DesktopHostOverlay, OpensTheOverlayAPhoneWouldShow) {
    // No gate is passed here, so with the fixture's default options these overlays, rewarded
    // videos included, open straight away.
    GetParam().operation();
    ASSERT_TRUE(overlays_.is_up());
    EXPECT_EQ(overlays_.kind(), GetParam().kind);
    EXPECT_TRUE(overlays_.notices().empty());
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, DesktopHostOverlay,
    ::testing::Values(
        Opens{"hint_rewarded", AdmobHelper::hint_rewarded, OverlayKind::rewarded_video},
        Opens{"chartboost_rewarded", AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO,
              OverlayKind::rewarded_video},
        Opens{"adcolony", AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, OverlayKind::rewarded_video},
        Opens{"showAdFullScreen", AdmobHelper::showAdFullScreen, OverlayKind::advert},
        Opens{"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, OverlayKind::advert},
        Opens{"chartboost_full", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, OverlayKind::advert},
        Opens{"showVideo", AdmobHelper::showVideo, OverlayKind::video_advert},
        Opens{"appnext", AdmobHelper::APPNEXT_VIDEO_AD, OverlayKind::video_advert},
        Opens{"exitDialog", AdmobHelper::exitDialog, OverlayKind::exit_dialog}),
    [](const auto& info) { return std::string(info.param.name); });

// An operation, a piece of the notice it must end in, and whether the gate comes first.
struct Tells {
    const char* name;
    void (*operation)();
    const char* notice_part;
    bool leaves_game;  // behind the grown-up gate
};

class DesktopHostNotice : public DesktopHostTest, public ::testing::WithParamInterface<Tells> {};

TEST_P(DesktopHostNotice, NamesWhatThePhoneWouldOpenOnceAGrownUpAllowsWhatLeavesTheGame) {
    GetParam().operation();
    // The gate has to be up with no notice behind it yet; only passing it lets the operation go
    // on. Operations that stay in the game skip this step and must have left their notice already.
    if (GetParam().leaves_game) {
        ASSERT_TRUE(overlays_.is_up());
        EXPECT_EQ(overlays_.kind(), OverlayKind::grown_up_gate);
        EXPECT_TRUE(overlays_.notices().empty()) << "opened before the gate was passed";
        gate_buttons::pass_gate(overlays_);
    }
    EXPECT_FALSE(overlays_.is_up());
    // Exactly one notice, so neither the gate nor the operation adds a second.
    ASSERT_EQ(overlays_.notices().size(), 1u);
    EXPECT_TRUE(notice_says(GetParam().notice_part)) << overlays_.notices().back().text;
}

// moreGames is the one row here that does not leave the game, although the Chartboost variant of
// it does.
INSTANTIATE_TEST_SUITE_P(
    Operations, DesktopHostNotice,
    ::testing::Values(
        Tells{"moreGames", AdmobHelper::moreGames, "other games", false},
        Tells{"chartboost_moreapp", AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "more games", true},
        Tells{"rateUs", AdmobHelper::rateUs, "rate", true},
        Tells{"shareApp", AdmobHelper::shareApp, "share", true},
        Tells{"ShareFb", AdmobHelper::ShareFb, "Facebook", true},
        Tells{"shareTwitter", AdmobHelper::shareTwitter, "Twitter", true},
        Tells{"game1_link", AdmobHelper::game1_link, "game 1", true},
        Tells{"game4_link", AdmobHelper::game4_link, "game 4", true},
        Tells{"game_desc", AdmobHelper::game_desc, "description", true},
        Tells{"LeaderBoard", AdmobHelper::LeaderBoard, "leaderboard", true},
        Tells{"showAchievements", AdmobHelper::showAchievements, "achievements", true},
        Tells{"signIn", AdmobHelper::signIn, "sign-in", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopHostTest, SharesAndAVideoAfterAPhotoSayWhereThePhotoIsSaved) {
    // Both shares name the photo's path although no photo has been written yet.
    for (void (*share)() : {AdmobHelper::ShareFb, AdmobHelper::shareTwitter}) {
        share();
        gate_buttons::pass_gate(overlays_);
        EXPECT_TRUE(notice_says(photo_path())) << overlays_.notices().back().text;
    }
    // The video's notice depends on this file: in the overlay suite, where no photo is written,
    // showVideo leaves no notice.
    data_.write("Image_Save_pelvido.png", "photo");
    AdmobHelper::showVideo();
    EXPECT_EQ(overlays_.kind(), OverlayKind::video_advert);
    EXPECT_TRUE(notice_says("saved at " + photo_path()));
}

TEST_F(DesktopHostTest, AFailedOrCancelledGateOpensNothingAndTheNextCallAsksAgain) {
    AdmobHelper::rateUs();
    // One press on a wrong key closes the gate at once, without any time passing.
    overlays_.press(gate_buttons::wrong(overlays_.gate()));
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_FALSE(notice_says("rate"));
    AdmobHelper::game1_link();
    overlays_.back();
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_FALSE(notice_says("game 1"));
    // The same operation again after a cancel must bring the gate back, so an earlier refusal is
    // not remembered as an answer.
    AdmobHelper::game1_link();
    EXPECT_EQ(overlays_.kind(), OverlayKind::grown_up_gate);
}

TEST_F(DesktopHostTest, RewardedVideosAreGatedOnlyWhenTheHostIsSetUpSo) {
    AdmobHelper::hint_rewarded();
    EXPECT_EQ(overlays_.kind(), OverlayKind::rewarded_video);

    // A second set of overlays with its own gate options. Once its host replaces the fixture's in
    // the channel, the same call has to open the gate first.
    HostOverlays asking{nullptr, GateOptions{1, true}};
    set_host_channel(make_desktop_host(asking, banner_));
    AdmobHelper::hint_rewarded();
    EXPECT_EQ(asking.kind(), OverlayKind::grown_up_gate);
    gate_buttons::pass_gate(asking);
    // Passing the gate closes it and opens the video it was holding back, so an overlay is still
    // up.
    ASSERT_TRUE(asking.is_up());
    EXPECT_EQ(asking.kind(), OverlayKind::rewarded_video);
}

TEST_F(DesktopHostTest, ASubmittedScoreIsNamedInItsNotice) {
    // The notice is there right after the call, so submitting a score does not go through the
    // gate.
    AdmobHelper::submitScore(4200);
    EXPECT_TRUE(notice_says("4200"));
}

TEST_F(DesktopHostTest, TheBannerFractionIsWhatItWasGivenAndHideAdHidesTheBanner) {
    EXPECT_FLOAT_EQ(AdmobHelper::getScale_View().value_or(0), 0.9f);
    // The host already exists, so the new value is seen only if it reads the fraction at each call
    // instead of keeping a copy.
    banner_->store(0.8f);
    EXPECT_FLOAT_EQ(AdmobHelper::getScale_View().value_or(0), 0.8f);

    // The banner counts as shown from the start, before any showAd.
    EXPECT_TRUE(overlays_.banner_shown());
    AdmobHelper::hideAd();
    EXPECT_FALSE(overlays_.banner_shown());
    AdmobHelper::showAd();
    EXPECT_TRUE(overlays_.banner_shown());
}

TEST_F(DesktopHostTest, PreloadingAnAdShowsNothing) {
    AdmobHelper::Prealod_fullad();
    EXPECT_FALSE(overlays_.is_up());
    EXPECT_TRUE(overlays_.notices().empty());
}

}  // namespace
