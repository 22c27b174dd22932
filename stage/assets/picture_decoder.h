#pragma once

#include <optional>
#include <string>

#include "stage/render/image.h"

namespace stage {

/// Decodes the bytes of a picture file into 8-bit RGBA with straight alpha: PNG of any colour
/// type and depth with libspng, the other formats stb_image reads (JPEG, BMP, GIF, TGA) with
/// it. Nothing when they are no whole, valid picture (`error`, when given, says why). Sizes are
/// not bounded here: the caller checks the header first (picture_size.h).
std::optional<Image> decode_picture(const std::string& bytes, std::string* error = nullptr);

}  // namespace stage
