#pragma once

#include <cstdint>
#include <vector>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class DrawList;
class Texture;

/// A corner of a quad: design-space position, texture coordinates (0..1, row 0 at the top of
/// the picture) and the tint premultiplied by its alpha.
struct QuadVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

/// Consecutive quads that share a texture (null: plain colour) and a blend mode, so that they
/// go to the GPU in one draw call.
struct QuadRun {
    const Texture* texture;
    BlendMode blend;
    int first_quad;
    int quads;
};

/// Draw commands as quads ready for the GPU: four vertices per quad in the order bottom left,
/// bottom right, top left, top right of the content rectangle.
struct QuadBatch {
    std::vector<QuadVertex> vertices;
    std::vector<QuadRun> runs;

    /// Replaces the batch by the quads of a draw list, in its order, for a target of `pixels`
    /// showing the design space. A picture drawn upright, texel for pixel, is moved onto the
    /// whole pixels the software canvas copies it to, so that it is a copy of its texels there
    /// too, not a mix of neighbours at a fraction of a pixel.
    void build(const DrawList& list, Size design, Size pixels);
};

}  // namespace stage
