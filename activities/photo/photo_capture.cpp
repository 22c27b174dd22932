/*
 * Draws a node tree into an offscreen picture of the design size while chosen nodes are hidden,
 * then hands over the texture and the reading of its pixels.
 */
#include "activities/photo/photo_capture.h"

#include "scaffold/design_layer.h"
#include "stage/assets/texture.h"
#include "stage/render/renderer.h"
#include "stage/scene/node.h"

namespace {

constexpr stage::Color4B kClear{0, 0, 0, 0};

void show(std::initializer_list<stage::Node*> nodes, bool visible) {
    for (stage::Node* node : nodes) {
        if (node)
            node->set_visible(visible);
    }
}

}  // namespace

Photo capture_layer(const stage::Node& layer, std::initializer_list<stage::Node*> hidden) {
    auto target = stage::Renderer::create_offscreen(static_cast<int>(kDesignSize.width),
                                                    static_cast<int>(kDesignSize.height));
    // Leaving here comes before anything is hidden, so a failed target does not touch the scene.
    if (!target)
        return {};
    show(hidden, false);
    target->begin(kClear);
    target->draw_tree(layer);
    target->end();
    show(hidden, true);
    stage::KeptImage kept = target->keep_drawn();
    return {std::move(kept.texture), std::move(kept.pixels)};
}
