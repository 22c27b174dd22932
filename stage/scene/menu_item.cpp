/*
 * Shows one of two cached pictures as a button, runs its callback and tests world points against
 * it. The normal picture alone sets the content size, and drawing and hit testing both use that
 * size, whichever picture is showing.
 */
#include "stage/scene/menu_item.h"

#include "stage/assets/picture_size.h"
#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
#include "stage/run/stage.h"

namespace stage {

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {}

std::unique_ptr<MenuItem> MenuItem::create(const std::string& normal_file,
                                           const std::string& selected_file, Callback callback) {
    // The constructor is protected, so std::make_unique could not reach it.
    std::unique_ptr<MenuItem> item(new MenuItem(std::move(callback)));
    item->set_normal_image(normal_file);
    item->set_selected_image(selected_file);
    return item;
}

void MenuItem::set_normal_image(const std::string& file) {
    normal_file_ = file;
    normal_ = Stage::instance().textures().get(file);
    // A refused picture keeps the size of one the game could draw: the button stays a button.
    set_content_size(normal_ ? normal_->size() : decodable_size(file));
}

void MenuItem::set_selected_image(const std::string& file) {
    selected_file_ = file;
    selected_texture_ = Stage::instance().textures().get(file);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // A copy, so that a callback that replaces this item's callback finishes safely.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::draw(DrawList& out, const Affine& world) const {
    // A selected item without a selected picture falls back to the normal one.
    const Texture* picture =
        (selected_ && selected_texture_) ? selected_texture_.get() : normal_.get();
    if (!picture)
        return;
    out.add_picture(*picture, world, content_size(), {255, 255, 255, opacity()}, BlendMode::normal);
}

bool MenuItem::takes_touch_at(Vec2 world_point) const {
    const Rect picture{0, 0, content_size().width, content_size().height};
    if (picture.contains_point(convert_to_node_space(world_point)))
        return true;
    // Without this return, the axis-aligned box below would also accept points beside a rotated
    // picture.
    if (touch_size_ == Size{})
        return false;
    // For an unrotated, unscaled 40 x 20 picture centred on (100, 100) and a touch size of 80 x
    // 80, the box spans 60 to 140 on both axes, so (65, 100) hits.
    return node_to_world().apply(picture).at_least(touch_size_).contains_point(world_point);
}

}  // namespace stage
