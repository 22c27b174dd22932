/*
 * Turns layout rows into nodes of a layer and works out where small buttons take touches. Every
 * conversion goes through the layer's design factors, so rows stay in 768 x 1024 points whatever
 * the window. The layer owns what is added; callers get plain pointers to it.
 */
#include "scaffold/layout.h"

#include <algorithm>

#include "scaffold/design_layer.h"
#include "stage/actions/actions.h"
#include "stage/scene/menu.h"
#include "stage/scene/sprite.h"

namespace {

void place(const DesignLayer& layer, const PictureRow& row, stage::Node& node) {
    switch (row.fit) {
        case PictureRow::Fit::per_axis:
            node.set_position(layer.design(row.position));
            node.set_scale(layer.factor_x() * row.scale.x, layer.factor_y() * row.scale.y);
            break;
        case PictureRow::Fit::uniform:
            node.set_position(layer.design(row.position));
            // Only scale.x counts here. With factors 0.5 and 1.0 the mean is 0.75, so a row scaled
            // 0.9 is drawn at 0.675 on both axes.
            node.set_scale(layer.mean_scale() * row.scale.x);
            break;
        case PictureRow::Fit::plain:
            node.set_position(row.position);
            node.set_scale(row.scale.x, row.scale.y);
            break;
    }
}

}  // namespace

stage::Sprite* add_picture(DesignLayer& layer, const PictureRow& row, const std::string& file) {
    auto sprite = stage::Sprite::create(file.empty() ? row.file : file);
    sprite->set_anchor_point(row.anchor);
    place(layer, row, *sprite);
    sprite->set_tag(row.tag);
    sprite->set_opacity(row.opacity);
    sprite->set_rotation(row.rotation);
    sprite->set_visible(row.visible);
    // The z-order goes in with the child; among equal z-orders the order of the calls decides what
    // is drawn on top.
    return layer.add_child(std::move(sprite), row.z);
}

stage::Size finger_size(const DesignLayer& layer) {
    return {kFingerSize.width * layer.factor_x(), kFingerSize.height * layer.factor_y()};
}

stage::Rect finger_box(const DesignLayer& layer, const stage::Node& button) {
    const stage::Rect drawn = button.bounding_box();
    const stage::Size window = layer.window_size();
    // A parked button takes no touch: its box does not reach onto the screen from outside.
    if (!drawn.intersects_rect({0, 0, window.width, window.height}))
        return drawn;
    stage::Rect box = drawn.at_least(finger_size(layer));
    // A button drawn at the screen's edge keeps all of its box on the screen.
    if (drawn.min_x() >= 0 && drawn.min_y() >= 0 && drawn.max_x() <= window.width &&
        drawn.max_y() <= window.height) {
        // A 40-point button at x 0 to 40 grows to -12 to 52 and is shifted to 0 to 64. The upper
        // bound cannot fall below zero, as the finger size is a fraction of the window. A button
        // partly over the edge skips this and keeps its box centred.
        box.origin.x = std::clamp(box.origin.x, 0.0f, window.width - box.size.width);
        box.origin.y = std::clamp(box.origin.y, 0.0f, window.height - box.size.height);
    }
    return box;
}

MenuButton add_menu_button(DesignLayer& layer, const ButtonRow& row,
                           stage::MenuItem::Callback callback) {
    auto item = stage::MenuItem::create(row.file, row.file, std::move(callback));
    item->set_scale(layer.factor_x() * row.factor, layer.factor_y() * row.factor);
    item->set_touch_size(finger_size(layer));
    item->set_tag(row.tag);
    MenuButton added;
    // Taken before the move below, which leaves item null.
    added.button = item.get();
    auto menu = stage::Menu::create(std::move(item));
    menu->set_position(layer.design(row.position));
    // The button's own scale already carries the factors, so here they apply twice: a factor of
    // 0.5 draws a button of row factor 1 at 0.25.
    if (row.menu_scaled)
        menu->set_scale(layer.factor_x(), layer.factor_y());
    added.menu = layer.add_child(std::move(menu), row.z);
    return added;
}

std::unique_ptr<stage::Action> swing(float seconds, float first, float second) {
    // The first turn starts from the node's current angle; after that each round runs from second
    // to first and back, taking twice the given seconds.
    return stage::repeat_forever(
        stage::sequence(stage::rotate_to(seconds, first), stage::rotate_to(seconds, second)));
}

std::unique_ptr<stage::Action> pulse(float seconds, float first, float second) {
    return stage::repeat_forever(
        stage::sequence(stage::scale_to(seconds, first), stage::scale_to(seconds, second)));
}
