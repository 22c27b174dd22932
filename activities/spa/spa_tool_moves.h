#pragma once

#include <array>

#include "activities/spa/spa_tables.h"

namespace stage {
class Node;
}

namespace spa {

/// The spa scene's nodes, by slot.
using Nodes = std::array<stage::Node*, kNodeCount>;

/// What a move of the held tool leaves for the screen to do, once it has changed the face.
struct ToolMove {
    int bursts = 0;          ///< hair bursts due at the tip, one a plucked hair
    bool finished = false;   ///< the step is done
    bool steam_due = false;  ///< the steamer's timer is due; a pending one keeps its countdown
};

/// Whether the boxes of the nodes in slots `a` and `b` meet.
bool touches(const Nodes& nodes, Slot a, Slot b);

/// One move of the tool of step `row` over the face: changes the face's nodes and says what is
/// left to do. `drop_scale` is the scale a water drop grows to.
ToolMove move_tool(const StepRow& row, const Nodes& nodes, float drop_scale);

}  // namespace spa
