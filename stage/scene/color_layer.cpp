/*
 * Fills a rectangle with one colour, by default as large as the window. The alpha is held as the
 * node's opacity and joined to the colour again in draw(), so changing the opacity fades the fill.
 */
#include "stage/scene/color_layer.h"

#include "stage/render/draw_list.h"
#include "stage/run/stage.h"

namespace stage {

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) {
    const Size window = Stage::instance().window_size();
    return create(color, window.width, window.height);
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    return std::unique_ptr<ColorLayer>(new ColorLayer(color, {width, height}));
}

ColorLayer::ColorLayer(Color4B color, Size size) : color_{color.r, color.g, color.b} {
    set_opacity(color.a);
    // Replaces the window size that the Layer constructor has set.
    set_content_size(size);
}

void ColorLayer::draw(DrawList& out, const Affine& world) const {
    out.add_fill(world, content_size(), {color_.r, color_.g, color_.b, opacity()});
}

}  // namespace stage
