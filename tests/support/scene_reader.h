#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "tests/support/game_harness.h"

// Reads what a player sees and hears from the harness: the nodes of the running scene and the
// sounds played at a volume above zero.
namespace scene_reader {

/// One node of the scene dump.
struct NodeLine {
    int depth = 0;
    std::string kind;
    std::string file;
    stage::Vec2 position;
    float scale_x = 0, scale_y = 0, rotation = 0;
    int opacity = 0;
    bool visible = false;
    int z = 0;
    stage::Rect box;  ///< in the scene's space
};

inline NodeLine parse_line(const std::string& line) {
    NodeLine n;
    std::istringstream in(line);
    std::string word;
    in >> word >> n.depth >> n.kind;
    in >> std::ws;
    in.get();  // opening quote of the file, which may hold spaces
    std::getline(in, n.file, '"');
    float bx = 0, by = 0, bw = 0, bh = 0;
    in >> n.position.x >> n.position.y >> n.scale_x >> n.scale_y >> n.rotation >> n.opacity >>
        n.visible >> n.z >> bx >> by >> bw >> bh;
    n.box = stage::Rect(bx, by, bw, bh);
    return n;
}

/// The nodes of the running scene, in drawing order.
inline std::vector<NodeLine> nodes(test_support::GameHarness& h) {
    std::vector<NodeLine> out;
    for (const std::string& line : h.game().dump())
        out.push_back(parse_line(line));
    return out;
}

/// The nodes that show the file.
inline std::vector<NodeLine> with_file(test_support::GameHarness& h, const std::string& file) {
    std::vector<NodeLine> out;
    for (const NodeLine& n : nodes(h)) {
        if (n.file == file)
            out.push_back(n);
    }
    return out;
}

/// The nodes of a kind ("label", "layer", "particles", ...).
inline std::vector<NodeLine> of_kind(test_support::GameHarness& h, const std::string& kind) {
    std::vector<NodeLine> out;
    for (const NodeLine& n : nodes(h)) {
        if (n.kind == kind)
            out.push_back(n);
    }
    return out;
}

/// The one node that shows the file; nothing when there is none or more than one.
inline std::optional<NodeLine> only(test_support::GameHarness& h, const std::string& file) {
    const std::vector<NodeLine> found = with_file(h, file);
    if (found.size() != 1)
        return std::nullopt;
    return found.front();
}

/// True when no part of the box lies on the 768 x 1024 screen.
inline bool off_screen(const stage::Rect& box) {
    return !box.intersects_rect(stage::Rect(0, 0, 768, 1024));
}

/// Number of times the effect was played while the effects volume was above zero.
inline int audible(const test_support::GameHarness& h, const std::string& effect) {
    float volume = 1;
    int n = 0;
    for (const std::string& e : h.events()) {
        const std::string prefix = "volume effects ";
        if (e.compare(0, prefix.size(), prefix) == 0)
            volume = std::stof(e.substr(prefix.size()));
        n += e == "sound " + effect && volume > 0;
    }
    return n;
}

}  // namespace scene_reader
