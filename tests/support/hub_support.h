#pragma once

#include <algorithm>
#include <array>

#include "app/scenes.h"
#include "scaffold/design_size.h"
#include "stage/run/stage.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_reader.h"

// Ways into the hub and the points of its tiles, for the hub, popup and panel tests.
namespace hub_support {

/// Replaces the first screen with a new hub after one frame; the hub has not run a frame yet.
inline void start_hub(test_support::GameHarness& h) {
    h.frames(1);
    stage::Stage::instance().replace_scene(hub_scene());
}

/// Shows a new hub and runs its first frame.
inline void enter_hub(test_support::GameHarness& h) {
    start_hub(h);
    h.frames(1);
}

/// A point of tile 1..4 ("Level-N.png") on the screen that lies on no other tile, on the
/// running hub (studio tiles may reach past the screen's edges and over each other).
inline stage::Vec2 tile_point(test_support::GameHarness& h, int tile) {
    std::array<stage::Rect, 4> boxes;
    for (int i = 0; i < 4; ++i) {
        const auto node = scene_reader::only(h, "Level-" + std::to_string(i + 1) + ".png");
        boxes[i] = node ? node->box : stage::Rect();
    }
    const stage::Rect& box = boxes[tile - 1];
    const float left = std::max(box.min_x(), 0.0f), bottom = std::max(box.min_y(), 0.0f);
    const stage::Rect own(left, bottom, std::min(box.max_x(), kDesignSize.width) - left,
                          std::min(box.max_y(), kDesignSize.height) - bottom);
    for (int step = 1; step < 16; ++step) {
        for (int across = 1; across < 16; ++across) {
            const stage::Vec2 p{own.min_x() + own.size.width * across / 16,
                                own.min_y() + own.size.height * step / 16};
            bool elsewhere = false;
            for (int i = 0; i < 4; ++i)
                elsewhere = elsewhere || (i != tile - 1 && boxes[i].contains_point(p));
            if (!elsewhere)
                return p;
        }
    }
    return own.center();
}

/// The tile points of an unsqueezed hub, read once from a hub of its own.
inline const std::array<stage::Vec2, 4>& tile_points() {
    static const std::array<stage::Vec2, 4> points = [] {
        test_support::GameHarness probe;
        enter_hub(probe);
        std::array<stage::Vec2, 4> p;
        for (int i = 0; i < 4; ++i)
            p[i] = tile_point(probe, i + 1);
        return p;
    }();
    return points;
}

}  // namespace hub_support
