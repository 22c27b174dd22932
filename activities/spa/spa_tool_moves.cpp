// What a move of the held tool does to the face, one rule per kind of step. Opacities are the
// nodes' 8-bit bytes; every rule stops at its threshold before the byte could wrap.

#include "activities/spa/spa_tool_moves.h"

#include <cstdint>

#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/node.h"

namespace spa {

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

stage::Audio& audio() {
    return stage::Stage::instance().audio();
}

void change_opacity(stage::Node* node, int by) {
    node->set_opacity(static_cast<std::uint8_t>(node->opacity() + by));
}

Slot nth(Slot first, int i) {
    return static_cast<Slot>(first + i);
}

ToolMove done_if(bool finished) {
    ToolMove move;
    move.finished = finished;
    return move;
}

bool all_shrunk(const Nodes& nodes, Slot first, int count) {
    for (int i = 0; i < count; ++i) {
        const stage::Node* n = nodes[nth(first, i)];
        if (n->scale_x() != 0 || n->scale_y() != 0)
            return false;
    }
    return true;
}

// The mask's loop has started already when the tip touched it.
ToolMove fill(const StepRow& row, const Nodes& nodes) {
    if (!touches(nodes, row.tip, row.target))
        return {};
    stage::Node* mask = nodes[row.target];
    if (mask->opacity() != kFull) {
        stage::log("%s", row.touch_log);
        change_opacity(mask, kFillStep);
        if (mask->opacity() > kFillDone) {
            stage::log("opacity increase....");
            mask->set_opacity(kFull);
            audio().stop_all_effects();
        }
    }
    return done_if(mask->opacity() == kFull);
}

ToolMove rinse(const StepRow& row, const Nodes& nodes, float drop_scale) {
    for (int i = 0; i < kDrops; ++i) {
        if (touches(nodes, row.tip, nth(kDrop1, i)))
            nodes[nth(kDrop1, i)]->run_action(stage::scale_to(kDropGrowSeconds, drop_scale));
    }
    stage::Node* mask = nodes[row.target];
    if (touches(nodes, row.tip, row.target) && mask->opacity() != kClear) {
        stage::log("intersects....");
        change_opacity(mask, -kRinseStep);
        if (mask->opacity() < kRinseDone) {
            stage::log("opacity decres....");
            mask->set_opacity(kClear);
            for (int i = 0; i < kDrops; ++i)
                nodes[nth(kDrop1, i)]->set_scale(1.0f);
            nodes[kDirtMask]->set_visible(false);
            audio().stop_all_effects();
        }
    }
    if (mask->opacity() != kClear)
        return {};
    stage::log("water... drop....");
    return done_if(true);
}

void fade(stage::Node* shadow) {
    stage::log("intersects....");
    change_opacity(shadow, -kFadeStep);
    if (shadow->opacity() > kFadeDone)
        return;
    stage::log("opacity increase....");
    shadow->set_opacity(kClear);
    audio().stop_all_effects();
}

ToolMove fade_circles(const StepRow& row, const Nodes& nodes) {
    stage::Node* left = nodes[row.target];
    stage::Node* right = nodes[nth(row.target, 1)];
    // While the tip lies on the left circle's box the right one waits, even once the left
    // one is gone.
    if (touches(nodes, row.tip, row.target)) {
        if (left->opacity() != kClear)
            fade(left);
    } else if (touches(nodes, row.tip, nth(row.target, 1)) && right->opacity() != kClear) {
        fade(right);
    }
    return done_if(left->opacity() == kClear && right->opacity() == kClear);
}

ToolMove pluck(const StepRow& row, const Nodes& nodes) {
    ToolMove move;
    for (int i = 0; i < kHairs; ++i) {
        const Slot hair = nth(row.target, i);
        // A plucked hair keeps a box at its spot: every pass there makes another burst.
        if (!touches(nodes, row.tip, hair))
            continue;
        if (i == 0)
            audio().stop_all_effects();
        nodes[hair]->set_scale(0);
        ++move.bursts;
    }
    move.finished = all_shrunk(nodes, row.target, kHairs);
    return move;
}

ToolMove shrink(const StepRow& row, const Nodes& nodes) {
    for (int i = 0; i < kSpots; ++i) {
        const Slot spot = nth(row.target, i);
        if (touches(nodes, row.tip, spot)) {
            audio().stop_all_effects();
            nodes[spot]->run_action(stage::scale_to(kShrinkSeconds, 0));
            break;
        }
    }
    // Only a move sees the shrink finished, so the step ends on the first move after it.
    return done_if(all_shrunk(nodes, row.target, kSpots));
}

ToolMove splash(const StepRow& row, const Nodes& nodes) {
    stage::Node* mask = nodes[row.target];
    for (int i = 0; i < kDrops; ++i) {
        if (!touches(nodes, row.tip, row.target))
            return {};
        stage::log("water... drop....");
        nodes[nth(kDrop1, i)]->set_scale(1.0f);
        if (mask->opacity() == kClear)
            continue;
        stage::log("intersects....");
        change_opacity(mask, -kSplashStep);
        if (mask->opacity() <= kSplashDone) {
            stage::log("opacity decres....");
            mask->set_opacity(kClear);
            return done_if(true);
        }
    }
    return {};
}

}  // namespace

bool touches(const Nodes& nodes, Slot a, Slot b) {
    return nodes[a]->bounding_box().intersects_rect(nodes[b]->bounding_box());
}

ToolMove move_tool(const StepRow& row, const Nodes& nodes, float drop_scale) {
    switch (row.kind) {
        case Kind::fill:
            return fill(row, nodes);
        case Kind::rinse:
            return rinse(row, nodes, drop_scale);
        case Kind::fade_circles:
            return fade_circles(row, nodes);
        case Kind::pluck:
            return pluck(row, nodes);
        case Kind::shrink:
            return shrink(row, nodes);
        case Kind::splash:
            return splash(row, nodes);
        case Kind::drop_slice:
            return done_if(touches(nodes, row.tool, row.target));
        case Kind::steam: {
            ToolMove move;
            move.steam_due = true;
            return move;
        }
    }
    return {};
}

}  // namespace spa
