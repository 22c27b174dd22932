/*
 * Finds a picture's width and height from its leading bytes alone and turns them into a yes or no
 * on decoding it. The file's signature picks one format reader, which takes the size from that
 * format's header and gives nothing when the bytes end too soon. The refusal check builds on that
 * reading and answers with an empty string for a picture within the limits. The asset lookup in
 * turn takes the first stored version that passes the check.
 */
#include "stage/assets/picture_size.h"

#include <cstdint>
#include <cstdlib>

#include "stage/assets/files.h"

namespace stage {
namespace {

// Goes through an unsigned byte because a signed char of 0xFF would widen to 0xFFFFFFFF and spoil
// the shifts. There is no bounds check: callers compare the length first.
std::uint32_t byte_at(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]);
}

std::uint32_t big16(const std::string& b, size_t at) {
    return byte_at(b, at) << 8 | byte_at(b, at + 1);
}

std::uint32_t big32(const std::string& b, size_t at) {
    return big16(b, at) << 16 | big16(b, at + 2);
}

std::uint32_t little16(const std::string& b, size_t at) {
    return byte_at(b, at + 1) << 8 | byte_at(b, at);
}

std::uint32_t little32(const std::string& b, size_t at) {
    return little16(b, at + 2) << 16 | little16(b, at);
}

bool starts_with(const std::string& b, const std::string& prefix) {
    return b.compare(0, prefix.size(), prefix) == 0;
}

std::optional<PictureSize> png_size(const std::string& b) {
    // The first chunk is IHDR: width and height right after its type.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return PictureSize{big32(b, 16), big32(b, 20)};
}

// The frame header (SOFn) holds the size; it follows any number of other segments.
std::optional<PictureSize> jpeg_size(const std::string& b) {
    // Starts after the two-byte start marker. A segment's length counts its own two bytes but not
    // the marker, so one at 2 with length 16 leads to 20.
    size_t at = 2;
    while (at + 9 <= b.size()) {
        if (byte_at(b, at) != 0xFF)
            return std::nullopt;
        const std::uint32_t marker = byte_at(b, at + 1);
        // A marker may be padded with extra 0xFF bytes, so this steps one byte and looks again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // C4, C8 and CC lie within the SOF range but are no frame headers; reading a size from
        // them would give nonsense.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return PictureSize{big16(b, at + 7), big16(b, at + 5)};
        at += 2 + big16(b, at + 2);
    }
    return std::nullopt;
}

std::optional<PictureSize> gif_size(const std::string& b) {
    if (b.size() < 10)
        return std::nullopt;
    return PictureSize{little16(b, 6), little16(b, 8)};
}

std::optional<PictureSize> bmp_size(const std::string& b) {
    if (b.size() < 26)
        return std::nullopt;
    // A negative height means rows stored from the top, so -600 is 600 rows. Widening before llabs
    // keeps even the lowest 32-bit value representable.
    const auto height = static_cast<std::int32_t>(little32(b, 22));
    return PictureSize{static_cast<std::int32_t>(little32(b, 18)), std::llabs(height)};
}

// The first directory's ImageWidth (256) and ImageLength (257) entries.
std::optional<PictureSize> tiff_size(const std::string& b) {
    const bool little = b[0] == 'I';
    auto read16 = [&](size_t at) { return little ? little16(b, at) : big16(b, at); };
    auto read32 = [&](size_t at) { return little ? little32(b, at) : big32(b, at); };
    if (b.size() < 8)
        return std::nullopt;
    const size_t directory = read32(4);
    if (directory + 2 > b.size())
        return std::nullopt;
    // -1 marks an entry not yet seen; values read from the file are unsigned and cannot produce
    // it.
    PictureSize size{-1, -1};
    const size_t entries = read16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * 12;
        if (entry + 12 > b.size())
            return std::nullopt;
        const std::uint32_t tag = read16(entry);
        const std::uint32_t type = read16(entry + 2);
        // Type 3 is a 16-bit value at the front of the four-byte field. Read as 32 bits in a
        // big-endian file, 800 would become 52428800.
        const long long value = type == 3 ? read16(entry + 8) : read32(entry + 8);
        if (tag == 256)
            size.width = value;
        if (tag == 257)
            size.height = value;
    }
    if (size.width < 0 || size.height < 0)
        return std::nullopt;
    return size;
}

}  // namespace

std::optional<PictureSize> picture_size(const std::string& bytes) {
    if (starts_with(bytes, "\x89PNG\r\n\x1a\n"))
        return png_size(bytes);
    if (starts_with(bytes, "\xFF\xD8"))
        return jpeg_size(bytes);
    if (starts_with(bytes, "GIF87a") || starts_with(bytes, "GIF89a"))
        return gif_size(bytes);
    if (starts_with(bytes, "BM"))
        return bmp_size(bytes);
    // The explicit length keeps the zero byte; without it the second prefix would be just "MM".
    if (starts_with(bytes, std::string("II*\0", 4)) || starts_with(bytes, std::string("MM\0*", 4)))
        return tiff_size(bytes);
    return std::nullopt;
}

std::string picture_refusal(const std::string& bytes) {
    const std::optional<PictureSize> size = picture_size(bytes);
    if (!size)
        return "not a picture the game reads";
    // Sides are tested first, so the product stays small. 8192 x 2048 just fits the pixel limit,
    // while 8192 x 8192 is refused for its area.
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        size->width * size->height > kMaxPicturePixels) {
        return "too large to decode (" + std::to_string(size->width) + " x " +
               std::to_string(size->height) + ")";
    }
    return {};
}

Size decodable_size(const std::string& name) {
    for (const std::string& bytes : load_asset_versions(name)) {
        if (picture_refusal(bytes).empty()) {
            // An empty refusal implies a readable size, so the dereference holds.
            const PictureSize size = *picture_size(bytes);
            return {static_cast<float>(size.width), static_cast<float>(size.height)};
        }
    }
    return {};
}

}  // namespace stage
