#pragma once

#include <initializer_list>

#include "stage/render/image.h"

namespace stage {
class Node;
}

/// The layer drawn as it stands into a 768 x 1024 picture with rows from the top down (so it
/// shows upright as it is), transparent where nothing is drawn; the given nodes are hidden
/// for the capture and shown again. Empty when no picture can be made.
stage::Image capture_layer(const stage::Node& layer, std::initializer_list<stage::Node*> hidden);
