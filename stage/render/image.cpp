/*
 * Stores a picture as one block of RGBA bytes and reads, changes, mirrors, loads and premultiplies
 * it. Access by coordinate goes through offset_of, which checks nothing, so pixel and set_pixel
 * test the range first.
 */
#include "stage/render/image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "stage/assets/picture_decoder.h"
#include "stage/base/log.h"

namespace stage {
namespace {

constexpr int bytes_per_pixel = 4;

// The cast makes the arithmetic size_t, so a large picture does not overflow int. With width 10,
// column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92.
size_t offset_of(int width, int x, int y) {
    return (static_cast<size_t>(y) * width + x) * bytes_per_pixel;
}

}  // namespace

// A negative side becomes 0, and the pixels start as transparent black. The size of data_ is
// computed from the members, so they must stay declared before it.
Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      data_(static_cast<size_t>(width_) * height_ * bytes_per_pixel, 0) {}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const std::uint8_t* p = data_.data() + offset_of(width_, x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::set_pixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = data_.data() + offset_of(width_, x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Image Image::flipped_vertically() const {
    Image flipped(width_, height_);
    const size_t row_bytes = static_cast<size_t>(width_) * bytes_per_pixel;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(flipped.data_.data() + offset_of(width_, 0, height_ - 1 - y),
                    data_.data() + offset_of(width_, 0, y), row_bytes);
    }
    return flipped;
}

std::optional<Image> Image::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in)
        bytes << in.rdbuf();
    // This text stands when the file does not open, since decode_picture is then not called.
    std::string error = "cannot open the file";
    std::optional<Image> image = in ? decode_picture(bytes.str(), &error) : std::nullopt;
    if (!image)
        log_once(path, "cannot read picture %s: %s", path.c_str(), error.c_str());
    return image;
}

std::vector<std::uint8_t> Image::premultiplied() const {
    std::vector<std::uint8_t> pixels = data_;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        // Adding 127 rounds to nearest: 100 at alpha 129 gives 13027 / 255 = 51, where plain
        // division would give 50.
        for (size_t k = 0; k < 3; ++k)
            pixels[i + k] = static_cast<std::uint8_t>((pixels[i + k] * alpha + 127) / 255);
    }
    return pixels;
}

}  // namespace stage
