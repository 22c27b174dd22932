#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "stage/scene/scene.h"
#include "state/look.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

// Reading and tapping the thumbnails, lock icons and character layers of the makeup and
// dress-up screens.
namespace item_nodes {

using scene_reader::NodeLine;
using test_support::GameHarness;

/// Seconds after which a category's slides and its input lock are over.
constexpr double kSettled = 1.1;

/// The node of item n of a picture pattern ("Lence %d_Penal.png").
inline NodeLine item(GameHarness& game, const char* pattern, int n) {
    return screen_nodes::node_with_file(game, item_picture(pattern, n));
}

/// True when the node stands at the design point (to a hundredth).
inline bool stands_at(const NodeLine& node, stage::Vec2 at) {
    return std::abs(node.position.x - at.x) < 0.01f && std::abs(node.position.y - at.y) < 0.01f;
}

/// The positions of the lock icons that lie on the screen.
inline std::vector<stage::Vec2> visible_locks(GameHarness& game) {
    std::vector<stage::Vec2> found;
    for (const NodeLine& icon : scene_reader::with_file(game, "Level_lock.png")) {
        if (!scene_reader::off_screen(icon.box))
            found.push_back(icon.position);
    }
    return found;
}

/// The files of the thumbnails (their pattern's files 1..10) that lie on the screen.
inline std::vector<std::string> visible_items(GameHarness& game,
                                              const std::vector<const char*>& patterns) {
    std::vector<std::string> found;
    for (const char* pattern : patterns) {
        for (int n = 1; n <= 10; ++n) {
            const auto node = scene_reader::only(game, item_picture(pattern, n));
            if (node && !scene_reader::off_screen(node->box))
                found.push_back(node->file);
        }
    }
    return found;
}

/// The files of five items of a pattern from the first one: a page of the item panel.
inline std::vector<std::string> page_files(const char* pattern, int first) {
    std::vector<std::string> files;
    for (int n = first; n < first + 5; ++n)
        files.push_back(item_picture(pattern, n));
    return files;
}

/// The thumbnail patterns of a table of categories, in its order.
template <class Category, std::size_t N>
std::vector<const char*> thumbnail_patterns(const Category (&categories)[N]) {
    std::vector<const char*> patterns;
    for (const Category& c : categories)
        patterns.push_back(c.thumbnail);
    return patterns;
}

/// Taps a design point.
inline void tap_at(GameHarness& game, stage::Vec2 point) {
    game.tap(point.x, point.y);
}

/// Taps the middle of item n of a pattern.
inline void tap_item(GameHarness& game, const char* pattern, int n) {
    screen_nodes::tap_node(game, item(game, pattern, n));
}

/// Number of particle effects in the running scene.
inline int effects(GameHarness& game) {
    return static_cast<int>(scene_reader::of_kind(game, "particles").size());
}

}  // namespace item_nodes
