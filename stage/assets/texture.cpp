#include "stage/assets/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

#include "stage/assets/files.h"
#include "stage/assets/picture_size.h"
#include "stage/base/log.h"
#include "stage/render/image.h"

namespace stage {
namespace {

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(next_texture_id()) {}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::from_surface(SDL_Surface* surface, const std::string& name) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(rgba, name));
}

std::shared_ptr<Texture> Texture::from_file(const std::string& path, const std::string& name,
                                            std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        problem = "cannot read it";
        return nullptr;
    }
    return decode(bytes.str(), name, problem);
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, const std::string& name,
                                         std::string& problem) {
    problem = picture_refusal(bytes);
    if (!problem.empty())
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    std::shared_ptr<Texture> texture = from_surface(decoded, name);
    SDL_FreeSurface(decoded);
    if (!texture)
        problem = IMG_GetError();
    return texture;
}

std::shared_ptr<Texture> Texture::from_image(const Image& image, const std::string& name) {
    if (image.empty())
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    const size_t row_bytes = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    image.data().data() + y * row_bytes, row_bytes);
    }
    return std::shared_ptr<Texture>(new Texture(surface, name));
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    const auto known = textures_.find(file);
    if (known != textures_.end())
        return known->second;
    std::shared_ptr<Texture> texture;
    if (const std::optional<std::string> path = find_asset(file)) {
        std::string problem;
        texture = Texture::from_file(*path, file, problem);
        if (!texture)
            log_once(file, "broken picture: %s (%s)", file.c_str(), problem.c_str());
    } else {
        log_once(file, "missing picture: %s", file.c_str());
    }
    // Failures are kept too, so that each one is reported and tried only once.
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace stage
