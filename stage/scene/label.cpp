/*
 * Shows text as a picture: the string, font, size and colour are rendered into a texture, which
 * draw() then places over the content area. A new text or colour renders it again, while opacity
 * is applied only when drawing.
 */
#include "stage/scene/label.h"

#include "stage/assets/font_cache.h"
#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"

namespace stage {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font_file,
                                     float font_size) {
    std::unique_ptr<Label> label(new Label(text, font_file, font_size));
    label->render_text();
    return label;
}

Label::Label(std::string text, std::string font_file, float font_size)
    : text_(std::move(text)), font_file_(std::move(font_file)), font_size_(font_size) {}

void Label::set_text(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    render_text();
}

void Label::set_color(Color3B c) {
    color_ = c;
    render_text();
}

void Label::render_text() {
    texture_ = stage::render_text(text_, font_file_, font_size_, color_);
    // The content size follows every render; without a texture it falls back to an empty Size and
    // draw() adds nothing.
    set_content_size(texture_ ? texture_->size() : Size{});
}

void Label::draw(DrawList& out, const Affine& world) const {
    if (!texture_)
        return;
    // White, because the colour is already in the texture.
    out.add_picture(*texture_, world, content_size(), {255, 255, 255, opacity()},
                    BlendMode::normal);
}

}  // namespace stage
