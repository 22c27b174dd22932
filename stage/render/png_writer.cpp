#include "stage/render/png_writer.h"

#include <libdeflate.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "stage/base/durable_file.h"
#include "stage/base/log.h"
#include "stage/render/image.h"

namespace stage {
namespace {

constexpr int bytes_per_pixel = 4;
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;

// The two row filters used: the byte left of each byte, or the byte above it, taken away.
enum Filter : std::uint8_t { kSub = 1, kUp = 2 };

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the check sum of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
               size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    const size_t type_at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put_u32(out, libdeflate_crc32(0, out.data() + type_at, size + 4));
}

// Flat art repeats the row above far more often than anything else: such a row is stored
// as zeros, any other as its differences from the pixel on its left.
void filter_row(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out,
                size_t bytes) {
    if (above && std::memcmp(row, above, bytes) == 0) {
        out[0] = kUp;
        std::memset(out + 1, 0, bytes);
        return;
    }
    out[0] = kSub;
    std::memcpy(out + 1, row, bytes_per_pixel);
    for (size_t i = bytes_per_pixel; i < bytes; ++i)
        out[1 + i] = static_cast<std::uint8_t>(row[i] - row[i - bytes_per_pixel]);
}

// The rows, each behind its filter byte, as PNG's image data wants them.
std::vector<std::uint8_t> filtered_rows(const Image& image) {
    const size_t bytes = static_cast<size_t>(image.width()) * bytes_per_pixel;
    std::vector<std::uint8_t> out((bytes + 1) * image.height());
    const std::uint8_t* pixels = image.data().data();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = pixels + y * bytes;
        const std::uint8_t* above = y > 0 ? row - bytes : nullptr;
        filter_row(row, above, out.data() + y * (bytes + 1), bytes);
    }
    return out;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& data, PngLevel level) {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(level.value));
    if (!compressor)
        return {};
    std::vector<std::uint8_t> out(libdeflate_zlib_compress_bound(compressor.get(), data.size()));
    out.resize(libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(),
                                        out.size()));
    return out;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const Image& image, PngLevel level) {
    if (image.empty())
        return {};
    const std::vector<std::uint8_t> data = deflated(filtered_rows(image), level);
    if (data.empty())
        return {};
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(image.width()));
    put_u32(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});

    std::vector<std::uint8_t> png(std::begin(kSignature), std::end(kSignature));
    png.reserve(data.size() + 64);
    put_chunk(png, "IHDR", header.data(), header.size());
    put_chunk(png, "IDAT", data.data(), data.size());
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

bool save_png(const Image& image, const std::string& path, PngLevel level) {
    // Readable by whoever shares the picture, as any file the user makes.
    constexpr int kShared = 0666;
    const std::vector<std::uint8_t> png = encode_png(image, level);
    const char* failure = nullptr;
    if (image.empty()) {
        failure = "the image is empty";
    } else if (png.empty()) {
        failure = "the picture could not be compressed";
    } else if (!replace_file_durably(path, png.data(), png.size(), kShared)) {
        failure = std::strerror(errno);
    }
    if (failure)
        log("cannot save %s: %s", path.c_str(), failure);
    return !failure;
}

}  // namespace stage
