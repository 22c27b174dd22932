/*
 * Shows four swinging game tiles, a pulsing back button and a video button, and acts as soon as a
 * touch begins on one. Slot ties the tables together: it indexes both kPictures and pictures_, and
 * kGame1 + k leads to the swing and the host link of tile k. Screen delivers touches already
 * corrected, so they can be tested directly against the pictures' boxes.
 */
#include "screens/games_link_screen.h"

#include <iterator>

#include "bridge/admob_helper.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "scaffold/screen_traits.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"

namespace {

// The order must match kPictures, and the four games must stay consecutive because loops reach
// them as kGame1 + k.
enum Slot { kBackground, kGame1, kGame2, kGame3, kGame4, kPrevious, kVideo };

// Tiles hang from the middle of their top edge, so they swing about that point and their y is the
// top, not the centre.
constexpr stage::Vec2 kTopCentre{0.5f, 1.0f};

// In drawing order, all at z-order 0; indexed by Slot.
constexpr PictureRow kPictures[] = {
    PictureRow("main_bg.png", {384, 512}),
    PictureRow("game1.png", {170, 890}).anchored(kTopCentre),
    PictureRow("game2.png", {600, 890}).anchored(kTopCentre),
    PictureRow("game3.png", {170, 490}).anchored(kTopCentre),
    PictureRow("game4.png", {600, 490}).anchored(kTopCentre),
    PictureRow("Previous.png", {100, 958}),
    PictureRow("video_ads_button.png", {700.430603f, 958.25061f}).scaled(0.9f),
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(std::size(kPictures) == kVideo + 1);

constexpr int kGameCount = 4;

// Each tile swings for ever between its two angles; neighbours swing against each other.
struct TileSwing {
    float first;
    float second;
};
constexpr float kSwingTime = 0.5f;
constexpr TileSwing kTileSwings[kGameCount] = {{3, -3}, {-3, 3}, {3, -3}, {-3, 3}};

constexpr float kPreviousPulseTime = 0.5f;
constexpr float kPreviousPulseFirst = 0.9f;
constexpr float kPreviousPulseSecond = 1.0f;

// The host link of each tile, by tile.
constexpr void (*kGameLinks[kGameCount])() = {&AdmobHelper::game1_link, &AdmobHelper::game2_link,
                                              &AdmobHelper::game3_link, &AdmobHelper::game4_link};

constexpr float kVideoLock = 0.8f;

}  // namespace

GamesLink_Screen::GamesLink_Screen() : Screen(traits::kGamesLink) {}

bool GamesLink_Screen::build() {
    stage::log("1_level");
    pictures_[kBackground] = add_picture(*this, kPictures[kBackground]);
    stage::log("2_level");
    stage::log("3_level");
    // Starts after the background, which was added first and so lies beneath the rest at the same
    // z-order.
    for (size_t i = kGame1; i < pictures_.size(); ++i)
        pictures_[i] = add_picture(*this, kPictures[i]);
    for (int k = 0; k < kGameCount; ++k) {
        pictures_[kGame1 + k]->run_action(
            swing(kSwingTime, kTileSwings[k].first, kTileSwings[k].second));
    }
    pictures_[kPrevious]->run_action(
        pulse(kPreviousPulseTime, kPreviousPulseFirst, kPreviousPulseSecond));
    stage::log("6_level");
    return true;
}

// Uses the box as it is at this moment, so the touch area follows the swing and the pulse.
bool GamesLink_Screen::hit(int slot, stage::Vec2 point) const {
    return pictures_[slot]->bounding_box().contains_point(point);
}

void GamesLink_Screen::touch_began_at(stage::Vec2 point) {
    stage::Stage& stage = stage::Stage::instance();
    if (hit(kVideo, point)) {
        stage.audio().play_effect("click.mp3");
        AdmobHelper::showVideo();
        // Ignores new touches for 0.8 seconds, so a quick second tap does not ask for another
        // video. The current touch still goes through the checks below.
        lock_input(kVideoLock);
    }
    for (int k = 0; k < kGameCount; ++k) {
        if (hit(kGame1 + k, point)) {
            stage.audio().play_effect("level_viewtap.mp3");
            kGameLinks[k]();
        }
    }
    if (hit(kPrevious, point)) {
        stage.audio().play_effect("level_viewtap.mp3");
        stage.replace_scene(hub_scene);
    }
}
