#pragma once

#include <string>

#include "stage/base/geometry.h"
#include "tests/art/pack_reader.h"

namespace art_test {

/// A pack picture where a screen puts it: its centre or anchor at a design position, drawn at
/// a scale, as a sprite is.
struct Placed {
    std::string file;
    stage::Vec2 at;
    float scale_x = 1, scale_y = 1;
    stage::Vec2 anchor{0.5f, 0.5f};
};

/// The design-space box of a placed picture, from the picture's own size in the pack.
inline stage::Rect box_of(const Placed& p) {
    const stage::Size size = png_size(p.file);
    const float w = size.width * p.scale_x, h = size.height * p.scale_y;
    return {p.at.x - p.anchor.x * w, p.at.y - p.anchor.y * h, w, h};
}

/// A placed picture that can be looked into at design points.
class PlacedPicture {
  public:
    explicit PlacedPicture(const Placed& p) : placed_(p), picture_(load_picture(p.file)) {}

    /// The alpha of the picture at a design point; 0 outside it.
    int alpha_at(stage::Vec2 design) const {
        const float px =
            (design.x - placed_.at.x) / placed_.scale_x + placed_.anchor.x * picture_.width();
        const float py = (1 - placed_.anchor.y) * picture_.height() -
                         (design.y - placed_.at.y) / placed_.scale_y;
        return picture_.alpha(static_cast<int>(px), static_cast<int>(py));
    }
    stage::Rect box() const { return box_of(placed_); }
    bool loaded() const { return picture_.surface != nullptr; }

  private:
    Placed placed_;
    Picture picture_;
};

}  // namespace art_test
