#pragma once

#include <memory>
#include <string>

#include "stage/base/color.h"
#include "stage/scene/node.h"

namespace stage {

class Texture;

/// A line of text drawn with a TrueType font file; its content size is the text's size.
class Label : public Node {
  public:
    /// Makes a label; a missing font gives an empty label of zero size (logged once).
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font_file,
                                         float font_size);
    NodeKind kind() const override { return NodeKind::label; }

    const std::string& text() const { return text_; }
    void set_text(const std::string& text);
    const std::string& font_file() const { return font_file_; }
    float font_size() const { return font_size_; }
    Color3B color() const { return color_; }
    void set_color(Color3B c);

  protected:
    Label(std::string text, std::string font_file, float font_size);
    void draw(DrawList& out, const Affine& world) const override;

  private:
    void render_text();

    std::string text_;
    std::string font_file_;
    float font_size_;
    Color3B color_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace stage
