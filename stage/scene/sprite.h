#pragma once

#include <memory>
#include <string>

#include "stage/base/color.h"
#include "stage/scene/node.h"

namespace stage {

class Texture;

/// A node that draws one picture. Its content size is the picture's size (zero when the
/// picture could not be loaded); its position places its anchor (default the centre).
class Sprite : public Node {
  public:
    /// Makes a sprite of a picture file, looked up in the asset folders through the texture
    /// cache. A missing or broken file gives an empty sprite of zero size (logged once).
    static std::unique_ptr<Sprite> create(const std::string& file);
    /// Makes a sprite of a texture already in memory (a captured image, say).
    static std::unique_ptr<Sprite> create_with_texture(std::shared_ptr<Texture> texture);
    NodeKind kind() const override { return NodeKind::sprite; }

    /// Swaps the picture by file name through the texture cache; the content size follows it.
    void set_texture(const std::string& file);
    void set_texture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The file name the picture came from (empty for a texture made in memory).
    const std::string& file() const { return file_; }

    bool flipped_x() const { return flip_x_; }
    bool flipped_y() const { return flip_y_; }
    void set_flipped_x(bool f) { flip_x_ = f; }
    void set_flipped_y(bool f) { flip_y_ = f; }

    Color3B color() const { return color_; }
    void set_color(Color3B c) { color_ = c; }
    BlendMode blend_mode() const { return blend_; }
    void set_blend_mode(BlendMode b) { blend_ = b; }

  protected:
    Sprite();
    void draw(DrawList& out, const Affine& world) const override;

  private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    bool flip_x_ = false;
    bool flip_y_ = false;
    Color3B color_;
    BlendMode blend_ = BlendMode::normal;
};

}  // namespace stage
