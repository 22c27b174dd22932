// The spa scene around the treatment: what it starts with, the way in and out, the banner
// squeeze, and a tip marker wide enough to lie on both dark circles.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "stage/assets/files.h"
#include "stage/audio/recording_audio.h"
#include "stage/run/stage.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"
#include "tests/activities/spa/spa_player.h"
#include "tests/support/asset_folder.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"

namespace {

using spa_player::part;
using spa_player::Player;
using spa_player::shown;
using stage::Vec2;
using test_support::GameHarness;

// Live particles of every emitter of the running scene that shows the file.
std::vector<int> live_particles(const std::string& file) {
    std::vector<int> counts;
    stage::for_each_in_draw_order(
        *stage::Stage::instance().running_scene(), [&](const stage::Node& node, int) {
            const auto* e = dynamic_cast<const stage::ParticleEmitter*>(&node);
            if (e && e->file() == file)
                counts.push_back(e->particle_count());
        });
    return counts;
}

void enter_spa_from_the_hub(GameHarness& game, Vec2 tile) {
    game.tap(tile.x, tile.y);
    ASSERT_TRUE(game.wait_for_screen("spa_screen_playarea", 1.2));
    game.frames(1);
}

TEST(SpaScene, StartsDirtyWithOnlyTheStripShowingItsTools) {
    GameHarness game;
    Player(game).open();
    game.wait(1);
    EXPECT_TRUE(part(game, "Face-Dirty-Mask.png").visible);
    EXPECT_EQ(part(game, "Face Mask.png").opacity, 0);
    EXPECT_EQ(part(game, "Cream 2 Face mask.png").opacity, 0);
    EXPECT_EQ(shown(game, "Pimple.png").size(), 6u);
    for (const auto& n : scene_reader::nodes(game)) {
        if (n.depth == spa_player::kSceneDepth && n.z >= 100 && n.kind == "sprite") {
            EXPECT_TRUE(scene_reader::off_screen(n.box) || !n.visible) << n.file;
        }
    }
    // The sprays and the steam emit from the start, out of sight.
    for (const char* file : {"shower_particle.plist", "steam.plist"}) {
        for (const auto& n : shown(game, file))
            EXPECT_LT(n.position.y, -1000) << file;
        for (int count : live_particles(file))
            EXPECT_GT(count, 0) << file;
    }
    const auto strip = scene_reader::of_kind(game, "colorlayer");
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0].position, (Vec2{0, 10}));
    EXPECT_EQ(strip[0].z, 100);
    EXPECT_EQ(strip[0].opacity, 0);
    int on_screen = 0;
    for (const auto& n : scene_reader::nodes(game))
        on_screen += n.depth == spa_player::kStripDepth && n.kind == "sprite" &&
                     !scene_reader::off_screen(n.box);
    EXPECT_EQ(on_screen, 2) << "the applier and the shower";
}

TEST(SpaScene, EverySecondVisitStartsDirtyAtTheFirstStep) {
    // Read from a hub of its own, before this game boots.
    const Vec2 tile = hub_support::tile_points()[0];
    GameHarness game;
    hub_support::enter_hub(game);
    enter_spa_from_the_hub(game, tile);
    Player player(game);
    player.play(1);
    player.play(2);
    game.back();
    game.frames(1);
    ASSERT_EQ(game.screen(), "level_screen");
    enter_spa_from_the_hub(game, tile);
    EXPECT_TRUE(part(game, "Face-Dirty-Mask.png").visible);
    EXPECT_EQ(part(game, "Face Mask.png").opacity, 0);
    game.clear_events();
    player.pick_up(2);
    player.up();
    EXPECT_EQ(game.count("sound click.mp3"), 0);
    player.pick_up(1);
    EXPECT_EQ(game.count("sound click.mp3"), 1);
}

TEST(SpaScene, BackKeyWaitsOutTheLockAfterAStep) {
    GameHarness game;
    Player player(game);
    player.open();
    player.play(1);
    player.treat(2, player.centre("Face Mask.png"), 110, 80);
    game.back();
    EXPECT_EQ(game.screen(), "spa_screen_playarea");
    EXPECT_EQ(game.count("log You pressed back button"), 0);
    game.wait(1);
    game.back();
    EXPECT_EQ(game.count("log You pressed back button"), 1);
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
}

TEST(SpaScene, BannerSqueezesAtOnceTowardsTheTop) {
    HeadlessOptions options;
    options.banner = 0.9f;
    GameHarness game(options);
    Player(game).open();
    for (int i = 0; i < 10 && game.count("log zelbon_VIEW_SCALE= 0.900000") == 0; ++i)
        game.frames(1);
    ASSERT_EQ(game.count("log zelbon_VIEW_SCALE= 0.900000"), 1);
    // A scale-to of no duration: the whole change in the next step of the actions.
    game.frames(1);
    const auto layer = spa_player::part(game, "", 0, 1);
    EXPECT_EQ(layer.scale_x, 1);
    EXPECT_FLOAT_EQ(layer.scale_y, 0.9f);
    EXPECT_FLOAT_EQ(part(game, "spa_I Pad Size.png").box.max_y(), 1024);
}

struct PickUpCase {
    float banner;
    float up_the_icon;  ///< from the bottom edge of the icon as drawn, in its drawn heights
    bool picks_up;
};

// Under a banner a touch is tested where the strip's icon is drawn.
TEST(SpaScene, PickUpIsTestedWhereTheIconIsDrawn) {
    constexpr PickUpCase cases[] = {
        {0.9f, 0.05f, true}, {0.9f, 0.95f, true},   {0.9f, -0.05f, false}, {0.9f, 1.05f, false},
        {0.8f, 0.05f, true}, {0.8f, -0.05f, false}, {1.0f, 0.05f, true},   {1.0f, 1.05f, false}};
    for (const PickUpCase& c : cases) {
        HeadlessOptions options;
        options.banner = c.banner;
        GameHarness game(options);
        Player(game).open();
        game.wait(0.2);
        const stage::Rect icon = part(game, "Applier.png", 0, spa_player::kStripDepth).box;
        game.tap(icon.center().x, icon.min_y() + icon.size.height * c.up_the_icon);
        EXPECT_EQ(game.count("sound click.mp3"), c.picks_up ? 1 : 0)
            << "banner " << c.banner << ", " << c.up_the_icon << " up";
    }
}

// The held tool, and the tip that does the work, are drawn where the finger is, as without a
// banner: the tip's offset from the finger is squeezed with the screen, nothing more.
void expect_tool_under(GameHarness& game, int step, const char* tool, Vec2 finger, float banner) {
    const Vec2 drawn_tool = part(game, tool).box.center();
    EXPECT_NEAR(drawn_tool.x, finger.x, 1) << "step " << step << ", banner " << banner;
    EXPECT_NEAR(drawn_tool.y, finger.y, 1) << "step " << step << ", banner " << banner;
    const Vec2 tip = spa_player::kTools[step - 1].tip;
    const Vec2 expected = finger + Vec2{tip.x, tip.y * banner};
    bool tip_under_finger = false;
    for (const auto& marker : shown(game, "1471709227_Star Red.png")) {
        const Vec2 at = marker.box.center();
        tip_under_finger = tip_under_finger ||
                           (std::abs(at.x - expected.x) < 1 && std::abs(at.y - expected.y) < 1);
    }
    EXPECT_TRUE(tip_under_finger) << "step " << step << ", banner " << banner;
}

TEST(SpaScene, ADraggedToolsTipStaysUnderTheFingerUnderABanner) {
    const Vec2 finger{420, 260};
    for (float banner : {1.0f, 0.9f, 0.8f}) {
        HeadlessOptions options;
        options.banner = banner;
        GameHarness game(options);
        Player player(game);
        player.open();
        game.wait(0.2);
        player.pick_up(1);
        player.slide(finger, 6);
        expect_tool_under(game, 1, "Applier.png", finger, banner);
        player.up();
        player.play(1);
        player.pick_up(2);
        player.slide(finger, 6);
        expect_tool_under(game, 2, "Shower.png", finger, banner);
        player.up();
    }
}

// A tool's looping sound does not outlive the spa left by the back key in the middle of a drag.
TEST(SpaScene, LeavingMidDragStopsTheToolsLoop) {
    GameHarness game;
    Player player(game);
    player.open();
    game.wait(0.2);
    player.pick_up(1);
    player.slide(player.centre("Face Mask.png"), 4);
    int loop = 0;
    for (const stage::AudioEvent& e : game.game().audio().events()) {
        if (e.type == stage::AudioEvent::Type::effect && e.loop && e.name == "Cream_playing.mp3")
            loop = static_cast<int>(e.value);
    }
    ASSERT_NE(loop, 0) << "the cream's loop plays";
    game.back();
    game.frames(2);
    ASSERT_EQ(game.screen(), "level_screen");
    bool stopped = false;
    bool playing = false;
    for (const stage::AudioEvent& e : game.game().audio().events()) {
        if (e.type == stage::AudioEvent::Type::effect && static_cast<int>(e.value) == loop)
            playing = true;
        else if (playing && (e.type == stage::AudioEvent::Type::effects_stop_all ||
                             (e.type == stage::AudioEvent::Type::effect_stop &&
                              static_cast<int>(e.value) == loop)))
            stopped = true;
    }
    EXPECT_TRUE(stopped);
}

// A studio tip marker wider than the gap between the eyes lies on both circles at once: the
// left circle's box takes the move, even once that circle is gone.
// The first finger holds the cream; a second one lands and lifts elsewhere: the screen follows
// the first finger only, so the cream stays in hand and goes on following it.
TEST(SpaScene, ASecondFingersLiftLeavesTheToolInTheFirstFingersHand) {
    GameHarness game;
    Player player(game);
    player.open();
    player.pick_up(1);
    player.move({400, 500});
    game.clear_events();
    game.touch(stage::TouchPhase::began, 100, 900, 1);
    game.frames(1);
    game.touch(stage::TouchPhase::ended, 100, 900, 1);
    game.frames(1);
    EXPECT_EQ(game.events("log TOOL USING").size(), 0u) << "the tool was let go";
    player.move({420, 520});
    EXPECT_TRUE(spa_player::near(part(game, "Applier.png").box.center(), {420, 520}));
}

// Going to the background with the cream in hand lets it go as a lift would: its icon is
// back in the strip and the cream off the face.
TEST(SpaScene, TheBackgroundLetsGoOfTheToolInHand) {
    GameHarness game;
    Player player(game);
    player.open();
    const stage::Rect home = part(game, "Applier.png", 0, spa_player::kStripDepth).box;
    player.pick_up(1);
    player.slide({400, 500}, 5);
    game.clear_events();
    game.background();
    EXPECT_EQ(game.events("log TOOL USING").size(), 1u);
    game.foreground();
    game.wait(1.0);
    EXPECT_TRUE(spa_player::near(part(game, "Applier.png", 0, spa_player::kStripDepth).box.center(),
                                 home.center()));
    EXPECT_FALSE(spa_player::near(part(game, "Applier.png").box.center(), {400, 500}));
    // The finger's end, after the return, finds no touch to end; the next pick-up works.
    player.up();
    player.pick_up(1);
    player.move({300, 300});
    EXPECT_TRUE(spa_player::near(part(game, "Applier.png").box.center(), {300, 300}));
}

TEST(SpaScene, LeftCircleTakesTheMoveWhileTheTipLiesOnItsBox) {
    const std::vector<std::string> pack = stage::asset_search_paths();
    test_assets::AssetFolder studio;
    std::vector<std::string> paths{studio.root()};
    paths.insert(paths.end(), pack.begin(), pack.end());
    stage::set_asset_search_paths(paths);
    studio.write_png("1471709227_Star Red.png",
                     test_assets::solid_image(300, 72, {255, 0, 0, 255}));
    GameHarness game;
    Player player(game);
    player.open();
    player.play_until(3);
    const Vec2 left = player.centre("Left Eye Dark part.png");
    const Vec2 right = player.centre("Right Eye Dark Part.png");
    const Vec2 between = Player::finger_for(3, (left + right) * 0.5f);
    player.pick_up(3);
    for (int i = 0; i < 110; ++i)
        player.move(between);
    EXPECT_EQ(part(game, "Left Eye Dark part.png").opacity, 0);
    EXPECT_EQ(part(game, "Right Eye Dark Part.png").opacity, 255);
    // Off the left box, on the right one.
    player.move(between + Vec2{120, 0});
    EXPECT_EQ(part(game, "Right Eye Dark Part.png").opacity, 253);
}

}  // namespace
