/*
 * Checks the loading screen's pictures against two tables, one for the layout before any frame and
 * one for positions, rotations, scales and files at set moments, and then checks the change to the
 * home screen. Animated pictures switch files while they run, so a picture cannot be found by its
 * current file. `Pictures` therefore reads the starting files from a separate, unrun scene and
 * uses their index to pick the matching child of the running screen. The timeline steps a single
 * game forward, so its samples have to be in time order.
 */
#include "screens/loading_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_nodes.h"

namespace {

using screen_nodes::NodeLine;
using screen_nodes::screen_children;
using test_support::GameHarness;

// Turns the seconds of a sample into frames: 0.75 s is frame 45.
constexpr int kFramesPerSecond = 60;

struct StartPicture {
    const char* file;
    float x, y;
    stage::Vec2 anchor;
    float scale;
};

constexpr stage::Vec2 kCentre{0.5f, 0.5f};
// Bottom centre. The trees turn about this point, which is why their positions stay the same in
// the timeline while their rotation changes.
constexpr stage::Vec2 kFoot{0.5f, 0.0f};

// Listed in drawing order, since the test compares by index. Several pictures start out of view on
// a 768 x 1024 screen: the title above it at y = 1500, the boy to the right at 800 and the girl to
// the left at -200. The loading bar is in place but has scale 0.
constexpr StartPicture kStart[] = {
    {"Loading_Background.png", 384, 512, kCentre, 1},
    {"Cloud-1.png", 1000, 680, kCentre, 1},
    {"Cloud-2.png", -384, 830, kCentre, 1},
    {"Cloud-3.png", 1000, 950, kCentre, 1},
    {"Tree-1.png", 252.216034f, 108.498505f, kFoot, 1},
    {"Tree-2.png", 396.978241f, 135.454239f, kFoot, 1},
    {"Tree-3.png", 528.761841f, 133.45752f, kFoot, 1},
    {"Bird-1.png", -30, 650.772095f, kCentre, 1},
    {"Bird-1.png", -120, 700.772095f, kCentre, 1},
    {"Bird-1.png", -210, 500.772095f, kCentre, 1},
    {"Quillora_Loading_Title.png", 384, 1500, kCentre, 1},
    {"Loading-1.png", 384, 480, kCentre, 0},
    {"boy1.png", 800, 175.552643f, kCentre, 1},
    {"girl1.png", -200, 175.552643f, kCentre, 1},
};

// Read before the first frame moves anything.
TEST(LoadingScreen, IsMadeOfItsFourteenPicturesInDrawingOrder) {
    GameHarness game;
    const std::unique_ptr<stage::Scene> scene = Loading_Screen::scene();
    // The pictures are children of the scene's first child, not of the scene itself. The pointers
    // taken from it are owned by `scene`, which has to stay alive through the loop.
    const stage::Node& layer = *scene->children().front();
    const std::vector<stage::Node*> pictures = layer.children_in_draw_order();
    // Fatal on purpose: the loop uses one index for both lists and would run past the end of
    // `kStart` if there were more pictures.
    ASSERT_EQ(pictures.size(), std::size(kStart));
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(kStart[i].file);
        // The cast on the next line is valid only for a sprite, so any other kind ends the test
        // here.
        ASSERT_EQ(pictures[i]->kind(), stage::NodeKind::sprite);
        EXPECT_EQ(static_cast<const stage::Sprite*>(pictures[i])->file(), kStart[i].file);
        EXPECT_EQ(pictures[i]->position(), (stage::Vec2{kStart[i].x, kStart[i].y}));
        EXPECT_EQ(pictures[i]->anchor_point(), kStart[i].anchor);
        EXPECT_EQ(pictures[i]->scale_x(), kStart[i].scale);
        EXPECT_EQ(pictures[i]->scale_y(), kStart[i].scale);
        // All share one z order, so it is not z that puts them in the order of the table.
        EXPECT_EQ(pictures[i]->local_z_order(), 0);
    }
}

// A picture as the player first sees it: the file it starts on and, among the pictures that
// start on that file, which one in drawing order (the birds start alike).
struct Picture {
    const char* start_file;
    // Counted from 1 among the pictures with the same starting file, so pictures with a file of
    // their own can leave it out.
    int nth = 1;
};
constexpr Picture kBackground{"Loading_Background.png"};
constexpr Picture kCloud1{"Cloud-1.png"}, kCloud2{"Cloud-2.png"}, kCloud3{"Cloud-3.png"};
constexpr Picture kTree1{"Tree-1.png"}, kTree2{"Tree-2.png"}, kTree3{"Tree-3.png"};
constexpr Picture kBird1{"Bird-1.png", 1}, kBird2{"Bird-1.png", 2}, kBird3{"Bird-1.png", 3};
constexpr Picture kTitle{"Quillora_Loading_Title.png"};
constexpr Picture kLoadingBar{"Loading-1.png"};
constexpr Picture kBoy{"boy1.png"}, kGirl{"girl1.png"};

// The running screen's pictures, each followed from the file it starts on in a new screen.
class Pictures {
  public:
    explicit Pictures(GameHarness& game) : game_(game) {
        // A second scene, read and then dropped at the end of the constructor. The game's own
        // screen is left untouched, and only the file names are kept.
        const std::unique_ptr<stage::Scene> scene = Loading_Screen::scene();
        for (const stage::Node* node : scene->children().front()->children_in_draw_order())
            start_files_.push_back(static_cast<const stage::Sprite*>(node)->file());
    }

    /// The picture as it stands now.
    NodeLine operator()(const Picture& picture) const {
        int seen = 0;
        for (size_t i = 0; i < start_files_.size(); ++i) {
            // `seen` goes up only when the file matches. For the second bird, index 7 makes it 1
            // and index 8 makes it 2, so child 8 of the running screen is returned. This holds as
            // long as the running screen keeps its children in the starting order.
            if (start_files_[i] == picture.start_file && ++seen == picture.nth)
                return screen_children(game_).at(i);
        }
        // Records a failure without stopping the test; the caller gets a default `NodeLine` and
        // carries on with it.
        ADD_FAILURE() << "no picture number " << picture.nth << " starts on " << picture.start_file;
        return {};
    }

  private:
    // Not owned: the game has to outlive this object, and each call reads the state it has at that
    // moment.
    GameHarness& game_;
    std::vector<std::string> start_files_;
};

// What one picture shows at a moment after launch.
struct Sample {
    float seconds;
    Picture picture;
    float x, y;
    float rotation;
    float scale;
    bool visible;
    const char* file;  ///< null: not checked
};

// In time order: one game is run through them.
constexpr Sample kTimeline[] = {
    {0.3f, kBird1, 18, 668.125769f, 0, 1, true, "Bird-2.png"},
    {0.5f, kTree1, 252.216034f, 108.498505f, -1, 1, true, "Tree-1.png"},
    {0.5f, kTree2, 396.978241f, 135.454239f, 1, 1, true, nullptr},
    {0.5f, kTitle, 384, 1500, 2.5f, 1, true, nullptr},
    {0.75f, kLoadingBar, 384, 480, 0, 0, true, "Loading-2.png"},
    {0.9f, kBird1, 114, 702.833118f, 0, 1, true, "Bird-5.png"},
    {1.0f, kTree3, 528.761841f, 133.45752f, -2, 1, true, nullptr},
    {1.0f, kBoy, 721.287415f, 200.552643f, 0, 1, true, nullptr},
    {1.1f, kBird1, 146, 714.402234f, 0, 1, true, "Bird-1.png"},
    {1.25f, kBoy, 701.609268f, 206.802643f, 0, 1, true, "boy3.png"},
    {1.5f, kTree1, 252.216034f, 108.498505f, 0, 1, true, nullptr},
    {1.75f, kLoadingBar, 384, 480, 0, 0, true, "Loading-4.png"},
    {2.0f, kTitle, 384, 1500, -5, 1, true, nullptr},
    {2.0f, kGirl, -200, 175.552643f, 0, 1, true, nullptr},
    {2.0f, kTree2, 396.978241f, 135.454239f, -2, 1, true, nullptr},
    {2.25f, kLoadingBar, 384, 480, 0, 0, true, "Loading-1.png"},
    {2.5f, kBird1, 370, 795.386f, 0, 1, true, nullptr},
    {2.75f, kBird2, 325, 720.386f, 0, 1, true, nullptr},
    {3.0f, kBird3, 280, 670.386f, 0, 1, true, nullptr},
    {3.0f, kCloud3, 700, 950, 0, 1, true, "Cloud-3.png"},
    {3.0f, kGirl, -32.292770f, 193.052643f, 0, 1, true, nullptr},
    {3.0f, kTitle, 384, 1150, 5, 1, true, nullptr},
    {3.0f, kLoadingBar, 384, 480, 0, 0, true, nullptr},
    {4.0f, kTitle, 384, 800, -5, 1, true, "Quillora_Loading_Title.png"},
    {4.0f, kBoy, 642.574829f, 225.552643f, 0, 1, true, nullptr},
    {4.0f, kGirl, 135.414459f, 210.552643f, 0, 1, true, nullptr},
    {4.5f, kLoadingBar, 384, 480, 0, 0.5f, true, nullptr},
    {4.75f, kBoy, 642.574829f, 225.552643f, 0, 1, true, "boy10.png"},
    {5.05f, kBird1, 280, 795, 0, 1, false, nullptr},
    {5.25f, kGirl, 135.414459f, 210.552643f, 0, 1, true, "girl1.png"},
    {5.25f, kBird1, -210 + 980 * 0.15f / 5, 650 + 290 * 0.15f / 5, 0, 1, true, nullptr},
    {6.0f, kLoadingBar, 384, 480, 0, 1, true, nullptr},
    {6.0f, kCloud1, 400, 680, 0, 1, true, "Cloud-1.png"},
    {6.0f, kCloud2, 233, 830, 0, 1, true, "Cloud-2.png"},
    {9.0f, kTitle, 384, 800, 5, 1, true, nullptr},
    {9.9f, kBackground, 384, 512, 0, 1, true, "Loading_Background.png"},
};

TEST(LoadingScreen, MovesAndAnimatesEveryPictureOnItsTimeline) {
    GameHarness game;
    const Pictures pictures(game);
    int frame = 0;
    for (const Sample& s : kTimeline) {
        // The cast cuts off fractions, so 0.5 is added to round to the nearest frame: 5.05 s is
        // frame 303 even if the float product comes out slightly below it.
        const int target = static_cast<int>(s.seconds * kFramesPerSecond + 0.5f);
        ASSERT_GE(target, frame) << "samples out of time order";
        // Runs only the difference from the previous sample. Samples at the same time, such as the
        // three at 0.5 s, give 0 and read the same frame.
        game.frames(target - frame);
        frame = target;
        const NodeLine node = pictures(s.picture);
        // All samples share the checks below, so this trace is what tells which picture and moment
        // a failure belongs to.
        SCOPED_TRACE(testing::Message() << s.picture.start_file << " number " << s.picture.nth
                                        << " at " << s.seconds << " s");
        EXPECT_NEAR(node.position.x, s.x, 0.05);
        EXPECT_NEAR(node.position.y, s.y, 0.05);
        EXPECT_NEAR(node.rotation, s.rotation, 0.01);
        EXPECT_NEAR(node.scale_x, s.scale, 0.001);
        EXPECT_EQ(node.visible, s.visible);
        if (s.file) {
            EXPECT_EQ(node.file, s.file);
        }
    }
}

TEST(LoadingScreen, TitleIsOutOfSightForTwoSecondsAndInPlaceAtFour) {
    GameHarness game;
    const Pictures pictures(game);
    game.wait(2.0);
    const NodeLine early = pictures(kTitle);
    // Uses the lower edge of the box and not the centre, so no part of the title may reach below
    // the screen's top at 1024.
    EXPECT_GT(early.box.min_y(), 1024) << "the title shows before 2 s";
    // The title falls from 1500 to 800 during these two seconds, 350 per second, which fits the
    // 1150 that the timeline expects at 3 s.
    game.wait(2.0);
    const NodeLine landed = pictures(kTitle);
    EXPECT_FLOAT_EQ(landed.position.x, 384);
    EXPECT_FLOAT_EQ(landed.position.y, 800);
}

TEST(LoadingScreen, LoadingBarStaysAtScaleZeroUntilThreeSecondsAndIsFullAtSix) {
    GameHarness game;
    const Pictures pictures(game);
    game.wait(3.0);
    NodeLine bar = pictures(kLoadingBar);
    EXPECT_EQ(bar.scale_x, 0);
    EXPECT_EQ(bar.scale_y, 0);
    // One frame separates "still exactly 0" from "growing", which pins the start of the growth to
    // the three-second mark.
    game.frames(1);
    EXPECT_GT(pictures(kLoadingBar).scale_x, 0);
    // Ends one frame after six seconds. The bar grows by a third per second, so it is at 0.5 after
    // 4.5 s and has reached 1 here.
    game.wait(3.0);
    bar = pictures(kLoadingBar);
    EXPECT_FLOAT_EQ(bar.scale_x, 1.0f);
    EXPECT_FLOAT_EQ(bar.scale_y, 1.0f);
}

TEST(LoadingScreen, WithoutInputTheHomeScreenReplacesItAtTenSeconds) {
    GameHarness game;
    game.wait(10.0);
    EXPECT_EQ(game.screen(), "Loading_Screen");
    // The loading screen is still up at ten seconds exactly, and the change shows on the very next
    // frame.
    game.frames(1);
    EXPECT_EQ(game.screen(), "HelloWorld");
    // Compares the whole list, so an extra screen in between or a second change to the home screen
    // would fail too.
    EXPECT_EQ(game.events("scene "), (std::vector<std::string>{"Loading_Screen", "HelloWorld"}));
    EXPECT_TRUE(game.events("host ").size() > 0) << "the banner squeeze asks the host";
    EXPECT_EQ(game.host_calls("extiDialog"), 0);
}

}  // namespace
