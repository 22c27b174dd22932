#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stage/base/color.h"

namespace stage {

/// A picture in memory: 8-bit RGBA with straight alpha, rows from top to bottom.
class Image {
  public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// The pixel at column x, row y (row 0 at the top).
    Color4B pixel(int x, int y) const;
    void set_pixel(int x, int y, Color4B c);
    std::vector<std::uint8_t>& data() { return data_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    /// The same picture upside down.
    Image flipped_vertically() const;
    /// Its pixels with each colour multiplied by its alpha (rounded), as a GPU blends them.
    std::vector<std::uint8_t> premultiplied() const;

    /// Decodes a picture file (PNG and the other formats of decode_picture).
    static std::optional<Image> load(const std::string& path);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> data_;
};

}  // namespace stage
