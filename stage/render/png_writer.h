#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

class Image;

/// How hard the picture's data is squeezed: 1 is fastest, 12 smallest.
struct PngLevel {
    int value;
};

/// The level the game saves at: fast, and near the size of the usual default for flat art.
constexpr PngLevel kFastPng{2};

/// The image as the bytes of a PNG file: 8-bit RGBA, alpha kept, rows from the top.
std::vector<std::uint8_t> encode_png(const Image& image, PngLevel level = kFastPng);

/// Writes a PNG with its alpha channel at once, replacing the file durably (see
/// replace_file_durably): a failed save leaves the old file as it was. Returns false (and logs)
/// on failure.
bool save_png(const Image& image, const std::string& path, PngLevel level = kFastPng);

}  // namespace stage
