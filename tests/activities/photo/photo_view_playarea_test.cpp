#include "activities/photo/photo_view_playarea.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/scenes.h"
#include "stage/assets/files.h"
#include "stage/render/image.h"
#include "state/look.h"
#include "state/shared_state.h"
#include "tests/activities/dressup/dressup_support.h"
#include "tests/activities/makeup/makeup_support.h"
#include "tests/render/render_helpers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

namespace {

using scene_reader::NodeLine;
using stage::Color4B;
using stage::Image;
using stage::Vec2;
using test_support::GameHarness;

constexpr Vec2 kCamera{85, 750};
constexpr Vec2 kBgButton{85, 550};
constexpr Vec2 kVideo{720.430603f, 968.25061f};
// Not a tap target here: it is the place where the saved picture must show background instead of
// the settings button.
constexpr Vec2 kSettings{60, 960};
// Beside the character's knees: only the background is there.
constexpr Vec2 kEmptySpot{600, 300};
// A point on the character, used to see that it is in the picture and in the right place.
constexpr Vec2 kBodyPoint{384, 520};
// 0.8 s at 60 frames a second is 48 frames; the extra one makes sure that the next tap falls after
// the lock.
constexpr int kLockFrames = 49;  // 0.8 s of input lock, and one frame more
const std::string kPhotoFile = "Image_Save_pelvido.png";

// The photo scene shown at once, with the look as it stands.
void enter_photo(GameHarness& game) {
    screen_nodes::show_scene(game, photo_view_playarea::scene());
    ASSERT_EQ(game.screen(), "photo_view_playarea");
}

// The log lines about saving end in this same path, so the tests build the lines they wait for
// from it.
std::string saved_path(const GameHarness& game) {
    return (game.data_dir() / kPhotoFile).string();
}

// Runs frames until the line has been seen `times` times; at most five seconds, as the
// picture is written on a thread of its own.
bool wait_for_line(GameHarness& game, const std::string& line, int times) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The loop mixes two clocks: frames let the game report a finished save, and the short sleep
    // gives the writing thread real time. With frames alone the game's clock would run far ahead
    // of the disk.
    while (game.count(line) < times && std::chrono::steady_clock::now() < end) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again because the loop may have ended by the time limit. The count adds up over a
    // test, so a second save is awaited with 2, not 1.
    return game.count(line) >= times;
}

// The popup's own nodes: those below the last layer among the screen's children.
std::vector<NodeLine> popup_nodes(GameHarness& game) {
    std::vector<NodeLine> out;
    // Every layer at depth 2 empties the list, and deeper nodes are added to it. What is left at
    // the end belongs to the last layer, so another layer placed after the popup would break this
    // and the helpers built on it.
    for (const NodeLine& n : scene_reader::nodes(game)) {
        if (n.depth == 2 && n.kind == "layer")
            out.clear();
        else if (n.depth > 2)
            out.push_back(n);
    }
    return out;
}

// Taps the newest of the popup's buttons that show the picture (older popups leave theirs).
void tap_popup_button(GameHarness& game, const std::string& file) {
    const std::vector<NodeLine> popup = popup_nodes(game);
    // Goes from the end of the list, where the nodes added last stand. If nothing matches, the
    // failure is recorded and the test goes on without a tap.
    for (auto n = popup.rbegin(); n != popup.rend(); ++n) {
        if (n->file == file) {
            screen_nodes::tap_node(game, *n);
            return;
        }
    }
    ADD_FAILURE() << "no popup button shows " << file;
}

// The host calls but the banner poll of every frame.
std::vector<std::string> host_calls_but_banner(const GameHarness& game) {
    std::vector<std::string> out;
    for (const std::string& call : game.events("host ")) {
        // rfind with position 0 tests for a prefix, so the poll is left out whatever follows its
        // name.
        if (call.rfind("getScaleLevel", 0) != 0)
            out.push_back(call);
    }
    return out;
}

// Depth 1 also holds other layers; the z of 10 tells the popup's apart. Empty if there is none, so
// callers must check or be sure that the scene is up.
std::optional<NodeLine> popup_layer(GameHarness& game) {
    std::optional<NodeLine> last;
    for (const NodeLine& n : screen_nodes::screen_children(game)) {
        if (n.kind == "layer" && n.z == 10)
            last = n;
    }
    return last;
}

// The captured photo: the one picture of the popup made in memory.
std::vector<NodeLine> photos(GameHarness& game) {
    std::vector<NodeLine> out;
    for (const NodeLine& n : popup_nodes(game)) {
        // A captured picture has no file behind it, so its sprite carries an empty name.
        if (n.kind == "sprite" && n.file.empty())
            out.push_back(n);
    }
    return out;
}

int count_file(const std::vector<NodeLine>& nodes, const std::string& file) {
    int n = 0;
    for (const NodeLine& node : nodes)
        n += node.file == file;
    return n;
}

// Bit depth and colour type from a PNG file's header (6 is RGBA).
std::pair<int, int> png_pixel_format(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, a 4-byte length, the 4-byte chunk name and 4 bytes
    // each for width and height, which puts the bit depth at byte 24 and the colour type at 25. A
    // file that is too short leaves zeros here and so fails the comparison with {8, 6}.
    char header[26] = {};
    in.read(header, sizeof header);
    return {static_cast<unsigned char>(header[24]), static_cast<unsigned char>(header[25])};
}

// The log lines that contain the text.
std::vector<std::string> log_lines_with(const GameHarness& game, const std::string& text) {
    // Matches any part of the line, so "save" finds "saved ..." as well as "could not save ...".
    // The order is kept, which lets tests compare the whole story of a save.
    std::vector<std::string> out;
    for (const std::string& line : game.events("log ")) {
        if (line.find(text) != std::string::npos)
            out.push_back(line);
    }
    return out;
}

// Leaves the popup fully open: the delay and the bounce take about 66 frames, or 1.1 s. It does
// not wait for the file, so a test that reads the picture has to wait for its log line as well.
void take_photo(GameHarness& game) {
    game.tap(kCamera.x, kCamera.y);
    game.wait(1.2);
}

// --- the look --------------------------------------------------------------------------

struct LookCase {
    const char* name;
    // Put into the look before the scene is shown; parts not named here keep their start item.
    std::vector<std::pair<LookPart, int>> applied;
    std::vector<std::string> shown;
};

// Where nothing was chosen: the makeup scene's start picture (eye shadow 5, the rest item 1).
TEST(PhotoLook, TheCharacterWearsTheLookAndTheStartItemWhereNothingWasChosen) {
    const LookCase cases[] = {
        {"nothing chosen",
         {},
         {"Lence-1_Use.png", "Eye-Shadow-5_Use.png", "Eye Lash 1_Use.png", "Blusher-1_Use.png",
          "Lips 1_Use.png", "Shoe 1_use.png", "Dress 1_Use.png", "Neckless-1_Use.png",
          "Hair-1_Use.png", "Earing-1_Use.png"}},
        {"makeup and dress-up choices",
         {{LookPart::lens, 3},
          {LookPart::eye_shadow, 10},
          {LookPart::lashes, 6},
          {LookPart::blush, 2},
          {LookPart::lips, 9},
          {LookPart::shoes, 10},
          {LookPart::dress, 4},
          {LookPart::necklace, 7},
          {LookPart::hair, 10},
          {LookPart::earrings, 5}},
         {"Lence-3_Use.png", "Eye-Shadow-10_Use.png", "Eye Lash 6_Use.png", "Blusher-2_Use.png",
          "Lips 9_Use.png", "Shoe 10_use.png", "Dress 4_Use.png", "Neckless-7_Use.png",
          "Hair-10_Use.png", "Earing-5_Use.png"}},
    };
    for (const LookCase& c : cases) {
        // A new game for each row, so that the choices of one are not worn in the next.
        GameHarness game;
        for (const auto& [part, item] : c.applied)
            apply_to_look(part, item);
        enter_photo(game);
        // The photo scene has picture names of its own, such as "Lence-3_Use.png" where the makeup
        // screen has "Lence 3_Use.png".
        for (const std::string& file : c.shown)
            EXPECT_TRUE(scene_reader::only(game, file)) << c.name << ": " << file;
    }
}

// A child's choices in the makeup and dress-up screens, item 10 unlocked by a video included,
// are what the photo shows when she goes there through the hub.
TEST(PhotoLook, ChoicesMadeInMakeupAndDressUpAreWornInThePhoto) {
    GameHarness game;
    makeup_support::enter_makeup(game);
    makeup_support::open_category(game, makeup_support::kLens);
    makeup_support::tap_slot(game, makeup_support::kLens, 3);
    game.wait(item_nodes::kSettled);
    makeup_support::turn_next(game, makeup_support::kLens);
    // The first tap on item 10 finds it locked and asks for the video; after the reward the second
    // tap applies it. Lens 3, worn until then, is replaced.
    makeup_support::tap_slot(game, makeup_support::kLens, 10);
    game.reward();
    game.frames(1);
    makeup_support::tap_slot(game, makeup_support::kLens, 10);
    game.wait(item_nodes::kSettled);

    // Shown directly without passing the hub, so what the photo wears later must have been kept
    // outside the two scenes.
    dressup_support::enter_dressup(game);
    dressup_support::open_category(game, dressup_support::kDress);
    dressup_support::tap_slot(game, dressup_support::kDress, 4);
    game.wait(item_nodes::kSettled);
    dressup_support::open_category(game, dressup_support::kShoes);
    dressup_support::turn_next(game);
    dressup_support::tap_slot(game, dressup_support::kShoes, 10);
    game.reward();
    game.frames(1);
    dressup_support::tap_slot(game, dressup_support::kShoes, 10);
    game.wait(item_nodes::kSettled);

    game.back();
    ASSERT_TRUE(game.wait_for_screen("level_screen", 2));
    game.wait(0.5);
    // The hub's tile 4 leads to the photo scene, as the wait for the screen below confirms.
    const Vec2 tile = hub_support::tile_point(game, 4);
    game.tap(tile.x, tile.y);
    ASSERT_TRUE(game.wait_for_screen("photo_view_playarea", 2));
    // Lens, dress and shoes were chosen; lashes and hair were not, and must appear as item 1.
    for (const char* file : {"Lence-10_Use.png", "Dress 4_Use.png", "Shoe 10_use.png",
                             "Eye Lash 1_Use.png", "Hair-1_Use.png"})
        EXPECT_TRUE(scene_reader::only(game, file)) << file;
}

TEST(PhotoLook, PicturesStackAndStandWhereThePhotoPutsThem) {
    GameHarness game;
    enter_photo(game);
    std::vector<std::string> order;
    // The children are listed from back to front, so this one comparison covers both which
    // pictures there are and which covers which: the hair, for example, comes after the dress. The
    // last two children have no picture file.
    for (const NodeLine& n : screen_nodes::screen_children(game))
        order.push_back(n.file);
    const std::vector<std::string> expected = {"Dress_I Pad Size.png",
                                               "dress_Eye-White-Part.png",
                                               "Lence-1_Use.png",
                                               "dress_Character.png",
                                               "Eye-Shadow-5_Use.png",
                                               "Eye Lash 1_Use.png",
                                               "Blusher-1_Use.png",
                                               "Lips 1_Use.png",
                                               "Shoe 1_use.png",
                                               "Camera-Button.png",
                                               "Bg-Change-Button.png",
                                               "video_ads_button.png",
                                               "Dress 1_Use.png",
                                               "Neckless-1_Use.png",
                                               "Hair-1_Use.png",
                                               "Earing-1_Use.png",
                                               "",
                                               ""};
    EXPECT_EQ(order, expected);
    const NodeLine lashes = screen_nodes::node_with_file(game, "Eye Lash 1_Use.png");
    EXPECT_NEAR(lashes.position.x, 397.976654f, 0.001f);
    EXPECT_FLOAT_EQ(lashes.scale_x, 0.25f);
    const NodeLine dress = screen_nodes::node_with_file(game, "Dress 1_Use.png");
    EXPECT_NEAR(dress.position.x, 397.976654f, 0.001f);
    EXPECT_NEAR(dress.position.y, 451.100067f, 0.001f);
    EXPECT_FLOAT_EQ(screen_nodes::node_with_file(game, "video_ads_button.png").scale_x, 0.8f);
    const auto popup = popup_layer(game);
    ASSERT_TRUE(popup);
    // The popup's layer is there from the start, scaled to nothing and empty; taking a photo fills
    // it and scales it up.
    EXPECT_EQ(popup->scale_x, 0);
    EXPECT_TRUE(popup_nodes(game).empty());
}

// --- backgrounds and the video button -------------------------------------------------------

TEST(PhotoBackgrounds, CycleOneToFiveThenOneWithASparkleEachTap) {
    GameHarness game;
    enter_photo(game);
    // Six entries for five backgrounds, so the last tap checks the step from 5 back to 1.
    const std::vector<std::string> shown = {"Background-1.png", "Background-2.png",
                                            "Background-3.png", "Background-4.png",
                                            "Background-5.png", "Background-1.png"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        game.tap(kBgButton.x, kBgButton.y);
        // Child 0 is the backdrop, behind everything else. The new picture is expected at once,
        // before the lock has run out.
        EXPECT_EQ(screen_nodes::screen_children(game)[0].file, shown[i]) << "tap " << i + 1;
        EXPECT_FLOAT_EQ(screen_nodes::node_with_file(game, "Bg-Change-Button.png").scale_x, 0.9f);
        const auto sparkles = scene_reader::with_file(game, "Complete_Star_Blue_Particle.plist");
        // Sparkles of earlier taps may still be alive, so the newest is the one whose z is
        // checked.
        ASSERT_FALSE(sparkles.empty()) << "tap " << i + 1;
        EXPECT_EQ(sparkles.back().z, 5);
        game.frames(kLockFrames);
    }
    EXPECT_EQ(scene_reader::audible(game, "texture_change.mp3"), 6);
    // The start backdrop is replaced, not just covered.
    EXPECT_TRUE(scene_reader::with_file(game, "Dress_I Pad Size.png").empty());
}

TEST(PhotoBackgrounds, BackgroundTapsWithinTheLockAreIgnored) {
    GameHarness game;
    enter_photo(game);
    game.tap(kBgButton.x, kBgButton.y);
    // Falls into the lock. It is dropped and not kept for later: the next tap after the lock shows
    // background 2, not 3.
    game.tap(kBgButton.x, kBgButton.y);
    EXPECT_EQ(screen_nodes::screen_children(game)[0].file, "Background-1.png");
    game.frames(kLockFrames);
    game.tap(kBgButton.x, kBgButton.y);
    EXPECT_EQ(screen_nodes::screen_children(game)[0].file, "Background-2.png");
}

TEST(PhotoVideo, TheVideoButtonAsksForAVideoAndLocksInput) {
    GameHarness game;
    enter_photo(game);
    game.tap(kVideo.x, kVideo.y);
    EXPECT_EQ(game.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(scene_reader::audible(game, "click.mp3"), 1);
    // A tap on another button serves as the probe: the backdrop staying as it was shows that the
    // lock holds for the whole screen.
    game.tap(kBgButton.x, kBgButton.y);
    EXPECT_EQ(screen_nodes::screen_children(game)[0].file, "Dress_I Pad Size.png");
}

// --- the camera and the saved picture ------------------------------------------------------

class PhotoCamera : public ::testing::Test {
  protected:
    GameHarness game_;

    void SetUp() override { enter_photo(game_); }

    // The saved picture, once the given number of saves has been reported.
    Image saved(int saves = 1) {
        // Waiting for the report, not for the file, matters from the second save on: the file of
        // the first is still there and would be read instead.
        EXPECT_TRUE(wait_for_line(game_, "saved " + saved_path(game_), saves));
        const std::optional<Image> image = Image::load(saved_path(game_));
        EXPECT_TRUE(image);
        // A failed load is recorded above and gives an empty image, so the test can go on without
        // reading from an empty optional.
        return image ? *image : Image();
    }
};

TEST_F(PhotoCamera, EveryPhotoAsksForAnInterstitialAndClicks) {
    for (int photo = 1; photo <= 2; ++photo) {
        take_photo(game_);
        EXPECT_EQ(game_.host_calls("AppLovin_FullAd"), photo);
        EXPECT_EQ(scene_reader::audible(game_, "camera_Click.wav"), photo);
        // The open popup covers the camera and swallows its taps, so it has to be closed, and its
        // closing waited for, before the next photo.
        tap_popup_button(game_, "PopUp_Close.png");
        game_.wait(0.7);
    }
}

// A child's two fingers on the camera in one frame take one photo: the screen follows the first.
TEST_F(PhotoCamera, TwoFingersOnTheCameraTakeOnePhotoWithOneInterstitialAndOneClick) {
    game_.touch(stage::TouchPhase::began, kCamera.x, kCamera.y, 1);
    // The second finger lands 5 points to the right, still on the button, and lifts before the
    // first one does.
    game_.touch(stage::TouchPhase::began, kCamera.x + 5, kCamera.y, 2);
    game_.frames(1);
    game_.touch(stage::TouchPhase::ended, kCamera.x + 5, kCamera.y, 2);
    game_.touch(stage::TouchPhase::ended, kCamera.x, kCamera.y, 1);
    game_.wait(1.2);
    EXPECT_EQ(game_.host_calls("AppLovin_FullAd"), 1);
    EXPECT_EQ(scene_reader::audible(game_, "camera_Click.wav"), 1);
}

// The capture is taken on the frame after the tap, not within it.
TEST_F(PhotoCamera, ThePopupIsBuiltOnTheFrameAfterTheTap) {
    game_.touch(stage::TouchPhase::began, kCamera.x, kCamera.y);
    // This frame handles the touch. The capture comes with the next, so there must be no photo
    // yet.
    game_.frames(1);
    EXPECT_TRUE(photos(game_).empty());
    game_.frames(1);
    EXPECT_EQ(photos(game_).size(), 1u);
}

// The keepsake shows the child's character, none of the scene's buttons (the video advert's
// included) nor the panel.
TEST_F(PhotoCamera, AnOpenPanelIsClosedAndTheCaptureShowsTheSceneWithoutItsOwnButtons) {
    screen_nodes::tap_picture(game_, "Setting-Button.png");
    game_.wait(1.1);
    // With the panel open its menu button stands at x 180, and at 60 when closed. This makes sure
    // that the panel is really open before the photo is taken.
    ASSERT_NEAR(screen_nodes::node_with_file(game_, "Menu-Button.png").box.center().x, 180, 1);
    // Taken before the photo with the buttons and the open panel in view, as the reference for
    // what the picture must and must not share with the screen.
    const Image screen = game_.screenshot();

    take_photo(game_);
    // The popup brings a menu button with the same picture, so the first node with the file is
    // taken here: the panel's own.
    EXPECT_NEAR(scene_reader::with_file(game_, "Menu-Button.png")[0].box.center().x, 60, 1);
    // One for the tap that opened the panel and one for its closing by the camera.
    EXPECT_EQ(scene_reader::audible(game_, "tap_sound.mp3"), 2);

    const Image photo = saved();
    ASSERT_EQ(photo.width(), 768);
    ASSERT_EQ(photo.height(), 1024);
    EXPECT_EQ(png_pixel_format(saved_path(game_)), (std::pair<int, int>{8, 6})) << "8-bit RGBA";
    const std::optional<Image> backdrop =
        Image::load(stage::find_asset("Dress_I Pad Size.png").value_or(""));
    ASSERT_TRUE(backdrop);
    // Where the camera, background, video and settings buttons are on screen, the photo shows
    // the background behind them; the character is in it as on screen.
    for (const Vec2 hidden : {kCamera, kBgButton, kVideo, kSettings, Vec2{180, 960}})
        EXPECT_COLOR_NEAR(test_render::at(photo, hidden), test_render::at(*backdrop, hidden));
    for (const Vec2 shown : {kBodyPoint, kEmptySpot})
        EXPECT_COLOR_NEAR(test_render::at(photo, shown), test_render::at(screen, shown));
    // The counterpart of the check above: on the screen the camera does show at this point, so
    // finding background there in the photo proves something.
    EXPECT_FALSE(
        test_render::near(test_render::at(photo, kCamera), test_render::at(screen, kCamera)));
    EXPECT_EQ(test_render::at(photo, kEmptySpot).a, 255);
}

// The banner squeezes the screen, not the photo: the saved picture is the whole scene.
TEST(PhotoSqueezed, TheSavedPictureIsTheSceneAtFullSize) {
    HeadlessOptions options;
    // Leaves the scene less than its full height, which the assertion on scale_y below confirms
    // before the photo is taken.
    options.banner = 0.9f;
    GameHarness game(options);
    enter_photo(game);
    game.wait(1);
    ASSERT_LT(screen_nodes::at_depth(game, 1)[0].scale_y, 0.95f);
    game.tap(kCamera.x, kCamera.y);
    ASSERT_TRUE(wait_for_line(game, "saved " + saved_path(game), 1));
    const std::optional<Image> photo = Image::load(saved_path(game));
    ASSERT_TRUE(photo);
    const std::optional<Image> backdrop =
        Image::load(stage::find_asset("Dress_I Pad Size.png").value_or(""));
    ASSERT_TRUE(backdrop);
    // Two of the points lie close to opposite corners, where a squeezed or shifted capture would
    // not match the backdrop.
    for (const Vec2 p : {Vec2{5, 5}, kCamera, Vec2{760, 1018}})
        EXPECT_COLOR_NEAR(test_render::at(*photo, p), test_render::at(*backdrop, p));
}

// The popup's photo is the saved picture, upright: a point of the scene shows at its place
// in the photo, scaled 0.5 across and 0.68 up about (384, 540).
TEST_F(PhotoCamera, ThePopupShowsTheSavedPictureUpright) {
    take_photo(game_);
    const Image photo = saved();
    const Image screen = game_.screenshot();
    for (const Vec2 point : {kBodyPoint, Vec2{384, 900}, Vec2{300, 120}, Vec2{700, 700}}) {
        // The scene's centre (384, 512) lands on the photo's centre (384, 540). The point (384,
        // 900) lies 388 above it and shows at 540 + 388 x 0.68 = 803.84. A picture upside down or
        // mirrored would fail at the points away from the centre.
        const Vec2 in_popup{384 + (point.x - 384) * 0.5f, 540 + (point.y - 512) * 0.68f};
        EXPECT_TRUE(
            test_render::near(test_render::at(screen, in_popup), test_render::at(photo, point), 24))
            << point.x << "," << point.y;
    }
}

// The popup's scale through its opening, in frames after the camera tap: closed for half a
// second, then one bounce.
struct ScaleStep {
    int frames;
    float scale;
};
constexpr ScaleStep kOpening[] = {{29, 0}, {13, 1.1f}, {12, 0.9f}, {12, 1.0f}};

// Runs the frames of the opening, checking the popup's scale at the end of each step and, while
// it stays closed, at every frame.
void expect_opening_bounce(GameHarness& game, const std::string& when) {
    int frame = 0;
    for (const ScaleStep& step : kOpening) {
        for (int f = 1; f <= step.frames; ++f) {
            game.frames(1);
            ++frame;
            if (step.scale == 0 || f == step.frames) {
                EXPECT_NEAR(popup_layer(game)->scale_x, step.scale, 0.02f)
                    << when << ", frame " << frame;
            }
        }
    }
}

TEST_F(PhotoCamera, PopupOpensAfterHalfASecondWithABounceOverDimAndButtons) {
    game_.tap(kCamera.x, kCamera.y);
    expect_opening_bounce(game_, "a first photo");
    const std::vector<NodeLine> popup = popup_nodes(game_);
    std::vector<std::string> items;
    for (const NodeLine& n : popup) {
        if (n.kind == "menuitem")
            items.push_back(n.file);
    }
    EXPECT_EQ(items, (std::vector<std::string>{"black_bg.png", "Menu-Button.png", "PopUp_Close.png",
                                               "FaceBook_sharing.png", "video_ads_button.png",
                                               "Twitter_sharing.png"}));
    const NodeLine dim = screen_nodes::node_with_file(game_, "black_bg.png");
    EXPECT_EQ(dim.opacity, 150);
    EXPECT_FLOAT_EQ(dim.scale_x, 10);
    ASSERT_EQ(photos(game_).size(), 1u);
    const NodeLine photo = photos(game_)[0];
    EXPECT_FLOAT_EQ(photo.scale_x, 0.5f);
    EXPECT_FLOAT_EQ(photo.scale_y, 0.68f);
    EXPECT_EQ(photo.position, (Vec2{384, 540}));
    const NodeLine frame = screen_nodes::node_with_file(game_, "IPhone_6S_Rose_Gold.png");
    EXPECT_FLOAT_EQ(frame.scale_x, 0.55f);
    EXPECT_EQ(frame.position, (Vec2{384, 550}));
    EXPECT_EQ(frame.z, 500);
}

TEST_F(PhotoCamera, TapsOnTheDimReachNothing) {
    take_photo(game_);
    // Taking the photo made sounds and host calls of its own; they are cleared so that the checks
    // below see the taps alone.
    game_.clear_events();
    // Two of these points lie right on the camera and background buttons under the dim.
    for (const Vec2 p : {kEmptySpot, kCamera, kBgButton, Vec2{700, 100}}) {
        game_.tap(p.x, p.y);
        // If a tap did get through and locked input, this wait would let the next one count as
        // well.
        game_.frames(kLockFrames);
    }
    EXPECT_TRUE(host_calls_but_banner(game_).empty());
    EXPECT_TRUE(game_.events("sound ").empty());
    EXPECT_EQ(screen_nodes::screen_children(game_)[0].file, "Dress_I Pad Size.png");
    EXPECT_EQ(photos(game_).size(), 1u);
    EXPECT_EQ(popup_layer(game_)->scale_x, 1);
}

// The photo, frame, dim and buttons leave together: no button floats over the character.
TEST_F(PhotoCamera, ClosingDropsThePopupAtOnceAndTheNextPhotoIsTheOnlyOne) {
    take_photo(game_);
    // Written before the next photo, which would otherwise take its place in the saver's queue.
    saved(1);
    tap_popup_button(game_, "PopUp_Close.png");
    EXPECT_TRUE(popup_nodes(game_).empty());
    // What the popup held is gone on the tap itself, while the empty layer is still shrinking.
    EXPECT_GT(popup_layer(game_)->scale_x, 0);
    game_.wait(0.6);
    EXPECT_EQ(popup_layer(game_)->scale_x, 0);

    // Another background makes the two photos differ, so the picture read at the end cannot be
    // mistaken for the first.
    game_.tap(kBgButton.x, kBgButton.y);
    game_.frames(kLockFrames);
    take_photo(game_);
    EXPECT_EQ(photos(game_).size(), 1u);
    EXPECT_EQ(count_file(popup_nodes(game_), "IPhone_6S_Rose_Gold.png"), 1);
    EXPECT_EQ(count_file(popup_nodes(game_), "black_bg.png"), 1);
    const Image photo = saved(2);
    const std::optional<Image> beach =
        Image::load(stage::find_asset("Background-1.png").value_or(""));
    ASSERT_TRUE(beach);
    // The camera button is left out of the picture, so the new background must show at its place.
    EXPECT_COLOR_NEAR(test_render::at(photo, kCamera), test_render::at(*beach, kCamera));
}

// A second photo while the first popup is still opening replaces all of the first popup: one
// dim, so the backdrop is as dark as under any popup, and one set of buttons.
TEST_F(PhotoCamera, APhotoTakenWhileThePopupOpensReplacesTheFirst) {
    take_photo(game_);
    // The brightness under a single dim, for comparison later. The point's x of 600 lies outside
    // the photo, which spans 192 to 576.
    const Color4B one_dim = test_render::at(game_.screenshot(), kEmptySpot);
    tap_popup_button(game_, "PopUp_Close.png");
    game_.wait(0.7);

    game_.tap(kCamera.x, kCamera.y);
    // Five frames in, the popup is still at scale 0, so the second tap reaches the camera.
    game_.frames(5);
    game_.tap(kCamera.x, kCamera.y);
    game_.wait(1.2);
    EXPECT_EQ(photos(game_).size(), 1u);
    const std::vector<NodeLine> popup = popup_nodes(game_);
    for (const char* file : {"IPhone_6S_Rose_Gold.png", "black_bg.png", "Menu-Button.png",
                             "PopUp_Close.png", "FaceBook_sharing.png", "Twitter_sharing.png"})
        EXPECT_EQ(count_file(popup, file), 1) << file;
    // A second dim left behind would darken this point once more, even if the buttons looked
    // right.
    EXPECT_COLOR_NEAR(test_render::at(game_.screenshot(), kEmptySpot), one_dim);
    tap_popup_button(game_, "PopUp_Close.png");
    // One close must clear everything; a popup left under the other would still have nodes here.
    EXPECT_TRUE(popup_nodes(game_).empty());
}

// A quick child taps the background button after the camera's click, before the popup shows:
// in the frame the camera's finger lifts, right after, and while the popup waits to open. The
// photo in the file and in the popup is the scene as it was at the click, and the scene keeps
// that background behind the popup; once the popup is closed the button changes it again.
TEST(PhotoQuickFingers, ABackgroundTapBeforeThePopupShowsKeepsTheBackgroundOfThePhoto) {
    const std::optional<Image> backdrop =
        Image::load(stage::find_asset("Dress_I Pad Size.png").value_or(""));
    ASSERT_TRUE(backdrop);
    const Color4B at_the_click = test_render::at(*backdrop, kCamera);
    // Frames from the camera's touch to the background's.
    for (int after : {1, 2, 24}) {
        GameHarness game;
        enter_photo(game);
        game.touch(stage::TouchPhase::began, kCamera.x, kCamera.y);
        game.frames(1);
        game.touch(stage::TouchPhase::ended, kCamera.x, kCamera.y);
        game.frames(after - 1);
        game.tap(kBgButton.x, kBgButton.y);
        game.wait(1.2);
        const std::string when = std::to_string(after) + " frames after the camera";
        EXPECT_EQ(screen_nodes::screen_children(game)[0].file, "Dress_I Pad Size.png") << when;
        ASSERT_TRUE(wait_for_line(game, "saved " + saved_path(game), 1)) << when;
        const std::optional<Image> photo = Image::load(saved_path(game));
        ASSERT_TRUE(photo) << when;
        EXPECT_COLOR_NEAR(test_render::at(*photo, kCamera), at_the_click) << when;
        const Vec2 in_popup{384 + (kCamera.x - 384) * 0.5f, 540 + (kCamera.y - 512) * 0.68f};
        EXPECT_TRUE(
            test_render::near(test_render::at(game.screenshot(), in_popup), at_the_click, 24))
            << when;
        tap_popup_button(game, "PopUp_Close.png");
        game.wait(0.7);
        game.tap(kBgButton.x, kBgButton.y);
        EXPECT_EQ(screen_nodes::screen_children(game)[0].file, "Background-1.png") << when;
    }
}

// A camera tap in the last popup's closing bounce: the new popup grows from nothing after its
// half second, with one bounce of its own; the new photo never shows at the old popup's scale
// nor shrinks away.
TEST(PhotoQuickFingers, ACameraTapInTheClosingBounceOpensTheNewPopupWithItsOwnBounceOnce) {
    // Frames into the 0.6 s closing bounce.
    for (int into : {0, 6, 12, 24, 34}) {
        GameHarness game;
        enter_photo(game);
        take_photo(game);
        tap_popup_button(game, "PopUp_Close.png");
        game.frames(into);
        game.tap(kCamera.x, kCamera.y);
        const std::string when = std::to_string(into) + " frames into the closing bounce";
        ASSERT_EQ(photos(game).size(), 1u) << when;
        expect_opening_bounce(game, when);
    }
}

// A long visit: however many photos, quick double taps among them, the scene keeps its size.
TEST_F(PhotoCamera, TheSceneHoldsAsManyNodesAfterManyPhotosAsAfterOne) {
    const auto photo_and_close = [this](bool double_tap) {
        game_.tap(kCamera.x, kCamera.y);
        // The second tap comes while the popup has not opened yet, the same case as in the test
        // above.
        if (double_tap)
            game_.tap(kCamera.x, kCamera.y);
        game_.wait(1.2);
        tap_popup_button(game_, "PopUp_Close.png");
        game_.wait(0.7);
    };
    photo_and_close(false);
    // Counted after one photo and its closing, so anything the first use leaves behind for good is
    // part of the measure.
    const std::size_t after_one = scene_reader::nodes(game_).size();
    for (int i = 0; i < 12; ++i)
        photo_and_close(i % 3 == 0);
    EXPECT_EQ(scene_reader::nodes(game_).size(), after_one);
}

// Pairs a popup button, found by its picture, with the host method that its tap must call.
struct PopupButtonCase {
    const char* picture;
    const char* host_method;
};

TEST_F(PhotoCamera, ShareAndVideoButtonsCallTheHostWithAClick) {
    const PopupButtonCase cases[] = {{"FaceBook_sharing.png", "shareFb"},
                                     {"Twitter_sharing.png", "shareTwitter"}};
    take_photo(game_);
    for (const PopupButtonCase& c : cases) {
        // Cleared for each button, so that a count of 1 belongs to this tap.
        game_.clear_events();
        tap_popup_button(game_, c.picture);
        EXPECT_EQ(game_.host_calls(c.host_method), 1) << c.picture;
        EXPECT_EQ(scene_reader::audible(game_, "click.mp3"), 1) << c.picture;
    }
    game_.clear_events();
    // Kept out of the table: here the test asks for the video call and for the scene to stay, not
    // for a click.
    tap_popup_button(game_, "video_ads_button.png");
    EXPECT_EQ(game_.host_calls("displayVideoAds"), 1);
    EXPECT_EQ(game_.screen(), "photo_view_playarea");
}

TEST_F(PhotoCamera, TheMenuButtonLeadsToTheHub) {
    take_photo(game_);
    tap_popup_button(game_, "Menu-Button.png");
    // Checked before the next frame, which brings the hub.
    EXPECT_EQ(scene_reader::audible(game_, "click.mp3"), 1);
    game_.frames(1);
    EXPECT_EQ(game_.screen(), "level_screen");
}

TEST_F(PhotoCamera, AFailedSaveIsLoggedAndThePopupOpensAnyway) {
    // A folder at the picture's own path makes it impossible to put a file there.
    std::filesystem::create_directories(saved_path(game_));
    take_photo(game_);
    EXPECT_EQ(photos(game_).size(), 1u);
    // The failure is reported from the save, which may end after the popup has opened, so the line
    // is waited for.
    EXPECT_TRUE(wait_for_line(game_, "log could not save " + saved_path(game_), 1));
}

// Earlier versions saved through one temporary name: something standing there now (a folder
// left by whatever) takes no photo with it.
TEST_F(PhotoCamera, SomethingAtTheOldTemporaryNameDoesNotStopThePhotos) {
    // The folder holds another one, so it is not empty and cannot simply be replaced or removed as
    // a file would be.
    std::filesystem::create_directories(saved_path(game_) + ".tmp/inside");
    take_photo(game_);
    saved(1);
    tap_popup_button(game_, "PopUp_Close.png");
    game_.wait(0.6);
    take_photo(game_);
    saved(2);
    // Exactly two lines: a save that failed first and succeeded on another try would leave more.
    EXPECT_EQ(
        log_lines_with(game_, "save"),
        (std::vector<std::string>{"saved " + saved_path(game_), "saved " + saved_path(game_)}));
}

// A full disk: the popup shows the new photo, the file keeps the last one saved whole, and the
// failure is one line of each kind.
TEST_F(PhotoCamera, ASaveThatCannotBeWrittenKeepsTheLastPhotoWhole) {
    take_photo(game_);
    const Image first = saved(1);
    tap_popup_button(game_, "PopUp_Close.png");
    game_.wait(0.6);
    // The failed photo gets another background, so equal pixels at the end can only mean that the
    // first picture was kept.
    game_.tap(kBgButton.x, kBgButton.y);
    game_.frames(kLockFrames);
    {
        // Holds files to 16 x 1024 = 16384 bytes while the block lasts, too little for this
        // picture.
        test_files::FileSizeLimit full_disk(16 << 10);
        take_photo(game_);
        // Has to be waited for inside the block: the picture is written on another thread, and
        // once the limit was lifted the save could still succeed.
        EXPECT_TRUE(wait_for_line(game_, "log could not save " + saved_path(game_), 1));
    }
    EXPECT_EQ(photos(game_).size(), 1u);
    EXPECT_EQ(
        log_lines_with(game_, "save"),
        (std::vector<std::string>{"saved " + saved_path(game_),
                                  "cannot save " + saved_path(game_) + ": " + std::strerror(EFBIG),
                                  "could not save " + saved_path(game_)}));
    const std::optional<Image> kept = Image::load(saved_path(game_));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->data(), first.data());
    // A save that broke off must not leave its partly written temporary file in the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(game_.data_dir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(PhotoViewPlayarea, ItsSettingsPanelIsKnownOnlyWhileTheSceneLives) {
    GameHarness game;
    enter_photo(game);
    // A global pointer to a panel that the scene owns. It has to be null again once the scene has
    // gone, or code that tests it would use a panel that no longer exists.
    EXPECT_NE(Setting_Playarea1, nullptr);
    game.back();
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
    EXPECT_EQ(Setting_Playarea1, nullptr);
}

}  // namespace
