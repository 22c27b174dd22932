// Every button of every screen is a target a five-year-old's finger hits: drawn at least
// 64 x 64 design points, or taking touches in a box of that size around its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "screens/games_link_screen.h"
#include "state/look.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

namespace {

using scene_reader::NodeLine;
using stage::Rect;
using stage::Size;
using stage::Vec2;
using test_support::GameHarness;

constexpr float kFinger = 64;
constexpr double kSettled = 1.1;

using Reach = std::function<void(GameHarness&)>;

void show(GameHarness& game, std::unique_ptr<stage::Scene> scene) {
    screen_nodes::show_scene(game, std::move(scene));
    game.wait(kSettled);
}

void reach_home(GameHarness& game) {
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.wait(kSettled);
}

// The popup's close button shows two seconds after it opens.
void reach_language_popup(GameHarness& game) {
    reach_home(game);
    screen_nodes::tap_picture(game, "Multi_Button.png");
    game.wait(2.1);
}

// The dress-up tile tapped in the hub's first frame, while the rate-us gate is still closed.
// The tile's point is read from a game of its own, before any test's game boots.
void reach_rate_us_popup(GameHarness& game) {
    const Vec2 tile = hub_support::tile_points()[2];
    hub_support::start_hub(game);
    game.tap(tile.x, tile.y);
    game.wait(kSettled);
}

void reach_photo_popup(GameHarness& game) {
    show(game, photo_view_playarea::scene());
    screen_nodes::tap_picture(game, "Camera-Button.png");
    game.wait(1.2);
}

void open_settings_panel(GameHarness& game) {
    screen_nodes::tap_picture(game, "Setting-Button.png");
    game.wait(kSettled);
}

// The thumbnails of items 1..10 of each pattern.
std::vector<std::string> items(std::initializer_list<const char*> patterns) {
    std::vector<std::string> files;
    for (const char* pattern : patterns) {
        for (int n = 1; n <= 10; ++n)
            files.push_back(item_picture(pattern, n));
    }
    return files;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kSettingsPanel = {
    "Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png", "More.png"};
const std::vector<std::string> kLanguages = {
    "Language_1.png", "Language_2.png",  "Language_3.png",  "Language_4.png",
    "Language_5.png", "Language_6.png",  "Language_7.png",  "Language_8.png",
    "Language_9.png", "Language_10.png", "Language_11.png", "PopUp_Close.png"};

// Every button of every screen, where a player first finds it. (The hub's next button stands
// 700,000 points off the screen and is left out; the spa's tools are listed on the strip's
// first page, as the player meets them.)
struct ScreenButtons {
    const char* screen;
    Reach reach;
    std::vector<std::string> buttons;
};

const std::vector<ScreenButtons>& all_buttons() {
    static const std::vector<ScreenButtons> screens = {
        {"home",
         reach_home,
         {"Play-Button.png", "video_ads_button.png", "Multi_Button.png", "Setting-Button.png",
          "Rate-Us.png", "Sound-On.png", "main_Share-Button.png", "More.png"}},
        {"language popup", reach_language_popup, kLanguages},
        {"hub",
         [](GameHarness& g) {
             hub_support::enter_hub(g);
             g.wait(kSettled);
         },
         {"Level-1.png", "Level-2.png", "Level-3.png", "Level-4.png", "Home-Button.png"}},
        {"rate-us popup", reach_rate_us_popup, {"Rate-Us.png", "PopUp_Close.png"}},
        {"games link",
         [](GameHarness& g) { show(g, GamesLink_Screen::scene()); },
         {"game1.png", "game2.png", "game3.png", "game4.png", "Previous.png",
          "video_ads_button.png"}},
        {"spa",
         [](GameHarness& g) {
             show(g, spa_screen_playarea::scene());
             open_settings_panel(g);
         },
         joined({"Applier.png", "Shower.png"}, kSettingsPanel)},
        {"makeup",
         [](GameHarness& g) {
             show(g, Makeup_screen_playarea::scene());
             open_settings_panel(g);
         },
         joined(
             joined({"down_panal_next_button.png", "down_panal_back_button.png",
                     "Lence-Tool-Penal.png", "Eye-Lash-Tool-Penal.png", "Eye-Shadow-Tool.png",
                     "Comb-Tool-penal.png", "Lipstick-Penal.png", "Blusher-Tool-Penal.png",
                     "Earing-Tool-Penal.png", "Neckless-Tool-Penal.png", "dress_up_next_button.png",
                     "dress_up_back_button.png", "video_ads_button.png"},
                    items({"Lence %d_Penal.png", "Hair %d_Penal.png", "Eye Lash %d_Penal.png",
                           "Eye Shadow %d_Penal.png", "Lip %d_Penal.png", "Blusher %d_Penal.png",
                           "Earing %d_Penal 2.png", "Neckless %d_Penal.png"})),
             kSettingsPanel)},
        {"dress-up",
         [](GameHarness& g) {
             show(g, Dressup_playarea::scene());
             open_settings_panel(g);
         },
         joined(joined({"Dress button.png", "Earing Button.png", "Hair Button.png",
                        "Neckless button.png", "shoe Buttoon.png", "dress_up_next_button.png",
                        "dress_up_back_button.png", "video_ads_button.png"},
                       items({"Hair %d_Penal.png", "Dress %d_Penal.png", "Earing %d_Penal.png",
                              "Neckless %d_Penal.png", "Shoe_panel_%d.png"})),
                kSettingsPanel)},
        {"photo",
         [](GameHarness& g) {
             show(g, photo_view_playarea::scene());
             open_settings_panel(g);
         },
         joined({"Camera-Button.png", "Bg-Change-Button.png", "video_ads_button.png"},
                kSettingsPanel)},
        {"photo popup",
         reach_photo_popup,
         {"Menu-Button.png", "PopUp_Close.png", "FaceBook_sharing.png", "video_ads_button.png",
          "Twitter_sharing.png"}},
    };
    return screens;
}

// --- the buttons drawn smaller than a finger, with the touch box they take ------------------

// The makeup panel's back button stands between item 6 (drawn up to y 975) and the top edge:
// the 48 points between them are all its own.
struct SmallButton {
    const char* screen;
    const char* file;
    Reach reach;         ///< to a game where the button can be pressed
    Size least;          ///< the touch box around its drawn centre, kept on the screen
    const char* shows;   ///< a picture the press brings onto the screen...
    const char* leaves;  ///< ...or takes off it
};

void open_makeup_lens(GameHarness& g) {
    show(g, Makeup_screen_playarea::scene());
    screen_nodes::tap_picture(g, "Lence-Tool-Penal.png");
    g.wait(kSettled);
}

void open_dressup_dress(GameHarness& g) {
    show(g, Dressup_playarea::scene());
    screen_nodes::tap_picture(g, "Dress button.png");
    g.wait(kSettled);
}

void turn_panel_next(GameHarness& g) {
    screen_nodes::tap_picture(g, "dress_up_next_button.png");
    g.wait(kSettled);
}

const std::vector<SmallButton>& small_buttons() {
    static const std::vector<SmallButton> buttons = {
        {"makeup",
         "down_panal_next_button.png",
         [](GameHarness& g) { show(g, Makeup_screen_playarea::scene()); },
         {kFinger, kFinger},
         "Eye-Shadow-Tool.png",
         nullptr},
        {"makeup",
         "down_panal_back_button.png",
         [](GameHarness& g) {
             show(g, Makeup_screen_playarea::scene());
             screen_nodes::tap_picture(g, "down_panal_next_button.png");
             g.frames(1);
         },
         {kFinger, kFinger},
         "Lence-Tool-Penal.png",
         nullptr},
        {"makeup",
         "dress_up_next_button.png",
         open_makeup_lens,
         {kFinger, kFinger},
         "Lence 6_Penal.png",
         nullptr},
        {"makeup",
         "dress_up_back_button.png",
         [](GameHarness& g) {
             open_makeup_lens(g);
             turn_panel_next(g);
         },
         {kFinger, 48},
         "Lence 1_Penal.png",
         nullptr},
        {"dress-up",
         "dress_up_next_button.png",
         open_dressup_dress,
         {kFinger, kFinger},
         "Dress 6_Penal.png",
         nullptr},
        {"dress-up",
         "dress_up_back_button.png",
         [](GameHarness& g) {
             open_dressup_dress(g);
             turn_panel_next(g);
         },
         {kFinger, kFinger},
         "Dress 1_Penal.png",
         nullptr},
        {"language popup",
         "PopUp_Close.png",
         reach_language_popup,
         {kFinger, kFinger},
         nullptr,
         "popup.png"},
        {"rate-us popup",
         "PopUp_Close.png",
         reach_rate_us_popup,
         {kFinger, kFinger},
         nullptr,
         "rate_popup.png"},
        {"photo popup",
         "PopUp_Close.png",
         reach_photo_popup,
         {kFinger, kFinger},
         nullptr,
         "IPhone_6S_Rose_Gold.png"},
    };
    return buttons;
}

const SmallButton* small_button(const std::string& screen, const std::string& file) {
    for (const SmallButton& b : small_buttons()) {
        if (screen == b.screen && file == b.file)
            return &b;
    }
    return nullptr;
}

// The newest node that shows the file (a popup's button stands above the scene's).
std::optional<NodeLine> newest(GameHarness& game, const std::string& file) {
    const std::vector<NodeLine> found = scene_reader::with_file(game, file);
    if (found.empty())
        return std::nullopt;
    return found.back();
}

TEST(FingerTargets, EveryButtonOfEveryScreenIsDrawnFingerSizedOrTakesAFingerSizedBox) {
    hub_support::tile_points();
    for (const ScreenButtons& screen : all_buttons()) {
        GameHarness game;
        screen.reach(game);
        for (const std::string& file : screen.buttons) {
            const std::vector<NodeLine> drawn = scene_reader::with_file(game, file);
            ASSERT_FALSE(drawn.empty()) << screen.screen << ": " << file;
            const Size size = drawn.back().box.size;
            const SmallButton* small = small_button(screen.screen, file);
            std::printf("%-14s %-28s drawn %5.1f x %5.1f%s\n", screen.screen, file.c_str(),
                        size.width, size.height, small ? ", touch box below" : "");
            if (!small) {
                EXPECT_GE(size.width, kFinger) << screen.screen << ": " << file;
                EXPECT_GE(size.height, kFinger) << screen.screen << ": " << file;
            }
        }
    }
}

// Pressed at the middle of each edge of its touch box, each small button does what it does.
TEST(FingerTargets, SmallButtonsTakeTouchesAllOverTheirFingerSizedBox) {
    hub_support::tile_points();
    for (const SmallButton& button : small_buttons()) {
        const Vec2 half{button.least.width / 2 - 1, button.least.height / 2 - 1};
        const Vec2 edges[] = {{-half.x, 0}, {half.x, 0}, {0, -half.y}, {0, half.y}};
        for (const Vec2 edge : edges) {
            GameHarness game;
            button.reach(game);
            const std::optional<NodeLine> node = newest(game, button.file);
            ASSERT_TRUE(node) << button.screen << ": " << button.file;
            const Rect box = node->box;
            EXPECT_LT(std::min(box.size.width, box.size.height), kFinger) << button.file;
            // Kept on the screen, as the box is.
            Vec2 centre = box.center();
            centre.x = std::clamp(centre.x, half.x + 1, 768 - half.x - 1);
            centre.y = std::clamp(centre.y, half.y + 1, 1024 - half.y - 1);
            const Vec2 at = centre + edge;
            game.tap(at.x, at.y);
            game.wait(kSettled);
            const std::string where = std::string(button.screen) + ": " + button.file + " at " +
                                      std::to_string(at.x) + ", " + std::to_string(at.y);
            if (button.shows) {
                const std::optional<NodeLine> shown = newest(game, button.shows);
                EXPECT_TRUE(shown && !scene_reader::off_screen(shown->box)) << where;
            }
            if (button.leaves) {
                const std::optional<NodeLine> left = newest(game, button.leaves);
                EXPECT_TRUE(!left || scene_reader::off_screen(left->box)) << where;
            }
        }
    }
}

// --- parked buttons ---------------------------------------------------------------------------

constexpr float kBanners[] = {1.0f, 0.8f};

HeadlessOptions with_banner(float banner) {
    HeadlessOptions options;
    options.banner = banner;
    return options;
}

// A button parked just off the screen, and the point of the screen its finger-sized box would
// reach.
struct ParkedButton {
    std::string file;
    Vec2 reached;
};

std::vector<ParkedButton> parked_near_the_edge(GameHarness& game,
                                               const std::vector<std::string>& files) {
    std::vector<ParkedButton> found;
    for (const std::string& file : files) {
        for (const NodeLine& node : scene_reader::with_file(game, file)) {
            if (!scene_reader::off_screen(node.box))
                continue;
            const Rect grown = node.box.at_least({kFinger, kFinger});
            const Vec2 centre = grown.center();
            const Vec2 edge{std::clamp(centre.x, 0.5f, 767.5f),
                            std::clamp(centre.y, 0.5f, 1023.5f)};
            if (grown.contains_point(edge))
                found.push_back({file, edge});
        }
    }
    return found;
}

// What a child would hear, or the host or the store would see, of a tap.
std::vector<std::string> answers(const GameHarness& game) {
    std::vector<std::string> out;
    for (const std::string& e : game.events()) {
        const bool banner_poll = e.rfind("host getScaleLevel", 0) == 0;
        for (const char* kind : {"sound ", "host", "store ", "scene "}) {
            if (e.rfind(kind, 0) == 0 && !banner_poll)
                out.push_back(e);
        }
    }
    return out;
}

// A parked button takes no touch, not even where its finger-sized box would reach onto the
// screen from beyond its edge (makeup's back arrow on tool page 1, centred 30 points left of
// it).
TEST(FingerTargets, ParkedButtonsTakeNoTouchAtTheScreensEdge) {
    hub_support::tile_points();
    int tried = 0;
    for (const ScreenButtons& screen : all_buttons()) {
        for (float banner : kBanners) {
            std::vector<ParkedButton> parked;
            {
                GameHarness game(with_banner(banner));
                screen.reach(game);
                parked = parked_near_the_edge(game, screen.buttons);
            }
            for (const ParkedButton& button : parked) {
                GameHarness game(with_banner(banner));
                screen.reach(game);
                game.clear_events();
                game.tap(button.reached.x, button.reached.y);
                game.wait(kSettled);
                EXPECT_TRUE(answers(game).empty())
                    << screen.screen << ": " << button.file << " at " << button.reached.x << ", "
                    << button.reached.y << ", banner " << banner << ": " << answers(game)[0];
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 0) << "the makeup's back arrow stands parked by the left edge";
}

}  // namespace
