#include "stage/scene/sprite.h"

#include "stage/assets/picture_size.h"
#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
#include "stage/run/stage.h"

namespace stage {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->set_texture(file);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::create_with_texture(std::shared_ptr<Texture> texture) {
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->set_texture(std::move(texture));
    return sprite;
}

Sprite::Sprite() = default;

void Sprite::set_texture(const std::string& file) {
    set_texture(Stage::instance().textures().get(file));
    file_ = file;
    // A refused picture keeps the size of one the game could draw, so that what is placed by
    // it or touched on it stays where it was.
    if (!texture_)
        set_content_size(decodable_size(file));
}

void Sprite::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    file_ = texture_ ? texture_->name() : std::string();
    set_content_size(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(DrawList& out, const Affine& world) const {
    // A null texture adds nothing to the draw list.
    if (!texture_)
        return;
    out.add_picture(*texture_, world, content_size(), {color_.r, color_.g, color_.b, opacity()},
                    blend_, flip_x_, flip_y_);
}

}  // namespace stage
