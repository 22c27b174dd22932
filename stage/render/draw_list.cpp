#include "stage/render/draw_list.h"

#include "stage/assets/texture.h"
#include "stage/scene/node.h"

namespace stage {

void DrawList::add_picture(const Texture& texture, const Affine& world, Size size, Color4B tint,
                           BlendMode blend, bool flip_x, bool flip_y) {
    if (tint.a == 0 && blend != BlendMode::none)
        return;
    // A picture broken after its header has a size but no pixels. One still decoding is not
    // waited for here: the backend that draws it decides.
    if (size.width <= 0 || size.height <= 0 || texture.width() == 0 || texture.height() == 0 ||
        texture.known_broken()) {
        return;
    }
    commands_.push_back({&texture, world, size, tint, blend, flip_x, flip_y});
}

void DrawList::add_fill(const Affine& world, Size size, Color4B color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    commands_.push_back({nullptr, world, size, color, BlendMode::normal, false, false});
}

void collect_draw_commands(const Node& root, DrawList& out) {
    root.add_draw_commands(out, Affine::identity());
}

}  // namespace stage
