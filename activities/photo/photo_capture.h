#pragma once

#include <initializer_list>
#include <memory>

#include "stage/render/render_backend.h"

namespace stage {
class Node;
class Texture;
}  // namespace stage

/// A captured picture: a texture of it to show, and its pixels for the file. Drawn with GL, the
/// texture is the capture's own on the GPU, so showing it sends nothing there again, and the
/// pixels are read from there a band a frame.
struct Photo {
    std::shared_ptr<stage::Texture> texture;
    std::unique_ptr<stage::PixelReading> pixels;
};

/// The layer drawn as it stands into a 768 x 1024 picture with rows from the top down (so it
/// shows upright as it is), transparent where nothing is drawn; the given nodes are hidden
/// for the capture and shown again. Empty when no picture can be made.
Photo capture_layer(const stage::Node& layer, std::initializer_list<stage::Node*> hidden);
