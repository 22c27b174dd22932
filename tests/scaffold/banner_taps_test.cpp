// Under a banner a child taps what she sees: the drawn centre of every button and item of the
// hub and of the makeup, dress-up and photo panels does what that button or item does, with
// the screen squeezed to 1.0, 0.9 and 0.8 of its height.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes.h"
#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

namespace {

using scene_reader::NodeLine;
using test_support::GameHarness;

constexpr float kBanners[] = {1.0f, 0.9f, 0.8f};
// Longer than any input lock of a tap, slide or squeeze.
constexpr double kSettled = 1.1;

HeadlessOptions with_banner(float banner) {
    HeadlessOptions options;
    options.banner = banner;
    return options;
}

// Shows the scene and lets its squeeze (and its buttons' slides) finish.
void enter(GameHarness& game, std::unique_ptr<stage::Scene> scene) {
    screen_nodes::show_scene(game, std::move(scene));
    game.wait(kSettled);
}

// Taps the drawn centre of the one node that shows the file.
void tap_drawn(GameHarness& game, const std::string& file) {
    screen_nodes::tap_picture(game, file);
}

// --- the hub --------------------------------------------------------------------------------

struct HubButton {
    const char* file;
    const char* opens;
};
constexpr HubButton kHubButtons[] = {
    {"Level-1.png", "spa_screen_playarea"}, {"Level-2.png", "Makeup_screen_playarea"},
    {"Level-3.png", "Dressup_playarea"},    {"Level-4.png", "photo_view_playarea"},
    {"Home-Button.png", "HelloWorld"},
};

TEST(BannerTaps, EveryButtonOfTheHubOpensWhatItShows) {
    for (float banner : kBanners) {
        for (const HubButton& button : kHubButtons) {
            GameHarness game(with_banner(banner));
            hub_support::enter_hub(game);
            game.wait(kSettled);
            tap_drawn(game, button.file);
            EXPECT_TRUE(game.wait_for_screen(button.opens, 1.2))
                << button.file << ", banner " << banner;
        }
    }
}

// --- the item panels --------------------------------------------------------------------------

// Taps the drawn centre of every item of the open category's two pages through the drawn
// page buttons; each tap writes its number into the category's counter.
void tap_every_item(GameHarness& game, const char* pattern, const int& counter, float banner) {
    for (int n = 1; n <= 10; ++n) {
        if (n == 6) {
            tap_drawn(game, "dress_up_next_button.png");
            game.wait(kSettled);
        }
        tap_drawn(game, item_picture(pattern, n));
        EXPECT_EQ(counter, n) << item_picture(pattern, n) << ", banner " << banner;
        game.wait(kSettled);
    }
    tap_drawn(game, "dress_up_back_button.png");
    game.wait(kSettled);
    EXPECT_EQ(item_nodes::visible_items(game, {pattern}), item_nodes::page_files(pattern, 1))
        << pattern << " back on page 1, banner " << banner;
}

// In the order of makeup_support's categories.
const int* const kMakeupCounters[] = {&lence_count, &hair_count,  &lash_count,   &shadow_count,
                                      &lips_count,  &blush_count, &earing_count, &neckless_count};

TEST(BannerTaps, MakeupButtonsAndItemsDoWhatTheyShow) {
    // The tool pages in turn: page 1 lens, lashes; page 2 eye shadow, hair, lips; page 3 the rest.
    constexpr int kOrder[] = {makeup_support::kLens,     makeup_support::kLashes,
                              makeup_support::kShadow,   makeup_support::kHair,
                              makeup_support::kLips,     makeup_support::kBlush,
                              makeup_support::kEarrings, makeup_support::kNecklace};
    for (float banner : kBanners) {
        GameHarness game(with_banner(banner));
        enter(game, Makeup_screen_playarea::scene());
        tap_drawn(game, "video_ads_button.png");
        EXPECT_EQ(game.host_calls("displayVideoAds"), 1) << "banner " << banner;
        game.wait(kSettled);
        int page = 1;
        for (int c : kOrder) {
            const makeup_support::Category& category = makeup_support::kCategories[c];
            for (; page < category.tool_page; ++page) {
                tap_drawn(game, "down_panal_next_button.png");
                game.frames(1);
            }
            tap_drawn(game, category.button);
            game.wait(kSettled);
            EXPECT_EQ(item_nodes::visible_items(game, makeup_support::thumbnail_patterns()),
                      item_nodes::page_files(category.thumbnail, 1))
                << category.name << " opens, banner " << banner;
            tap_every_item(game, category.thumbnail, *kMakeupCounters[c], banner);
        }
        for (; page > 1; --page) {
            tap_drawn(game, "down_panal_back_button.png");
            game.frames(1);
        }
        EXPECT_FALSE(scene_reader::off_screen(
            screen_nodes::node_with_file(game, "Lence-Tool-Penal.png").box))
            << "back on tool page 1, banner " << banner;
    }
}

const int* const kDressupCounters[] = {&hair_count, &dress_count, &earing_count, &neckless_count,
                                       &shoes_count};

TEST(BannerTaps, DressUpButtonsAndItemsDoWhatTheyShow) {
    for (float banner : kBanners) {
        GameHarness game(with_banner(banner));
        enter(game, Dressup_playarea::scene());
        tap_drawn(game, "video_ads_button.png");
        EXPECT_EQ(game.host_calls("displayVideoAds"), 1) << "banner " << banner;
        game.wait(kSettled);
        for (int c = 0; c < 5; ++c) {
            const dressup_support::Category& category = dressup_support::kCategories[c];
            tap_drawn(game, category.button);
            game.wait(kSettled);
            EXPECT_EQ(item_nodes::visible_items(game, dressup_support::thumbnail_patterns()),
                      item_nodes::page_files(category.thumbnail, 1))
                << category.name << " opens, banner " << banner;
            tap_every_item(game, category.thumbnail, *kDressupCounters[c], banner);
        }
    }
}

// --- the photo --------------------------------------------------------------------------------

// The popup's own buttons: the newest that show the file (the scene has a video button too).
NodeLine popup_button(GameHarness& game, const std::string& file) {
    const std::vector<NodeLine> found = scene_reader::with_file(game, file);
    EXPECT_FALSE(found.empty()) << file;
    return found.empty() ? NodeLine{} : found.back();
}

TEST(BannerTaps, PhotoButtonsDoWhatTheyShow) {
    for (float banner : kBanners) {
        GameHarness game(with_banner(banner));
        enter(game, photo_view_playarea::scene());
        tap_drawn(game, "video_ads_button.png");
        EXPECT_EQ(game.host_calls("displayVideoAds"), 1) << "banner " << banner;
        game.wait(kSettled);
        tap_drawn(game, "Bg-Change-Button.png");
        EXPECT_TRUE(scene_reader::only(game, "Background-1.png")) << "banner " << banner;
        game.wait(kSettled);
        tap_drawn(game, "Camera-Button.png");
        game.wait(1.2);
        ASSERT_TRUE(scene_reader::only(game, "IPhone_6S_Rose_Gold.png")) << "banner " << banner;
        struct {
            const char* file;
            const char* host_method;
        } const shares[] = {{"FaceBook_sharing.png", "shareFb"},
                            {"Twitter_sharing.png", "shareTwitter"},
                            {"video_ads_button.png", "displayVideoAds"}};
        for (const auto& share : shares) {
            const int before = game.host_calls(share.host_method);
            screen_nodes::tap_node(game, popup_button(game, share.file));
            EXPECT_EQ(game.host_calls(share.host_method), before + 1)
                << share.file << ", banner " << banner;
        }
        screen_nodes::tap_node(game, popup_button(game, "PopUp_Close.png"));
        EXPECT_TRUE(scene_reader::with_file(game, "IPhone_6S_Rose_Gold.png").empty())
            << "banner " << banner;
        game.wait(kSettled);
        tap_drawn(game, "Camera-Button.png");
        game.wait(1.2);
        screen_nodes::tap_node(game, popup_button(game, "Menu-Button.png"));
        EXPECT_TRUE(game.wait_for_screen("level_screen", 0.1)) << "banner " << banner;
    }
}

}  // namespace
