// What a move of the held tool does to the face, one rule per kind of step. Opacities are the
// nodes' 8-bit bytes; every rule stops at its threshold before the byte could wrap.

#include <cstdint>

#include "activities/spa/spa_screen_playarea.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"

using namespace spa;

namespace {

constexpr std::uint8_t kClear = 0;
constexpr std::uint8_t kFull = 255;

// Filling a mask: 3 a move; past 239 it is full.
constexpr int kFillStep = 3;
constexpr int kFillDone = 239;
// The first rinse: 3 a move; below 50 it is gone.
constexpr int kRinseStep = 3;
constexpr int kRinseDone = 50;
// Dark circles: 2 a move; at 50 or below they are gone.
constexpr int kFadeStep = 2;
constexpr int kFadeDone = 50;
// The second rinse: 2 a drop, five drops a move; at 20 or below it is gone.
constexpr int kSplashStep = 2;
constexpr int kSplashDone = 20;

constexpr float kDropGrowSeconds = 0.2f;
constexpr float kShrinkSeconds = 1.0f;
constexpr float kSteamSeconds = 6.0f;

stage::Audio& audio() {
    return stage::Stage::instance().audio();
}

void change_opacity(stage::Node* node, int by) {
    node->set_opacity(static_cast<std::uint8_t>(node->opacity() + by));
}

Slot nth(Slot first, int i) {
    return static_cast<Slot>(first + i);
}

}  // namespace

bool spa_screen_playarea::touches(Slot a, Slot b) const {
    return node(a)->bounding_box().intersects_rect(node(b)->bounding_box());
}

bool spa_screen_playarea::all_shrunk(Slot first, int count) const {
    for (int i = 0; i < count; ++i) {
        const stage::Node* n = node(nth(first, i));
        if (n->scale_x() != 0 || n->scale_y() != 0)
            return false;
    }
    return true;
}

void spa_screen_playarea::fill(const StepRow& row) {
    if (!touches(row.tip, row.target))
        return;
    start_loop(row);
    stage::Node* mask = node(row.target);
    if (mask->opacity() != kFull) {
        stage::log("%s", row.touch_log);
        change_opacity(mask, kFillStep);
        if (mask->opacity() > kFillDone) {
            stage::log("opacity increase....");
            mask->set_opacity(kFull);
            audio().stop_all_effects();
        }
    }
    if (mask->opacity() == kFull)
        finish_step(row);
}

void spa_screen_playarea::rinse(const StepRow& row) {
    for (int i = 0; i < kDrops; ++i) {
        if (touches(row.tip, nth(kDrop1, i)))
            node(nth(kDrop1, i))->run_action(stage::scale_to(kDropGrowSeconds, mean_scale()));
    }
    stage::Node* mask = node(row.target);
    if (touches(row.tip, row.target) && mask->opacity() != kClear) {
        stage::log("intersects....");
        change_opacity(mask, -kRinseStep);
        if (mask->opacity() < kRinseDone) {
            stage::log("opacity decres....");
            mask->set_opacity(kClear);
            for (int i = 0; i < kDrops; ++i)
                node(nth(kDrop1, i))->set_scale(1.0f);
            node(kDirtMask)->set_visible(false);
            audio().stop_all_effects();
        }
    }
    if (mask->opacity() == kClear) {
        stage::log("water... drop....");
        finish_step(row);
    }
}

void spa_screen_playarea::fade(Slot circle) {
    stage::Node* shadow = node(circle);
    stage::log("intersects....");
    change_opacity(shadow, -kFadeStep);
    if (shadow->opacity() > kFadeDone)
        return;
    stage::log("opacity increase....");
    shadow->set_opacity(kClear);
    audio().stop_all_effects();
}

void spa_screen_playarea::fade_circles(const StepRow& row) {
    const Slot left = row.target, right = nth(row.target, 1);
    // While the tip lies on the left circle's box the right one waits, even once the left
    // one is gone.
    if (touches(row.tip, left)) {
        if (node(left)->opacity() != kClear)
            fade(left);
    } else if (touches(row.tip, right) && node(right)->opacity() != kClear) {
        fade(right);
    }
    if (node(left)->opacity() == kClear && node(right)->opacity() == kClear)
        finish_step(row);
}

void spa_screen_playarea::pluck(const StepRow& row) {
    for (int i = 0; i < kHairs; ++i) {
        const Slot hair = nth(row.target, i);
        // A plucked hair keeps a box at its spot: every pass there makes another burst.
        if (!touches(row.tip, hair))
            continue;
        if (i == 0)
            audio().stop_all_effects();
        node(hair)->set_scale(0);
        add_burst(kHairBurstFile, node(row.tip)->position());
    }
    if (all_shrunk(row.target, kHairs))
        finish_step(row);
}

void spa_screen_playarea::shrink(const StepRow& row) {
    for (int i = 0; i < kSpots; ++i) {
        const Slot spot = nth(row.target, i);
        if (touches(row.tip, spot)) {
            audio().stop_all_effects();
            node(spot)->run_action(stage::scale_to(kShrinkSeconds, 0));
            break;
        }
    }
    // Only a move sees the shrink finished, so the step ends on the first move after it.
    if (all_shrunk(row.target, kSpots))
        finish_step(row);
}

void spa_screen_playarea::splash(const StepRow& row) {
    stage::Node* mask = node(row.target);
    for (int i = 0; i < kDrops; ++i) {
        if (!touches(row.tip, row.target))
            return;
        stage::log("water... drop....");
        node(nth(kDrop1, i))->set_scale(1.0f);
        if (mask->opacity() == kClear)
            continue;
        stage::log("intersects....");
        change_opacity(mask, -kSplashStep);
        if (mask->opacity() <= kSplashDone) {
            stage::log("opacity decres....");
            mask->set_opacity(kClear);
            finish_step(row);
            return;
        }
    }
}

void spa_screen_playarea::drop_slice(const StepRow& row) {
    if (touches(row.tool, row.target))
        finish_step(row);
}

void spa_screen_playarea::steam(const StepRow&) {
    // Every move asks for the timer and a pending one keeps its countdown; the key is made
    // once, so a move that finds the timer pending costs no allocation.
    static const stage::TimerKey key = stage::timer_key(&spa_screen_playarea::tool_7_complitions);
    if (!is_scheduled(key))
        schedule_once(&spa_screen_playarea::tool_7_complitions, kSteamSeconds);
}
