// The treatment as a child plays it: picking the tools up, dragging them over the face, the
// steps finishing and the strip paging on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/activities/spa/spa_player.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_reader.h"

namespace {

using spa_player::near;
using spa_player::part;
using spa_player::Player;
using spa_player::shown;
using stage::Vec2;
using test_support::GameHarness;

constexpr const char* kFaceMask = "Face Mask.png";
constexpr const char* kCreamMask = "Cream 2 Face mask.png";

class SpaTreatment : public testing::Test {
  protected:
    void SetUp() override { player.open(); }

    int locks() const { return game.count("input off"); }
    int opacity(const std::string& file, size_t i = 0) { return part(game, file, i).opacity; }
    // Logged by every end of a touch.
    int step_logged_last() {
        const std::vector<std::string> lines = game.events("log tool_needto_use =");
        return lines.empty() ? 0 : std::stoi(lines.back());
    }
    int step_now() {
        player.down({700, 900});
        player.up();
        return step_logged_last();
    }

    GameHarness game;
    Player player{game};
};

TEST_F(SpaTreatment, ElevenStepsByDragsLeaveTheFaceClean) {
    for (int step = 1; step <= 11; ++step) {
        player.play(step);
        ASSERT_EQ(step_now(), step + 1) << "after step " << step;
    }
    EXPECT_EQ(opacity(kFaceMask), 0);
    EXPECT_EQ(opacity(kCreamMask), 0);
    EXPECT_FALSE(part(game, "Face-Dirty-Mask.png").visible);
    EXPECT_EQ(opacity("Left Eye Dark part.png"), 0);
    EXPECT_EQ(opacity("Right Eye Dark Part.png"), 0);
    for (const char* file : {"Pimple.png", "Pimple-Red-Part.png", "Hair-1_Right-Wyw-Brow.png",
                             "Hair-2_Left-Eye-Brow.png", "hair-3_Left-Eye-Brow.png",
                             "Hair-2_Right-Eye-Brow.png", "Hair-3_Right-Eye-Brow.png"}) {
        for (const auto& n : shown(game, file))
            EXPECT_EQ(n.scale_x, 0) << file;
    }
    for (const char* file : {"LEft Cuce Use.png", "Right Cuce Use.png"}) {
        for (const auto& n : shown(game, file))
            EXPECT_FALSE(n.visible) << file;
    }
    // Every tool is put away and the strip stands four pages to the left.
    for (const auto& n : scene_reader::nodes(game)) {
        if (n.depth == spa_player::kSceneDepth && n.z >= 100 && n.kind == "sprite") {
            EXPECT_TRUE(scene_reader::off_screen(n.box) || !n.visible) << n.file;
        }
    }
    EXPECT_EQ(scene_reader::of_kind(game, "colorlayer").front().position.x, -4 * 768);
    // Seven of the steps end with a burst (and its sound) in the middle of the window; a burst
    // leaves the scene once played out.
    for (const auto& n : shown(game, "attrection_star.plist"))
        EXPECT_TRUE(near(n.position, {384, 512}));
    EXPECT_EQ(game.count("sound Particle_sound.mp3"), 7) << "steps 1 to 3 and 5 to 8";
}

TEST_F(SpaTreatment, FinishedTreatmentAnswersNoTouch) {
    player.play_until(12);
    game.clear_events();
    for (int step = 1; step <= 11; ++step) {
        player.down(player.icon_point(step));
        player.slide({400, 600}, 5);
        player.up();
    }
    EXPECT_EQ(game.count("sound click.mp3"), 0);
    EXPECT_EQ(game.count("input off"), 0);
    EXPECT_EQ(step_logged_last(), 12);
}

struct MoveCount {
    int step;
    const char* mask;
    int moves;
    int finished_opacity;
};

// From the step's start, every move over the mask counts; the last one finishes it at once.
TEST_F(SpaTreatment, MasksFinishOnTheirCountOfOverlappingMoves) {
    constexpr MoveCount cases[] = {{1, kFaceMask, 80, 255},
                                   {2, kFaceMask, 69, 0},
                                   {7, kCreamMask, 80, 255},
                                   {8, kCreamMask, 24, 0}};
    for (const MoveCount& c : cases) {
        player.play_until(c.step);
        const Vec2 finger = Player::finger_for(c.step, player.centre(c.mask));
        player.pick_up(c.step);
        const int before = locks();
        for (int i = 1; i < c.moves; ++i)
            player.move(finger + Vec2{i % 2 ? 5.0f : -5.0f, 0});
        EXPECT_NE(opacity(c.mask), c.finished_opacity) << "step " << c.step;
        EXPECT_EQ(locks(), before) << "step " << c.step;
        player.move(finger);
        EXPECT_EQ(opacity(c.mask), c.finished_opacity) << "step " << c.step;
        EXPECT_EQ(locks(), before + 1) << "step " << c.step;
        if (c.step == 2) {
            EXPECT_FALSE(part(game, "Face-Dirty-Mask.png").visible);
            for (const auto& drop : shown(game, "Water_Drop.png"))
                EXPECT_EQ(drop.scale_x, 1) << "drops shown with the rinse";
        }
        // Round again from a fresh scene.
        player.open();
    }
}

TEST_F(SpaTreatment, EachDarkCircleTakes103MovesAndOneAloneFinishesNothing) {
    player.play_until(3);
    const Vec2 left = Player::finger_for(3, player.centre("Left Eye Dark part.png"));
    const Vec2 right = Player::finger_for(3, player.centre("Right Eye Dark Part.png"));
    // Let go at once: the roller lies on its own tip marker, so it is put away with a cheer.
    player.pick_up(3);
    player.up();
    EXPECT_EQ(game.count("sound ohwow.mp3"), 2);
    EXPECT_TRUE(scene_reader::off_screen(part(game, "Eye Dark Part Remover.png").box));
    player.pick_up(3);
    for (int i = 0; i < 102; ++i)
        player.move(left);
    EXPECT_EQ(opacity("Left Eye Dark part.png"), 51);
    player.move(left);
    EXPECT_EQ(opacity("Left Eye Dark part.png"), 0);
    EXPECT_EQ(opacity("Right Eye Dark Part.png"), 255);
    const int before = locks();
    for (int i = 0; i < 102; ++i)
        player.move(right);
    EXPECT_EQ(locks(), before);
    player.move(right);
    EXPECT_EQ(opacity("Right Eye Dark Part.png"), 0);
    EXPECT_EQ(locks(), before + 1);
    EXPECT_EQ(game.count("sound ohwow.mp3"), 3);  // step 1, the release, step 3
}

TEST_F(SpaTreatment, OnlyTheCurrentStepsIconPicksAToolUp) {
    player.down(player.icon_point(2));
    player.slide(player.centre(kFaceMask), 10);
    player.up();
    EXPECT_EQ(game.count("sound click.mp3"), 0);
    EXPECT_EQ(opacity(kFaceMask), 0);
    EXPECT_TRUE(scene_reader::off_screen(part(game, "Shower.png", 0).box));
    // The tool comes to the icon's place in the strip, 10 below it on screen.
    const Vec2 icon = part(game, "Applier.png", 0, spa_player::kStripDepth).box.center();
    player.pick_up(1);
    EXPECT_EQ(game.count("sound click.mp3"), 1);
    EXPECT_TRUE(near(part(game, "Applier.png").position, icon - Vec2{0, 10}));
    EXPECT_TRUE(
        scene_reader::off_screen(part(game, "Applier.png", 0, spa_player::kStripDepth).box));
}

// The applier keeps its sound flag at pick-up, so its loop plays in the first drag over the
// face only; the second cream starts its loop in every drag.
TEST_F(SpaTreatment, ApplierLoopPlaysOnceWhileTheSecondCreamsPlaysEachDrag) {
    const Vec2 face = player.centre(kFaceMask);
    player.pick_up(1);
    player.slide({40, 900}, 4);
    EXPECT_EQ(game.count("sound Cream_playing.mp3"), 0) << "not before the face";
    for (int drag = 0; drag < 3; ++drag) {
        player.slide(face, 5);
        player.up();
        player.pick_up(1);
    }
    player.up();
    EXPECT_EQ(game.count("sound Cream_playing.mp3"), 1);
    player.play(1);
    player.play_until(7, 2);
    game.clear_events();
    const Vec2 cream = player.centre(kCreamMask);
    for (int drag = 0; drag < 3; ++drag) {
        player.pick_up(7);
        player.slide(cream, 5);
        player.up();
    }
    EXPECT_EQ(game.count("sound Cream_playing.mp3"), 3);
}

struct ShrinkCase {
    int step;
    const char* spots;
};

// A shrink runs for a second; only a move sees it done, then or later.
TEST_F(SpaTreatment, PimplesAndMarksFinishOnAMoveASecondAfterTheLastShrink) {
    constexpr ShrinkCase cases[] = {{5, "Pimple.png"}, {6, "Pimple-Red-Part.png"}};
    for (const ShrinkCase& c : cases) {
        player.open();
        player.play_until(c.step);
        player.visit(c.step, player.centres(c.spots));
        const int before = locks();
        game.wait(0.9);
        player.move(Player::finger_for(c.step, {700, 300}));
        EXPECT_EQ(locks(), before) << "step " << c.step;
        player.up();
        game.wait(2);
        EXPECT_EQ(locks(), before) << "step " << c.step << ": a release finishes nothing";
        for (const auto& n : shown(game, c.spots))
            EXPECT_EQ(n.scale_x, 0) << "step " << c.step;
        player.pick_up(c.step);
        player.move(Player::finger_for(c.step, {700, 300}));
        EXPECT_EQ(locks(), before + 1) << "step " << c.step;
    }
}

// A drop not grown yet has a box of no size at its point, which the shower's tip must cover.
TEST_F(SpaTreatment, RinseGrowsADropOnlyWhereTheShowerPasses) {
    player.play_until(2);
    const std::vector<Vec2> drops = player.centres("Water_Drop.png");
    player.pick_up(2);
    player.move(Player::finger_for(2, drops[1]));
    game.wait(0.2);
    const std::vector<scene_reader::NodeLine> grown = shown(game, "Water_Drop.png");
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_EQ(grown[i].scale_x, i == 1 ? 1 : 0) << "drop " << i + 1;
}

TEST_F(SpaTreatment, TweezerBurstsOnEveryPassOverAPluckedHair) {
    player.play_until(4);
    const Vec2 hair = player.centre("Hair-2_Right-Eye-Brow.png");
    player.pick_up(4);
    player.slide(Player::finger_for(4, hair), 8);
    EXPECT_EQ(part(game, "Hair-2_Right-Eye-Brow.png").scale_x, 0);
    const size_t first = shown(game, "eyebrow.plist").size();
    EXPECT_GE(first, 1u);
    player.move(Player::finger_for(4, hair) + Vec2{0, 200});
    player.move(Player::finger_for(4, hair));
    EXPECT_GT(shown(game, "eyebrow.plist").size(), first);
    // The burst starts at the tip marker.
    EXPECT_TRUE(near(shown(game, "eyebrow.plist").back().position, hair));
}

TEST_F(SpaTreatment, SliceReleasedOffTheEyeStaysHeldAndStillLands) {
    player.play_until(9);
    const Vec2 eye = player.centre("LEft Cuce Use.png");
    player.pick_up(9);
    player.slide({650, 900}, 10);
    player.up();
    EXPECT_FALSE(
        scene_reader::off_screen(part(game, "Cuce 1 Plate.png", 0, spa_player::kStripDepth).box))
        << "its icon is back in the strip";
    EXPECT_TRUE(near(part(game, "LEft Cuce Use.png", 1).position, {2000, 2000}));
    // A drag from anywhere brings the slice back under the finger.
    player.down({700, 950});
    player.slide(eye, 10);
    EXPECT_TRUE(part(game, "LEft Cuce Use.png", 0).visible);
    game.wait(1.1);
    EXPECT_EQ(step_now(), 10);
    EXPECT_TRUE(
        scene_reader::off_screen(part(game, "Cuce 1 Plate.png", 0, spa_player::kStripDepth).box));
}

TEST_F(SpaTreatment, SteamerFinishesSixSecondsAfterItsFirstMove) {
    player.play_until(11);
    player.pick_up(11);
    player.move({400, 600});
    player.up();
    EXPECT_EQ(game.count("sound steam_playing.mp3"), 1);
    game.wait(3);
    // Later moves from anywhere carry it again but keep the countdown.
    player.down({700, 950});
    player.slide({380, 620}, 10);
    EXPECT_TRUE(near(part(game, "steam.plist").position, {360, 650}));
    player.up();
    const int sounds = game.count("sound ohwow.mp3");
    game.wait(2.7);
    EXPECT_EQ(game.count("sound ohwow.mp3"), sounds);
    game.wait(0.4);
    EXPECT_EQ(game.count("sound ohwow.mp3"), sounds + 1);
    EXPECT_EQ(step_now(), 12);
    EXPECT_EQ(game.count("sound steam_playing.mp3"), 1) << "no new loop without a pick-up";
}

}  // namespace
