#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stage/run/stage.h"
#include "stage/scene/scene.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_reader.h"

// Reaching a screen and reading and tapping its pictures, for the loading, home, language and
// games-link tests.
namespace screen_nodes {

using scene_reader::NodeLine;

/// The nodes at one depth of the running scene, in drawing order.
inline std::vector<NodeLine> at_depth(test_support::GameHarness& game, int depth) {
    std::vector<NodeLine> found;
    for (const NodeLine& node : scene_reader::nodes(game)) {
        if (node.depth == depth)
            found.push_back(node);
    }
    return found;
}

/// The children of the screen layer, in drawing order.
inline std::vector<NodeLine> screen_children(test_support::GameHarness& game) {
    return at_depth(game, 2);
}

/// The one node that shows the picture; an empty node (and a failure) otherwise.
inline NodeLine node_with_file(test_support::GameHarness& game, const std::string& file) {
    const auto node = scene_reader::only(game, file);
    if (!node) {
        ADD_FAILURE() << "not exactly one node shows " << file;
        return {};
    }
    return *node;
}

/// Taps the middle of what a node shows on screen.
inline void tap_node(test_support::GameHarness& game, const NodeLine& node) {
    const stage::Vec2 centre = node.box.center();
    game.tap(centre.x, centre.y);
}

/// Taps the middle of the one node that shows the picture.
inline void tap_picture(test_support::GameHarness& game, const std::string& file) {
    tap_node(game, node_with_file(game, file));
}

/// Shows a new scene at once, after the first frame, and runs the frame that shows it.
inline void show_scene(test_support::GameHarness& game, std::unique_ptr<stage::Scene> scene) {
    if (game.frame() == 0)
        game.frames(1);
    stage::Stage::instance().replace_scene(std::move(scene));
    game.frames(1);
}

}  // namespace screen_nodes
