#include "stage/render/image.h"

#include <fcntl.h>
#include <spng.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "stage/assets/picture_decoder.h"
#include "stage/base/log.h"

namespace stage {
namespace {

constexpr int bytes_per_pixel = 4;

size_t offset_of(int width, int x, int y) {
    return (static_cast<size_t>(y) * width + x) * bytes_per_pixel;
}

// Flushes a file or a folder to the disk; false when it cannot be opened or synced.
bool sync_path(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Encodes the image as an 8-bit RGBA PNG into a new file; the reason when it fails.
const char* write_png(const Image& image, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    spng_ctx* encoder = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int status = encoder ? spng_set_png_file(encoder, file) : SPNG_EMEM;
    if (status == 0)
        status = spng_set_ihdr(encoder, &header);
    if (status == 0) {
        status = spng_encode_image(encoder, image.data().data(), image.data().size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE);
    }
    spng_ctx_free(encoder);
    const bool closed = std::fclose(file) == 0;
    if (status != 0)
        return spng_strerror(status);
    return closed ? nullptr : std::strerror(errno);
}

}  // namespace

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
    std::string error = "cannot open the file";
    std::optional<Image> image = in ? decode_picture(bytes.str(), &error) : std::nullopt;
    if (!image)
        log_once(path, "cannot read picture %s: %s", path.c_str(), error.c_str());
    return image;
}

bool save_png(const Image& image, const std::string& path) {
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    const char* failure = image.empty() ? "the image is empty" : write_png(image, temporary);
    if (!failure && (!sync_path(temporary) || std::rename(temporary.c_str(), path.c_str()) != 0))
        failure = std::strerror(errno);
    if (failure) {
        log("cannot save %s: %s", path.c_str(), failure);
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself is only durable once the folder is on disk.
    sync_path(folder_of(path));
    return true;
}

}  // namespace stage
