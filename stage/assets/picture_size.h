#pragma once

#include <optional>
#include <string>

#include "stage/base/geometry.h"

namespace stage {

/// The largest picture the game decodes: a side of at most kMaxPictureSide pixels and at most
/// kMaxPicturePixels in all, room for a picture of the whole design space at four times its
/// size (3072 x 4096).
constexpr int kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096;

/// The width and height an encoded picture declares in its header.
struct PictureSize {
    long long width = 0;
    long long height = 0;
};

/// Reads the size from the header of a PNG, JPEG, GIF, BMP or TIFF picture, before any of it
/// is decoded; nothing for other bytes.
std::optional<PictureSize> picture_size(const std::string& bytes);

/// Why the picture must not be decoded (a format whose size is unknown, or too large), or
/// empty when it may be.
std::string picture_refusal(const std::string& bytes);

/// The size of the first version of a picture the game may decode (the pack's, where a
/// studio's of that name is refused), in pixels; 0 x 0 when there is none.
Size decodable_size(const std::string& name);

}  // namespace stage
