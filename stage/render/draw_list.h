#pragma once

#include <vector>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class Node;
class Texture;

/// One thing to draw: a picture, or a plain colour when `texture` is null, over the rectangle
/// (0, 0, size) of a space that `world` maps into design space, tinted and faded by `tint`
/// (its alpha is the opacity) and mixed by `blend`.
struct DrawCommand {
    const Texture* texture = nullptr;
    Affine world;
    Size size;
    Color4B tint;
    BlendMode blend = BlendMode::normal;
    bool flip_x = false;
    bool flip_y = false;
};

/// The draw commands of a node tree in drawing order, made by one walk of the tree and drawn
/// by any backend. The textures are those of the tree, which must outlive the drawing; one
/// still decoding may turn out broken (without pixels), which the backend leaves out.
class DrawList {
  public:
    /// A picture; nothing when it would leave no mark.
    void add_picture(const Texture& texture, const Affine& world, Size size, Color4B tint,
                     BlendMode blend, bool flip_x = false, bool flip_y = false);
    /// A rectangle filled with a colour; nothing when it would leave no mark.
    void add_fill(const Affine& world, Size size, Color4B color);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }

  private:
    std::vector<DrawCommand> commands_;
};

/// Walks a tree once in drawing order (invisible subtrees left out) into `out`, the root
/// placed by its own transform.
void collect_draw_commands(const Node& root, DrawList& out);

}  // namespace stage
