/*
 * Drives a headless game to check the hub screen, `level_screen`: its layout, its lock, where its
 * taps lead and how it behaves when squeezed. A case brings up the hub, looks up positions in the
 * scene dump, taps there and runs a counted number of frames before reading the dump, the event
 * counts or the screen name again. The counts matter because a tile tap acts in stages: the sound
 * at once, the particle next and the scene change last. The look and `get_rateus_item` are state
 * outside the scene; the first-frame cases use `start_hub` so that they can tap while
 * `get_rateus_item` is still 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "state/look.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"

namespace {

using scene_reader::NodeLine;
using test_support::GameHarness;

// The scene dump prints six significant digits.
constexpr float kDumpPrecision = 0.01f;

// Frames from a tap's touch-down to its one-shots: the particle after 0.1 s and the scene
// change after 1.0 s, which shows one frame later. tap() itself runs two frames.
constexpr int kParticleFrames = 6;
constexpr int kReplaceFrames = 60;

struct TileCase {
    // Counted from 1, like the Level-N.png files, while the array from `tile_points()` counts from
    // 0, so tile 3 is `tiles_[2]` there.
    int tile;
    const char* particle;
    const char* activity;
};

// Tiles 3 and 4 share a particle file, so only the activity tells those two cases apart.
constexpr TileCase kTileCases[] = {
    {1, "ExplodingRing.plist", "spa_screen_playarea"},
    {2, "dress.plist", "Makeup_screen_playarea"},
    {3, "Complete_Star_Blue_Particle.plist", "Dressup_playarea"},
    {4, "Complete_Star_Blue_Particle.plist", "photo_view_playarea"},
};

// GoogleTest finds this overload by argument-dependent lookup and prints "tile 3" for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* os) {
    *os << "tile " << c.tile;
}

class HubTile : public testing::TestWithParam<TileCase> {
  protected:
    // Members are constructed before the constructor body runs, so `h` is ready here and each case
    // starts with the hub already entered.
    HubTile() { hub_support::enter_hub(h); }
    GameHarness h;
};

TEST_P(HubTile, PlaysTheSoundShowsTheParticleAtTheFingerThenOpensTheActivity) {
    const TileCase& c = GetParam();
    const stage::Vec2 p = hub_support::tile_point(h, c.tile);
    h.tap(p.x, p.y);
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 1);
    // The tap has run two frames, so these four bring the total to six, the last moment without a
    // particle. The single frame after them must show it.
    h.frames(kParticleFrames - 2);
    EXPECT_TRUE(scene_reader::of_kind(h, "particles").empty());
    h.frames(1);
    const auto particles = scene_reader::of_kind(h, "particles");
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].file, c.particle);
    EXPECT_NEAR(particles[0].position.x, p.x, kDumpPrecision);
    EXPECT_NEAR(particles[0].position.y, p.y, kDumpPrecision);
    EXPECT_EQ(particles[0].z, 5000);

    // 2 + 4 + 1 frames have run, and these 54 make 61, with the hub still showing. The 62nd frame
    // shows the activity, so a scene change that is one frame early or late fails.
    h.frames(kReplaceFrames - kParticleFrames);
    EXPECT_EQ(h.screen(), "level_screen");
    h.frames(1);
    EXPECT_EQ(h.screen(), c.activity);
}

// The activity serves as the test name because it is unique for each tile and holds only letters
// and underscores, which GoogleTest requires of names.
INSTANTIATE_TEST_SUITE_P(Tiles, HubTile, testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.activity); });

// The photo shows the look made in the activities, so the photo tile leaves it as it is.
TEST(Hub, PhotoTileKeepsTheLookForThePhoto) {
    GameHarness h;
    hub_support::enter_hub(h);
    // Two parts are set before the tap and three are left alone, so the case notices both a look
    // that is cleared and a part that gets filled in.
    apply_to_look(LookPart::dress, 4);
    apply_to_look(LookPart::shoes, 10);
    const stage::Vec2 p = hub_support::tile_point(h, 4);
    h.tap(p.x, p.y);
    EXPECT_EQ(chosen_item(LookPart::dress), 4);
    EXPECT_EQ(chosen_item(LookPart::shoes), 10);
    for (LookPart part : {LookPart::hair, LookPart::earrings, LookPart::necklace})
        EXPECT_EQ(chosen_item(part), kNothingChosen);
    // The look was read right after the tap; the photo screen must then also draw the two chosen
    // items, which shows that the values survived the scene change.
    ASSERT_TRUE(h.wait_for_screen("photo_view_playarea", 2));
    EXPECT_TRUE(scene_reader::only(h, "Dress 4_Use.png"));
    EXPECT_TRUE(scene_reader::only(h, "Shoe 10_use.png"));
}

// Both taps get their particles, but the scene change of the first tap wins. The frames add up as
// 2 + 28 for the first tap and the pause, 2 + 6 for the second tap and its particle, then 24 more:
// 62 in total, the same count at which a single tap shows its activity.
TEST(Hub, SecondTileHalfASecondLaterShowsItsParticleButTheFirstActivityOpens) {
    GameHarness h;
    hub_support::enter_hub(h);
    const stage::Vec2 spa = hub_support::tile_point(h, 1);
    const stage::Vec2 makeup = hub_support::tile_point(h, 2);
    h.tap(spa.x, spa.y);
    h.frames(28);
    h.tap(makeup.x, makeup.y);
    h.frames(kParticleFrames);
    ASSERT_EQ(scene_reader::of_kind(h, "particles").size(), 2u);
    EXPECT_EQ(scene_reader::with_file(h, "ExplodingRing.plist").size(), 1u);
    EXPECT_EQ(scene_reader::with_file(h, "dress.plist").size(), 1u);

    // The spa's scene change shows 61 frames after its touch-down, 30 frames before this tap.
    h.frames(kReplaceFrames + 1 - 30 - 1 - kParticleFrames);
    EXPECT_EQ(h.screen(), "spa_screen_playarea");
    // Two more seconds take the game well past the moment when the second tap's own scene change
    // would have shown.
    h.wait(2.0);
    EXPECT_EQ(h.screen(), "spa_screen_playarea");
    EXPECT_EQ(h.count("scene Makeup_screen_playarea"), 0);
}

TEST(Hub, AsksForAFullScreenAdEveryTimeItIsCreated) {
    GameHarness h;
    hub_support::enter_hub(h);
    EXPECT_EQ(h.host_calls("showFullAd"), 1);
    const stage::Vec2 spa = hub_support::tile_point(h, 1);
    h.tap(spa.x, spa.y);
    ASSERT_TRUE(h.wait_for_screen("spa_screen_playarea", 1.1));
    // Going back from the spa builds a new hub, which asks for its own ad and raises the count
    // from 1 to 2.
    h.back();
    h.frames(1);
    EXPECT_EQ(h.screen(), "level_screen");
    EXPECT_EQ(h.host_calls("showFullAd"), 2);
}

TEST(Hub, HomeButtonClicksAndGoesHome) {
    GameHarness h;
    hub_support::enter_hub(h);
    const auto home = scene_reader::only(h, "Home-Button.png");
    ASSERT_TRUE(home);
    EXPECT_NEAR(home->box.center().x, 60, kDumpPrecision);
    EXPECT_NEAR(home->box.center().y, 950, kDumpPrecision);
    // The tap goes to the centre that was just checked. Its two frames and one more are enough to
    // reach the home screen, with no one-second delay as on the tiles.
    h.tap(60, 950);
    EXPECT_EQ(h.count("sound click.mp3"), 1);
    h.frames(1);
    EXPECT_EQ(h.screen(), "HelloWorld");
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 0);
}

TEST(Hub, BackKeyGoesHome) {
    GameHarness h;
    hub_support::enter_hub(h);
    h.back();
    h.frames(1);
    EXPECT_EQ(h.screen(), "HelloWorld");
}

TEST(Hub, NextButtonLiesOffScreenAndNoTapReachesIt) {
    GameHarness h;
    hub_support::enter_hub(h);
    const auto next = scene_reader::only(h, "Next-Button.png");
    ASSERT_TRUE(next);
    // With six significant digits the dump shows this value as 700000, about 0.43 off, so the
    // tolerance is 1 and not `kDumpPrecision`.
    EXPECT_NEAR(next->position.x, 700000.430603, 1);
    EXPECT_TRUE(scene_reader::off_screen(next->box));
    // Where it would be with x = 700 (a studio's larger tile may lie there).
    h.tap(700, next->position.y);
    // Longer than the one second a tile takes to change the scene, so a delayed change would be
    // counted too.
    h.wait(1.5);
    EXPECT_EQ(h.count("scene GamesLink_Screen"), 0);
}

// The dress-up tile in the hub's very first frame, before lockopen has run.
class FirstFrameHub : public testing::Test {
  protected:
    // Declared before `h` because members are initialised in declaration order: the points are
    // worked out before this test's own game is created.
    const std::array<stage::Vec2, 4> tiles_ = hub_support::tile_points();
    GameHarness h;
};

TEST_F(FirstFrameHub, DressUpTileOpensTheRateUsPopupAndNothingElse) {
    // The case depends on the gate still being closed. Once the value is 2, the same tap opens the
    // dress-up activity, as the next case shows.
    ASSERT_EQ(get_rateus_item, 1);
    hub_support::start_hub(h);
    h.tap(tiles_[2].x, tiles_[2].y);
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 1);
    EXPECT_EQ(scene_reader::with_file(h, "rate_popup.png").size(), 1u);
    h.wait(1.5);
    EXPECT_EQ(h.screen(), "level_screen");
    EXPECT_TRUE(scene_reader::of_kind(h, "particles").empty());
}

TEST_F(FirstFrameHub, LockopenOpensTheGateEveryFrameFromTheFirst) {
    hub_support::start_hub(h);
    h.frames(1);
    EXPECT_EQ(get_rateus_item, 2);
    h.frames(2);
    // One frame plus two frames give three of each log line, so `lockopen` runs once per frame and
    // does not stop after opening the gate.
    EXPECT_EQ(h.count("log 4.1"), 3);
    EXPECT_EQ(h.count("log 5"), 3);
    const auto lock = scene_reader::only(h, "Level_lock.png");
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->position, stage::Vec2(2000, 2000));
    EXPECT_EQ(scene_reader::only(h, "Level-3.png")->opacity, 255);

    // The gate is open by now, so the tap that brought up the popup in the first frame hides the
    // lock and leads on to the activity.
    h.tap(tiles_[2].x, tiles_[2].y);
    EXPECT_TRUE(scene_reader::with_file(h, "rate_popup.png").empty());
    EXPECT_FALSE(scene_reader::only(h, "Level_lock.png")->visible);
    EXPECT_TRUE(h.wait_for_screen("Dressup_playarea", 1.1));
}

// Finds a picture in a tree that has not run yet.
const stage::Sprite* find_sprite(const stage::Node& node, const std::string& file) {
    // Searches depth first and returns the first match, looking at a child before its descendants.
    // The pointer still belongs to the tree and is valid only as long as the scene is.
    for (const auto& child : node.children()) {
        const auto* sprite = dynamic_cast<const stage::Sprite*>(child.get());
        if (sprite && sprite->file() == file)
            return sprite;
        if (const stage::Sprite* found = find_sprite(*child, file))
            return found;
    }
    return nullptr;
}

TEST(Hub, LockStartsOverTheDressUpTileAtItsPlainPoint) {
    GameHarness h;
    h.frames(1);
    // The scene is built but never run, so `lockopen` cannot yet have moved the lock to (2000,
    // 2000). `hub` must outlive `lock`, which points into it.
    const std::unique_ptr<stage::Scene> hub = hub_scene();
    const stage::Sprite* lock = find_sprite(*hub, "Level_lock.png");
    ASSERT_NE(lock, nullptr);
    EXPECT_FLOAT_EQ(lock->position().x, 154.3779f);
    EXPECT_FLOAT_EQ(lock->position().y, 575.89484f);
    EXPECT_TRUE(lock->visible());
}

TEST(Hub, LaterHubsStartWithTheGateOpenAndTheLockHidden) {
    GameHarness h;
    hub_support::enter_hub(h);
    hub_support::enter_hub(h);
    // Two hubs were created and the line was logged once: the first found the gate closed, and the
    // second found the 2 that the first had left behind.
    EXPECT_EQ(h.count("log if(get_rateus_item==2)"), 1);
    const auto lock = scene_reader::only(h, "Level_lock.png");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->visible);
    EXPECT_EQ(lock->position, stage::Vec2(2000, 2000));
}

TEST(Hub, LayoutPlacesTheTilesByTheirTopCentreAndTheContainerAtZ50) {
    GameHarness h;
    hub_support::enter_hub(h);
    const stage::Vec2 tops[] = {{185.325928f, 379.218109f},
                                {519.77655f, 584.88031f},
                                {146.391083f, 664.748596f},
                                {539.743774f, 985.222839f}};
    for (int i = 0; i < 4; ++i) {
        const auto tile = scene_reader::only(h, "Level-" + std::to_string(i + 1) + ".png");
        ASSERT_TRUE(tile);
        EXPECT_NEAR(tile->box.center().x, tops[i].x, kDumpPrecision);
        // y grows upwards, so `max_y()` is the top edge; together with the centre's x it gives the
        // top centre point.
        EXPECT_NEAR(tile->box.max_y(), tops[i].y, kDumpPrecision);
    }
    const auto layers = scene_reader::of_kind(h, "colorlayer");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].z, 50);
    EXPECT_EQ(layers[0].box.size.width, 3072);
    EXPECT_EQ(layers[0].box.size.height, 1024);
}

std::vector<stage::Rect> tile_boxes(GameHarness& h) {
    std::vector<stage::Rect> boxes;
    for (int tile = 1; tile <= 4; ++tile) {
        const auto node = scene_reader::only(h, "Level-" + std::to_string(tile) + ".png");
        // A tile that is not found gets an empty box instead of being skipped, so that index `tile
        // - 1` still belongs to the same tile in every list.
        boxes.push_back(node ? node->box : stage::Rect());
    }
    return boxes;
}

// Where to touch a squeezed hub so that `p` is tested: a touch at most 512 high is tested 40
// lower.
std::optional<stage::Vec2> touch_tested_at(stage::Vec2 p) {
    constexpr float kCorrectedUpTo = 512;
    constexpr float kLowered = 40;
    // Points between about 472 and 512 cannot be tested by any touch: one at 512 is tested at 472,
    // and one just above 512 at its own height. The extra 1 on both limits keeps clear of the jump
    // itself. A point at 300 needs a touch at 340, while one at 600 is touched directly.
    if (p.y > kCorrectedUpTo + 1)
        return p;
    if (p.y + kLowered < kCorrectedUpTo - 1)
        return stage::Vec2{p.x, p.y + kLowered};
    return std::nullopt;
}

// A touch on the screen that is tested at a point of `inside` lying in none of `outside`.
std::optional<stage::Vec2> touch_only_in(const stage::Rect& inside,
                                         const std::vector<stage::Rect>& outside) {
    // Steps 1 to 63 of 64 give a grid of inner points, so no candidate lies on an edge of the
    // rectangle, where rounding could decide the hit.
    constexpr int kSteps = 64;
    for (int up = 1; up < kSteps; ++up) {
        for (int across = 1; across < kSteps; ++across) {
            const stage::Vec2 p{inside.min_x() + inside.size.width * across / kSteps,
                                inside.min_y() + inside.size.height * up / kSteps};
            const std::optional<stage::Vec2> touch = touch_tested_at(p);
            const bool on_screen =
                touch && touch->x > 0 && touch->x < 768 && touch->y > 0 && touch->y < 1024;
            // Compares `p`, the point that gets tested, and not `touch`, which may be 40 higher.
            const bool elsewhere =
                std::any_of(outside.begin(), outside.end(),
                            [&](const stage::Rect& r) { return r.contains_point(p); });
            if (on_screen && !elsewhere)
                return touch;
        }
    }
    return std::nullopt;
}

// On a squeezed hub the tiles are tested in the hub layer's own space: where a tile is drawn,
// not where it would lie unsqueezed. (Any tile with room for both taps: a studio's larger
// tiles may cover each other.)
TEST(Hub, SqueezedHubTestsTilesWhereTheyAreDrawn) {
    GameHarness unsqueezed;
    hub_support::enter_hub(unsqueezed);
    const std::vector<stage::Rect> lying = tile_boxes(unsqueezed);

    HeadlessOptions options;
    options.banner = 0.9f;
    GameHarness h(options);
    hub_support::enter_hub(h);
    // Gives the squeeze time to finish; the boxes read below are wrong for the taps if the layer
    // is still moving.
    h.wait(0.5);
    const auto hub = scene_reader::of_kind(h, "layer");
    ASSERT_FALSE(hub.empty());
    ASSERT_FLOAT_EQ(hub[0].scale_y, 0.9f);
    const std::vector<stage::Rect> drawn = tile_boxes(h);
    std::optional<stage::Vec2> only_lying, only_drawn;
    // Both points are overwritten on each pass, so when the loop stops early they belong to the
    // same tile. A tile that offers only one of them does not count.
    for (size_t tile = 0; tile < drawn.size() && !(only_lying && only_drawn); ++tile) {
        std::vector<stage::Rect> others = drawn;
        others.erase(others.begin() + static_cast<long>(tile));
        // Inside the tile's unsqueezed box but in no drawn tile, so a tap there must do nothing at
        // all.
        only_lying = touch_only_in(lying[tile], drawn);
        only_drawn = touch_only_in(drawn[tile], others);
    }
    ASSERT_TRUE(only_lying && only_drawn);
    h.tap(only_lying->x, only_lying->y);
    // Enough for the particle, due after 0.1 s, yet far short of the scene change at 1.0 s, which
    // would take the hub away before the second tap.
    h.wait(0.2);
    EXPECT_TRUE(scene_reader::of_kind(h, "particles").empty());
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 0);
    h.tap(only_drawn->x, only_drawn->y);
    h.wait(0.2);
    EXPECT_EQ(h.count("sound level_viewtap.mp3"), 1);
    EXPECT_FALSE(scene_reader::of_kind(h, "particles").empty());
}

}  // namespace
