/*
 * Lays out one tile for each row of a table handed over beforehand, and opens a row's scene
 * shortly after its tile is tapped. Tile numbers run from 1 while the table and tiles_ count from
 * 0, and both must stay in the same order. A tap is matched against the tiles, remembered in
 * chosen_activity_ and followed by two timers, one for a particle burst and one for the scene
 * change. Tiles marked behind_rate_us also depend on the shared get_rateus_item.
 */
#include "screens/level_screen.h"

#include <cstdint>

#include "bridge/admob_helper.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "scaffold/screen_traits.h"
#include "screens/games_link_screen.h"
#include "screens/rate_us_popup_screen.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/menu.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/sprite.h"
#include "state/shared_state.h"

namespace {

constexpr PictureRow kBackground("level_Background.png", {384, 512});
// Far outside the design space: never seen, never touched.
constexpr PictureRow kNextButton("Next-Button.png", {700000.430603f, 700});
// Placed in plain points, not through the design factors.
constexpr stage::Vec2 kLockPoint{154.3779f, 575.89484f};
constexpr const char* kLockFile = "Level_lock.png";

// Transparent; it only converts touches into the hub layer's own space.
constexpr stage::Color4B kContainerColour{0, 0, 0, 0};
constexpr stage::Size kContainerSize{3072, 1024};
constexpr int kContainerZ = 50;

constexpr const char* kHomeFile = "Home-Button.png";
constexpr stage::Vec2 kHomePosition{60, 950};
constexpr int kHomeZ = 100;
constexpr float kHomePulseSeconds = 0.8f;
constexpr float kHomePulseLow = 0.9f;
constexpr float kHomePulseHigh = 1.0f;

constexpr int kParticleZ = 5000;
constexpr float kParticleDelay = 0.1f;
constexpr float kReplaceDelay = 1.0f;

constexpr int kPopupZ = 100;
constexpr int kGateClosed = 1;
constexpr int kGateOpen = 2;
constexpr stage::Vec2 kParked{2000, 2000};
constexpr std::uint8_t kOpaque = 255;

// A tile's box, the size of the pack's tiles: a tile with no picture the game may draw (a
// studio's refused, and no other of its name) still takes its touches.
constexpr stage::Size kTileBox{280, 280};

constexpr const char* kTileSound = "level_viewtap.mp3";
constexpr const char* kClickSound = "click.mp3";

void play(const char* sound) {
    stage::Stage::instance().audio().play_effect(sound);
}

void replace_with(SceneFactory open) {
    stage::Stage::instance().replace_scene(open);
}

// The table handed over by the app: tiles 1..n.
struct Activities {
    const HubActivity* rows = nullptr;
    std::size_t count = 0;
};
Activities g_activities;

// The number must lie in 1 to count; nothing checks it. The 0 that chosen_activity_ holds before
// the first tap would read in front of the table.
const HubActivity& activity(int number) {
    return g_activities.rows[number - 1];
}

}  // namespace

void level_screen::set_activities(const HubActivity* activities, std::size_t count) {
    // Keeps the pointer and copies no rows, so the table must outlive the hub. It must be set
    // before a hub is built and not be shortened while one is shown, because the loops over tiles_
    // index into it.
    g_activities = {activities, count};
}

level_screen::level_screen() : Screen(traits::kLevelScreen) {}

bool level_screen::build() {
    AdmobHelper::showAdFullScreen();
    background_ = add_picture(*this, kBackground);
    container_ = add_child(
        stage::ColorLayer::create(kContainerColour, kContainerSize.width, kContainerSize.height),
        kContainerZ);
    for (std::size_t i = 0; i < g_activities.count; ++i) {
        stage::Sprite* tile = add_picture(*this, g_activities.rows[i].tile);
        if (tile->content_size() == stage::Size{})
            tile->set_content_size(kTileBox);
        tiles_.push_back(tile);
    }
    add_home_menu();
    next_button_ = add_picture(*this, kNextButton);
    lock_ = add_child(stage::Sprite::create(kLockFile));
    lock_->set_position(kLockPoint);
    lock_->set_scale(factor_x(), factor_y());
    schedule(&level_screen::lockopen);
    // A gate that is already open is applied during the build, without waiting for the first
    // lockopen(). Both the tiles and the lock must exist by now, as show_gated_tiles() changes
    // them.
    if (get_rateus_item == kGateOpen) {
        stage::log("if(get_rateus_item==2)");
        show_gated_tiles();
        lock_->set_visible(false);
    }
    return true;
}

void level_screen::add_home_menu() {
    auto item = stage::MenuItem::create(kHomeFile, kHomeFile,
                                        [this](stage::MenuItem* s) { Home_clicked(s); });
    item->set_scale(mean_scale());
    item->run_action(pulse(kHomePulseSeconds, kHomePulseLow, kHomePulseHigh));
    home_item_ = item.get();
    auto menu = stage::Menu::create(std::move(item));
    menu->set_position(design(kHomePosition.x, kHomePosition.y));
    home_menu_ = add_child(std::move(menu), kHomeZ);
}

// Sets the gate open on each run, so a closed state lasts only until the next one.
void level_screen::lockopen(float) {
    stage::log("4.1");
    stage::log("5");
    get_rateus_item = kGateOpen;
    show_gated_tiles();
}

void level_screen::show_gated_tiles() {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // Tiles outside the gate keep their opacity. The lock is moved out of sight rather than
        // removed, so lock_ stays usable in later calls.
        if (g_activities.rows[i].behind_rate_us)
            tiles_[i]->set_opacity(kOpaque);
    }
    lock_->set_position(kParked);
}

void level_screen::touch_began_at(stage::Vec2 point) {
    touch_point_ = point;
    if (next_button_->bounding_box().contains_point(touch_point_)) {
        play(kTileSound);
        replace_with(&GamesLink_Screen::scene);
    }
    // The touch is already in the hub layer's space, which the container shares.
    touch_point_ = container_->convert_from_parent_space(touch_point_);
    // Every tile hit is taken, in tile order; the look made in the activities is kept for the
    // photo.
    for (int number = 1; number <= static_cast<int>(tiles_.size()); ++number) {
        if (!tile_hit(number, touch_point_))
            continue;
        // gated_tile_tapped() does its own choosing and opening. False means the rate-us popup has
        // come up, so further tiles under the same point are left alone.
        if (activity(number).behind_rate_us) {
            if (!gated_tile_tapped(number))
                return;
            continue;
        }
        choose(number);
        open_activity();
    }
}

bool level_screen::tile_hit(int number, stage::Vec2 point) const {
    return tiles_[number - 1]->bounding_box().contains_point(point);
}

void level_screen::choose(int activity) {
    chosen_activity_ = activity;
    play(kTileSound);
}

void level_screen::open_activity() {
    schedule_once(&level_screen::particle, kParticleDelay);
    const HubActivity& chosen = activity(chosen_activity_);
    // The burst starts at 0.1 s and the scene changes at 1.0 s, which leaves it 0.9 s on screen.
    // The scene function is copied into the callback, so a later change of chosen_activity_ does
    // not alter what this callback opens.
    schedule_once(chosen.replace, kReplaceDelay,
                  [open = chosen.scene](float) { replace_with(open); });
}

// A closed gate (1) shows the popup and gives false; an open one (2) schedules the activity and
// gives true. With another value the tile is chosen and the result is true, but nothing is
// scheduled.
bool level_screen::gated_tile_tapped(int activity) {
    choose(activity);
    if (get_rateus_item == kGateClosed) {
        add_child(Rate_Us_Popup_screen::create(), kPopupZ);
        return false;
    }
    if (get_rateus_item == kGateOpen) {
        show_gated_tiles();
        lock_->set_visible(false);
        lock_->stop_all_actions();
        open_activity();
    }
    return true;
}

// Reads chosen_activity_ and touch_point_ when it runs, 0.1 s after the tap, so a newer tap in
// between moves the burst. Without an emitter there is just no burst; the scene change has its own
// timer.
void level_screen::particle(float) {
    auto emitter = stage::ParticleEmitter::create(activity(chosen_activity_).burst);
    if (!emitter)
        return;
    emitter->set_position(design(touch_point_.x, touch_point_.y));
    emitter->set_scale(factor_x(), factor_y());
    add_child(std::move(emitter), kParticleZ);
}

void level_screen::Home_clicked(stage::MenuItem*) {
    play(kClickSound);
    replace_with(home_scene);
}
