#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "stage/base/geometry.h"

// Reading the generated art pack in the art tests.
namespace art_test {

/// The full path of a file of the generated pack.
inline std::string pack_path(const std::string& name) {
    return std::string(MAKEOVER_PACK_DIR) + "/" + name;
}

/// The whole content of a pack file; empty when it is missing.
inline std::string read_pack_file(const std::string& name) {
    std::ifstream in(pack_path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A decoded pack picture as 32-bit RGBA pixels, or null when it does not decode.
struct Picture {
    std::shared_ptr<SDL_Surface> surface;

    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    /// The alpha of pixel (x, y) counted from the top left; 0 outside the picture.
    int alpha(int x, int y) const { return channel(x, y, 3); }
    /// One channel (0 red .. 3 alpha) of pixel (x, y); 0 outside the picture.
    int channel(int x, int y, int c) const {
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
            return 0;
        }
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return row[x * 4 + c];
    }
};

/// Decodes a picture of the pack with SDL_image.
inline Picture load_picture(const std::string& name) {
    SDL_Surface* decoded = IMG_Load(pack_path(name).c_str());
    if (!decoded) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return {std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface)};
}

/// The pixel size of a PNG of the pack, read from its header; 0 x 0 when it is not a PNG.
inline stage::Size png_size(const std::string& name) {
    const std::string bytes = read_pack_file(name);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {};
    }
    auto be32 = [&](size_t at) {
        return static_cast<float>(
            static_cast<Uint8>(bytes[at]) << 24 | static_cast<Uint8>(bytes[at + 1]) << 16 |
            static_cast<Uint8>(bytes[at + 2]) << 8 | static_cast<Uint8>(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

}  // namespace art_test
