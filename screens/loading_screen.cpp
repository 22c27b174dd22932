/*
 * Plays an animated scene for a fixed ten seconds and then opens the home screen. The sprites are
 * made first from one table; the smaller tables then name them by slot, and each entry becomes an
 * action on its sprite. A sprite can run several actions at once because they change different
 * things: the title sways while it drops into place. Nothing here waits for loading work to
 * finish, and the bar is an animation like the rest.
 */
#include "screens/loading_screen.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "scaffold/screen_traits.h"
#include "stage/actions/actions.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"

namespace {

enum Slot {
    kBackground,
    kCloud1,
    kCloud2,
    kCloud3,
    kTree1,
    kTree2,
    kTree3,
    kBird1,
    kBird2,
    kBird3,
    kTitle,
    kLoadingBar,
    kBoy,
    kGirl,
};

constexpr stage::Vec2 kBottomCentre{0.5f, 0.0f};

// In drawing order, all at z-order 0; indexed by Slot.
constexpr PictureRow kPictures[] = {
    PictureRow("Loading_Background.png", {384, 512}),
    PictureRow("Cloud-1.png", {1000, 680}),
    PictureRow("Cloud-2.png", {-384, 830}),
    PictureRow("Cloud-3.png", {1000, 950}),
    PictureRow("Tree-1.png", {252.216034f, 108.498505f}).anchored(kBottomCentre),
    PictureRow("Tree-2.png", {396.978241f, 135.454239f}).anchored(kBottomCentre),
    PictureRow("Tree-3.png", {528.761841f, 133.45752f}).anchored(kBottomCentre),
    PictureRow("Bird-1.png", {-30, 650.772095f}),
    PictureRow("Bird-1.png", {-120, 700.772095f}),
    PictureRow("Bird-1.png", {-210, 500.772095f}),
    PictureRow("Quillora_Loading_Title.png", {384, 1500}),
    PictureRow("Loading-1.png", {384, 480}).scaled(0),
    PictureRow("boy1.png", {800, 175.552643f}),
    PictureRow("girl1.png", {-200, 175.552643f}),
};
// Checks the number of rows, not their order, which must follow Slot by hand; pictures_ has its
// own size of 14.
static_assert(std::size(kPictures) == kGirl + 1);

// For ever: move to `to`, hide, jump back to `back` over a moment, show.
struct Loop {
    Slot slot;
    stage::Vec2 to;
    float seconds;
    stage::Vec2 back;
};
constexpr float kJumpBack = 0.1f;
// Cloud 1 crosses 1200 points in 12 s. A bird's later laps start elsewhere than its first: bird 1
// sets out from x -30, then from -210, and so covers 980 points across instead of 800 in the same
// 5 s.
constexpr Loop kLoops[] = {
    {kCloud1, {-200, 680}, 12, {1000, 680}}, {kCloud2, {850, 830}, 12, {-384, 830}},
    {kCloud3, {-200, 950}, 12, {1000, 950}}, {kBird1, {770, 940}, 5, {-210, 650}},
    {kBird2, {770, 740}, 5.5f, {-30, 650}},  {kBird3, {770, 840}, 6, {-120, 650}},
};

// For ever: turn to `first`, then to `second` degrees.
struct Sway {
    Slot slot;
    float first;
    float second;
};
constexpr float kSwayTime = 1;
constexpr Sway kSways[] = {{kTree1, -2, 2}, {kTree2, 2, -2}, {kTree3, -2, 2}, {kTitle, 5, -5}};

// Once: wait, then move to `to`.
struct Arrival {
    Slot slot;
    float wait;
    stage::Vec2 to;
    float seconds;
};
// The title and the girl arrive last, after 2 + 2 = 4 s.
constexpr Arrival kArrivals[] = {
    {kTitle, 2, {384, 800}, 2},
    {kBoy, 0, {642.574829f, 225.552643f}, 2},
    {kGirl, 2, {135.414459f, 210.552643f}, 2},
};

// The bar is made at scale 0, stays unseen for 3 s and reaches full size at 6 s, 4 s before the
// scene changes.
constexpr float kBarWait = 3;
constexpr float kBarGrowth = 3;
constexpr float kBarScale = 1.0f;

// For ever from creation: the pictures made from `pattern` with 1..count, each shown for
// `seconds`.
struct FrameAnimation {
    Slot slot;
    const char* pattern;
    int count;
    float seconds;
};
// A round lasts count times seconds: 5 pictures of 0.2 s make 1 s for a bird, 4 of 0.5 s make 2 s
// for the bar.
constexpr FrameAnimation kFrameAnimations[] = {
    {kBird1, "Bird-%d.png", 5, 0.2f}, {kBird2, "Bird-%d.png", 5, 0.2f},
    {kBird3, "Bird-%d.png", 5, 0.2f}, {kLoadingBar, "Loading-%d.png", 4, 0.5f},
    {kBoy, "boy%d.png", 10, 0.5f},    {kGirl, "girl%d.png", 10, 0.5f},
};

constexpr float kHomeDelay = 10.0f;

std::vector<std::string> frame_files(const char* pattern, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        // The pattern serves as the format, so it must hold exactly one %d. Numbers run from 1 to
        // count inclusive, and a count of 0 gives an empty list.
        std::snprintf(name, sizeof name, pattern, i);
        files.emplace_back(name);
    }
    return files;
}

}  // namespace

Loading_Screen::Loading_Screen() : Screen(traits::kLoadingScreen) {}

bool Loading_Screen::build() {
    // Comes first because the next two steps use the sprites it puts in pictures_.
    add_pictures();
    start_movements();
    start_frame_animations();
    schedule_once(&Loading_Screen::Replace_scene, kHomeDelay);
    return true;
}

void Loading_Screen::add_pictures() {
    for (size_t i = 0; i < pictures_.size(); ++i)
        pictures_[i] = add_picture(*this, kPictures[i]);
}

void Loading_Screen::start_movements() {
    for (const Loop& loop : kLoops) {
        // Hidden on the 0.1 s way back, which would otherwise show the picture rushing across the
        // screen. Targets pass through design() because the tables hold design-space points.
        pictures_[loop.slot]->run_action(stage::repeat_forever(stage::sequence(
            stage::move_to(loop.seconds, design(loop.to.x, loop.to.y)), stage::hide(),
            stage::move_to(kJumpBack, design(loop.back.x, loop.back.y)), stage::show())));
    }
    for (const Sway& sway : kSways)
        pictures_[sway.slot]->run_action(swing(kSwayTime, sway.first, sway.second));
    for (const Arrival& arrival : kArrivals) {
        pictures_[arrival.slot]->run_action(
            stage::sequence(stage::delay(arrival.wait),
                            stage::move_to(arrival.seconds, design(arrival.to.x, arrival.to.y))));
    }
    pictures_[kLoadingBar]->run_action(
        stage::sequence(stage::delay(kBarWait), stage::scale_to(kBarGrowth, kBarScale)));
}

void Loading_Screen::start_frame_animations() {
    for (const FrameAnimation& animation : kFrameAnimations) {
        pictures_[animation.slot]->run_action(stage::repeat_forever(
            stage::animate(frame_files(animation.pattern, animation.count), animation.seconds)));
    }
}

void Loading_Screen::Replace_scene(float) {
    stage::Stage::instance().replace_scene(home_scene);
}
