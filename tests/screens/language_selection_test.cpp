/*
 * Opens the language popup from the home screen of a whole simulated game and checks what it
 * shows, stores and lets through. open_popup brings a game to the popup's first frame; from there
 * the tests advance time, tap pictures by file name, and read the outcome from the scene nodes,
 * the event log and the stored values. Time steers the order of steps: the language buttons appear
 * within one second and the close button within two, so a test waits that long before tapping
 * them. Where earlier events would blur a count, clear_events comes between the setup and the tap
 * under test.
 */
#include "screens/language_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/screen_nodes.h"

namespace {

using screen_nodes::NodeLine;
using screen_nodes::tap_picture;
using test_support::GameHarness;

constexpr int kPopupZ = 5000;

// The popups on the home screen: layers at z-order 5000 beside the settings panel.
std::vector<NodeLine> popups(GameHarness& game) {
    std::vector<NodeLine> found;
    for (const NodeLine& node : screen_nodes::screen_children(game)) {
        if (node.kind == "layer" && node.z == kPopupZ)
            found.push_back(node);
    }
    return found;
}

// Reaches the home screen after the loading screen, lets its entrance zoom end and opens the
// language popup; the popup has run its first frame.
void open_popup(GameHarness& game) {
    // ASSERT_ macros return from the enclosing function, which must therefore return void; the
    // opened popup is left in the harness for the caller to read.
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.wait(1.0);
    tap_picture(game, "Multi_Button.png");
    ASSERT_EQ(popups(game).size(), 1u);
}

std::string language_button(int k) {
    return "Language_" + std::to_string(k) + ".png";
}

// The menus of the first popup in drawing order: the background, languages 1..11, close.
std::vector<NodeLine> popup_menus(GameHarness& game) {
    std::vector<NodeLine> menus;
    bool inside = false;
    for (const NodeLine& node : scene_reader::nodes(game)) {
        // The nodes come as a flat list whose depth tells the nesting. A node of depth 2 or less
        // begins a new subtree, so `inside` stays true from the popup layer until the next such
        // node, where the walk stops. Menus nested deeper than 3 are passed over.
        if (node.depth <= 2) {
            if (inside)
                break;
            inside = node.kind == "layer" && node.z == kPopupZ;
        } else if (inside && node.depth == 3 && node.kind == "menu") {
            menus.push_back(node);
        }
    }
    return menus;
}

// Index of language 1 in popup_menus: language n stands at kLanguageMenus + n - 1, so language 4
// is menus[4] and language 11 is menus[11], just before the close menu at 12.
constexpr int kLanguageMenus = 1;
constexpr int kCloseMenu = 12;

TEST(LanguagePopup, ShowsItsLanguageButtonsAfterOneSecondAndItsCloseButtonAfterTwo) {
    GameHarness game;
    open_popup(game);
    // This click belongs to the tap on Multi_Button.png that opened the popup.
    EXPECT_EQ(game.count("sound click.mp3"), 1);
    std::vector<NodeLine> menus = popup_menus(game);
    // 1 background + 11 languages + 1 close button; asserted, because the indexing below relies on
    // it.
    ASSERT_EQ(menus.size(), 13u);
    EXPECT_TRUE(menus[0].visible);
    for (int k = 0; k < 11; ++k)
        EXPECT_FALSE(menus[kLanguageMenus + k].visible) << k + 1;
    EXPECT_FALSE(menus[kCloseMenu].visible);
    EXPECT_EQ(menus[kCloseMenu].z, 100);
    // The close button starts left of the screen. A second later it already stands at x 670 but is
    // still hidden, so position and visibility have to be checked apart.
    EXPECT_LT(menus[kCloseMenu].position.x, 0);
    game.wait(1.0);
    menus = popup_menus(game);
    for (int k = 0; k < 11; ++k)
        EXPECT_TRUE(menus[kLanguageMenus + k].visible) << k + 1;
    EXPECT_FALSE(menus[kCloseMenu].visible);
    EXPECT_NEAR(menus[kCloseMenu].position.x, 670, 0.01);
    game.wait(1.0);
    menus = popup_menus(game);
    EXPECT_TRUE(menus[kCloseMenu].visible);
    EXPECT_NEAR(menus[kCloseMenu].position.x, 670, 0.01);
    EXPECT_NEAR(menus[kCloseMenu].position.y, 860, 0.01);
}

TEST(LanguagePopup, ChoosingLanguageFourStoresItAndRebuildsTheHomeScreenWithTitleFour) {
    GameHarness game;
    open_popup(game);
    game.wait(1.0);
    // Drops the events of reaching the home screen and opening the popup, so that the exact lists
    // below hold nothing but the results of this choice.
    game.clear_events();
    tap_picture(game, language_button(4));
    game.frames(1);  // the button fires as the touch ends; the new scene shows a frame later
    // The logged id counts from 0 and the stored value from 1: button 4 logs lang_id3 and stores
    // 4.
    EXPECT_EQ(game.count("log lang_id3"), 1);
    EXPECT_EQ(game.events("store "), std::vector<std::string>{"set_language 4"});
    EXPECT_EQ(game.stored_int("set_language"), 4);
    EXPECT_EQ(game.events("scene "), std::vector<std::string>{"HelloWorld"});
    // The popup goes away together with the home scene it lay on; the choice itself needs no press
    // on the close button.
    EXPECT_TRUE(popups(game).empty());
    // Child 1 of the home screen is the title picture, and its file name carries the number of the
    // stored language.
    EXPECT_EQ(screen_nodes::screen_children(game).at(1).file, "Language_title_4.png");
    EXPECT_EQ(game.count("log lockopen"), 1);
    EXPECT_EQ(game.count("log ID3"), 1);
    // Looks into the text of the store file as well, since the relaunch below depends on the value
    // having been written out. The search text stops before the end of the tag, so whatever
    // follows the value does not matter.
    EXPECT_NE(game.store_file_text().find("<int name=\"set_language\" value=\"4\""),
              std::string::npos);

    // No language is chosen after the relaunch, so title 4 can come back only through the stored
    // value.
    game.relaunch();
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    EXPECT_EQ(screen_nodes::screen_children(game).at(1).file, "Language_title_4.png");
}

struct Choice {
    int button;
    const char* log;
};

TEST(LanguagePopup, EachButtonStoresItsOwnLanguage) {
    // The first, a middle and the last button, each with a log id one below its number.
    constexpr Choice choices[] = {{1, "log lang_id0"}, {6, "log lang_id5"}, {11, "log lang_id10"}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.button);
        // A choice replaces the home scene and takes the popup with it, so each round starts a new
        // game and opens the popup again.
        GameHarness game;
        open_popup(game);
        game.wait(1.0);
        tap_picture(game, language_button(c.button));
        game.frames(1);
        EXPECT_EQ(game.count(c.log), 1);
        EXPECT_EQ(game.stored_int("set_language"), c.button);
        EXPECT_EQ(screen_nodes::screen_children(game).at(1).file,
                  "Language_title_" + std::to_string(c.button) + ".png");
    }
}

TEST(LanguagePopup, CloseButtonTakesThePopupAwayAndTheHomeButtonsWorkAgain) {
    GameHarness game;
    open_popup(game);
    // The close button is not visible before the two-second mark.
    game.wait(2.0);
    game.clear_events();
    tap_picture(game, "PopUp_Close.png");
    EXPECT_EQ(game.events("sound "), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(popups(game).empty());
    // Closing without a choice must leave the stored language untouched.
    EXPECT_TRUE(game.events("store ").empty());

    // A new popup opens in the same place as the first did.
    tap_picture(game, "Multi_Button.png");
    ASSERT_EQ(popups(game).size(), 1u);
    EXPECT_FLOAT_EQ(popups(game)[0].position.x, 0);
    game.wait(2.0);
    tap_picture(game, "PopUp_Close.png");
    tap_picture(game, "Play-Button.png");
    // The play button lies beneath the popup, so its sound and the change to level_screen show
    // that the closed popup no longer takes touches.
    EXPECT_EQ(game.count("sound play_btn.mp3"), 1);
    EXPECT_EQ(game.screen(), "level_screen");
}

TEST(LanguagePopup, OpeningAndClosingItAgainAndAgainLeavesNothingBehind) {
    GameHarness game;
    open_popup(game);
    game.wait(2.0);
    tap_picture(game, "PopUp_Close.png");
    // The baseline is taken after one full open and close, so nodes that the first opening might
    // create for good are already counted. One node left over per cycle would then show as 20 too
    // many.
    const size_t nodes = scene_reader::nodes(game).size();
    for (int cycle = 0; cycle < 20; ++cycle) {
        tap_picture(game, "Multi_Button.png");
        game.wait(2.0);
        tap_picture(game, "PopUp_Close.png");
    }
    game.frames(1);
    EXPECT_EQ(scene_reader::nodes(game).size(), nodes);
    EXPECT_TRUE(popups(game).empty());
}

// Points of the home screen beneath the popup: its play, video and language buttons, the
// settings panel's button, and a bare spot of the dim background.
TEST(LanguagePopup, TapsOnTheDimBackgroundDoNothing) {
    GameHarness game;
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.wait(1.0);
    // The points are collected while the home screen is uncovered and later tapped as bare
    // coordinates. That is why this test does not use open_popup, which would have the popup open
    // before they are read.
    std::vector<stage::Vec2> beneath;
    for (const char* file :
         {"Play-Button.png", "video_ads_button.png", "Multi_Button.png", "Setting-Button.png"}) {
        beneath.push_back(screen_nodes::node_with_file(game, file).box.center());
    }
    beneath.push_back({20, 20});
    tap_picture(game, "Multi_Button.png");
    game.wait(2.0);
    game.clear_events();
    for (const stage::Vec2 p : beneath)
        game.tap(p.x, p.y);
    // Gives an action that starts with a delay the time to show itself before the checks.
    game.wait(1.0);
    EXPECT_TRUE(game.events("sound ").empty());
    EXPECT_EQ(game.host_calls("displayVideoAds"), 0);
    EXPECT_TRUE(game.events("store ").empty());
    EXPECT_EQ(game.count("input off"), 0);
    EXPECT_EQ(popups(game).size(), 1u);
    EXPECT_EQ(game.screen(), "HelloWorld");
    EXPECT_EQ(popups(game)[0].position.x, 0);
}

TEST(LanguagePopup, LanguageButtonsCannotBeTappedInTheFirstSecond) {
    GameHarness game;
    open_popup(game);
    // Half a second in, the buttons already exist as nodes, so tap_picture can aim at one, but
    // they are still hidden.
    game.wait(0.5);
    tap_picture(game, language_button(4));
    // Runs on to about 1.5 s, when the buttons are visible, so a tap that was merely held back
    // would show up too.
    game.wait(1.0);
    EXPECT_EQ(game.count("log lang_id3"), 0);
    EXPECT_EQ(game.stored_int("set_language"), 0);
    EXPECT_EQ(popups(game).size(), 1u);
}

}  // namespace
