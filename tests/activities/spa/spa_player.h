#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "stage/base/geometry.h"
#include "tests/support/game_harness.h"
#include "tests/support/scene_reader.h"
#include "tests/support/screen_nodes.h"

// A player of the spa: finds the tools in the strip and the parts of the face in the scene,
// and moves a finger over them the way a child does.
namespace spa_player {

using scene_reader::NodeLine;
using stage::Vec2;

constexpr int kSceneDepth = 2;
constexpr int kStripDepth = 3;
constexpr double kLock = 1.0;

/// True when two points of the scene dump agree to its printed precision.
inline bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

/// The nodes of the spa layer (depth 2) or of the strip (depth 3) that show the file, in
/// drawing order.
inline std::vector<NodeLine> shown(test_support::GameHarness& game, const std::string& file,
                                   int depth = kSceneDepth) {
    std::vector<NodeLine> found;
    for (const NodeLine& n : scene_reader::with_file(game, file)) {
        if (n.depth == depth)
            found.push_back(n);
    }
    return found;
}

/// The i-th node of the layer that shows the file; an empty node (and a failure) if none.
inline NodeLine part(test_support::GameHarness& game, const std::string& file, size_t i = 0,
                     int depth = kSceneDepth) {
    const std::vector<NodeLine> found = shown(game, file, depth);
    if (i >= found.size()) {
        ADD_FAILURE() << "no node " << i << " shows " << file;
        return {};
    }
    return found[i];
}

/// What a step's tool is picked up from and where the finger goes so that the tool's tip lies
/// on the face part: the part's centre less the tip offset.
struct Tool {
    const char* icon;
    size_t icon_index;  ///< among the strip icons of that picture
    Vec2 tip;           ///< tip offset from the finger (the tool's centre)
};

// Steps 1 to 11.
inline const Tool kTools[] = {
    {"Applier.png", 0, {0, 0}},
    {"Shower.png", 0, {-60, 60}},
    {"Eye Dark Part Remover.png", 0, {-45, 40}},
    {"Twizzer_use 2.png", 0, {-50, 50}},
    {"Pimple Remover Penal.png", 0, {-120, 30}},
    {"Plate.png", 0, {-50, 20}},
    {"Cream 2.png", 0, {0, 0}},
    {"Shower.png", 1, {-60, 60}},
    {"Cuce 1 Plate.png", 0, {0, 0}},
    {"Cuce 2 Plate.png", 0, {0, 0}},
    {"Stemer.png", 0, {-20, 30}},
};

/// A finger on the spa.
class Player {
  public:
    explicit Player(test_support::GameHarness& game) : game_(game) {}

    /// Opens a new spa scene at once.
    void open() { screen_nodes::show_scene(game_, spa_screen_playarea::scene()); }

    /// A point of the step's icon as it is on screen now, clear of the neighbouring icon.
    Vec2 icon_point(int step) {
        const Tool& tool = kTools[step - 1];
        const stage::Rect box = part(game_, tool.icon, tool.icon_index, kStripDepth).box;
        // The two slices overlap: the left one is held by its left part, the right one by
        // its right part.
        const float across = step == 9 ? 0.25f : step == 10 ? 0.75f : 0.5f;
        return {box.min_x() + box.size.width * across, box.center().y};
    }
    /// Where the finger goes so that the step's tool tip lies on the point.
    static Vec2 finger_for(int step, Vec2 target) { return target - kTools[step - 1].tip; }

    void down(Vec2 p) {
        at_ = p;
        game_.touch(stage::TouchPhase::began, p.x, p.y);
        game_.frames(1);
    }
    void move(Vec2 p) {
        at_ = p;
        game_.touch(stage::TouchPhase::moved, p.x, p.y);
        game_.frames(1);
    }
    void up() {
        game_.touch(stage::TouchPhase::ended, at_.x, at_.y);
        game_.frames(1);
    }
    /// Moves in a straight line to the point, one move a frame.
    void slide(Vec2 to, int moves) {
        const Vec2 from = at_;
        for (int i = 1; i <= moves; ++i)
            move(from + (to - from) * (static_cast<float>(i) / moves));
    }
    /// Moves round a circle about the point, one move a frame.
    void rub(Vec2 centre, float radius, int moves) {
        for (int i = 0; i < moves; ++i) {
            const double a = 2 * M_PI * i / moves;
            move({centre.x + radius * static_cast<float>(std::cos(a)),
                  centre.y + radius * static_cast<float>(std::sin(a))});
        }
    }
    /// Picks the step's tool up from its icon.
    void pick_up(int step) { down(icon_point(step)); }
    /// Picks the tool up, brings it from the icon to the part and rubs round it.
    void treat(int step, Vec2 target, float radius, int moves) {
        pick_up(step);
        slide(finger_for(step, target) + Vec2{radius, 0}, 10);
        rub(finger_for(step, target), radius, moves);
        up();
    }
    /// Picks the tool up and visits each point in turn.
    void visit(int step, const std::vector<Vec2>& targets) {
        pick_up(step);
        for (const Vec2& t : targets)
            slide(finger_for(step, t), 8);
    }

    /// Does the step the way a child would, and waits until the next step can be picked up.
    void play(int step);
    /// Plays the steps from the first (or the given one) up to, not including, the last.
    void play_until(int last, int first = 1) {
        for (int s = first; s < last; ++s)
            play(s);
    }

    Vec2 centre(const std::string& file, size_t i = 0) { return part(game_, file, i).box.center(); }
    /// The centres of the nodes that show the file, in drawing order.
    std::vector<Vec2> centres(const std::string& file) {
        std::vector<Vec2> points;
        for (const NodeLine& n : shown(game_, file))
            points.push_back(n.box.center());
        return points;
    }

  private:
    test_support::GameHarness& game_;
    Vec2 at_;
};

inline void Player::play(int step) {
    switch (step) {
        case 1:
            treat(1, centre("Face Mask.png"), 90, 90);
            break;
        case 2:
            treat(2, centre("Face Mask.png"), 110, 80);
            game_.wait(kLock);  // and the page move
            break;
        case 3:
            treat(3, centre("Left Eye Dark part.png"), 20, 110);
            treat(3, centre("Right Eye Dark Part.png"), 20, 110);
            break;
        case 4: {
            std::vector<Vec2> hairs;
            for (const char* file : {"Hair-1_Right-Wyw-Brow.png", "Hair-2_Left-Eye-Brow.png",
                                     "hair-3_Left-Eye-Brow.png", "Hair-2_Right-Eye-Brow.png",
                                     "Hair-3_Right-Eye-Brow.png"}) {
                for (const Vec2& c : centres(file))
                    hairs.push_back(c);
            }
            visit(4, hairs);
            up();
            break;
        }
        case 5:
        case 6:
            visit(step, centres(step == 5 ? "Pimple.png" : "Pimple-Red-Part.png"));
            // A shrink takes a second; the next move sees it done.
            game_.wait(1.1);
            move(at_ + Vec2{1, 0});
            up();
            break;
        case 7:
            treat(7, centre("Cream 2 Face mask.png"), 90, 90);
            break;
        case 8:
            treat(8, centre("Cream 2 Face mask.png"), 80, 30);
            break;
        case 9:
        case 10: {
            const Vec2 eye = centre(step == 9 ? "LEft Cuce Use.png" : "Right Cuce Use.png");
            pick_up(step);
            slide(eye, 20);
            up();
            game_.wait(step == 9 ? 1.0 : 2.0);
            break;
        }
        case 11:
            pick_up(11);
            slide({400, 600}, 20);
            rub({400, 600}, 60, 30);
            up();
            game_.wait(6);
            break;
    }
    game_.wait(kLock + 1.0 / 60);
}

}  // namespace spa_player
