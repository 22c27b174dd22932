// A quick child taps a button that leaves its screen twice in one frame: she arrives once, and
// the host is asked for what one arrival asks (the hub's advert) once, as after one tap.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "screens/games_link_screen.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

namespace {

using scene_reader::NodeLine;
using stage::TouchPhase;
using stage::Vec2;
using test_support::GameHarness;

// Longer than any entrance, slide or input lock, and than the hub's second before a tile opens.
constexpr double kSettled = 1.5;

void show(GameHarness& game, std::unique_ptr<stage::Scene> scene) {
    screen_nodes::show_scene(game, std::move(scene));
    game.wait(1.1);
}

void open_settings_panel(GameHarness& game) {
    screen_nodes::tap_picture(game, "Setting-Button.png");
    game.wait(1.1);
}

struct LeavingButton {
    const char* screen;
    std::function<void(GameHarness&)> reach;
    std::function<Vec2(GameHarness&)> where;
    const char* arrives;
};

// The middle of the newest node that shows the file (a popup's button stands above the scene's).
std::function<Vec2(GameHarness&)> drawn(const char* file) {
    return [file](GameHarness& game) {
        const std::vector<NodeLine> found = scene_reader::with_file(game, file);
        EXPECT_FALSE(found.empty()) << file;
        return found.empty() ? Vec2{} : found.back().box.center();
    };
}

std::function<void(GameHarness&)> activity_settings(std::unique_ptr<stage::Scene> (*scene)()) {
    return [scene](GameHarness& game) {
        show(game, scene());
        open_settings_panel(game);
    };
}

const std::vector<LeavingButton>& leaving_buttons() {
    static const std::vector<LeavingButton> buttons = {
        {"home's play button",
         [](GameHarness& g) {
             ASSERT_TRUE(g.wait_for_screen("HelloWorld"));
             g.wait(1.1);
         },
         drawn("Play-Button.png"), "level_screen"},
        {"the hub's home button",
         [](GameHarness& g) {
             hub_support::enter_hub(g);
             g.wait(1.1);
         },
         drawn("Home-Button.png"), "HelloWorld"},
        {"the hub's makeup tile",
         [](GameHarness& g) {
             hub_support::enter_hub(g);
             g.wait(1.1);
         },
         [](GameHarness&) { return hub_support::tile_points()[1]; }, "Makeup_screen_playarea"},
        {"the games link's back button", [](GameHarness& g) { show(g, GamesLink_Screen::scene()); },
         drawn("Previous.png"), "level_screen"},
        {"the language popup's French",
         [](GameHarness& g) {
             ASSERT_TRUE(g.wait_for_screen("HelloWorld"));
             g.wait(1.1);
             screen_nodes::tap_picture(g, "Multi_Button.png");
             g.wait(2.1);
         },
         drawn("Language_4.png"), "HelloWorld"},
        {"the spa's menu button", activity_settings(&spa_screen_playarea::scene),
         drawn("Menu-Button.png"), "level_screen"},
        {"makeup's menu button", activity_settings(&Makeup_screen_playarea::scene),
         drawn("Menu-Button.png"), "level_screen"},
        {"dress-up's menu button", activity_settings(&Dressup_playarea::scene),
         drawn("Menu-Button.png"), "level_screen"},
        {"the photo's menu button", activity_settings(&photo_view_playarea::scene),
         drawn("Menu-Button.png"), "level_screen"},
        {"the photo popup's menu button",
         [](GameHarness& g) {
             show(g, photo_view_playarea::scene());
             screen_nodes::tap_picture(g, "Camera-Button.png");
             g.wait(1.2);
         },
         drawn("Menu-Button.png"), "level_screen"},
    };
    return buttons;
}

// The arrivals and the host calls (but the banner poll of every frame) since the last clear.
std::vector<std::string> arrivals_and_host_calls(const GameHarness& game) {
    std::vector<std::string> out;
    for (const std::string& e : game.events()) {
        const bool host_call = e.rfind("host ", 0) == 0 && e.rfind("host getScaleLevel", 0) != 0;
        if (host_call || e.rfind("scene ", 0) == 0)
            out.push_back(e);
    }
    return out;
}

// Taps at the point `taps` times within one frame, then lets everything settle.
std::vector<std::string> tapped(const LeavingButton& button, int taps) {
    GameHarness game;
    button.reach(game);
    const Vec2 at = button.where(game);
    game.clear_events();
    for (int i = 0; i < taps; ++i) {
        game.touch(TouchPhase::began, at.x, at.y);
        game.touch(TouchPhase::ended, at.x, at.y);
    }
    game.frames(1);
    game.wait(kSettled);
    EXPECT_EQ(game.screen(), button.arrives) << button.screen << ", " << taps << " taps";
    EXPECT_EQ(game.count(std::string("scene ") + button.arrives), 1)
        << button.screen << ", " << taps << " taps";
    return arrivals_and_host_calls(game);
}

TEST(SceneChanges, TwoTapsInOneFrameOnAButtonThatLeavesArriveOnceAndAskTheHostAsOneTapDoes) {
    hub_support::tile_points();
    for (const LeavingButton& button : leaving_buttons())
        EXPECT_EQ(tapped(button, 2), tapped(button, 1)) << button.screen;
}

}  // namespace
