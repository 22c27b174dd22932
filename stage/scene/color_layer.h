#pragma once

#include <memory>

#include "stage/base/color.h"
#include "stage/scene/layer.h"

namespace stage {

/// A layer filled with one colour; its opacity is the colour's alpha.
class ColorLayer : public Layer {
  public:
    /// Makes a colour layer of the given size (the window's size when omitted).
    static std::unique_ptr<ColorLayer> create(Color4B color);
    static std::unique_ptr<ColorLayer> create(Color4B color, float width, float height);
    NodeKind kind() const override { return NodeKind::colorlayer; }

    Color3B color() const { return color_; }
    void set_color(Color3B c) { color_ = c; }

  protected:
    ColorLayer(Color4B color, Size size);
    void draw(DrawList& out, const Affine& world) const override;

  private:
    Color3B color_;
};

}  // namespace stage
