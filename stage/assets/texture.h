#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "stage/base/geometry.h"

struct SDL_Surface;

namespace stage {

class Image;

/// A decoded picture ready to be drawn, held as 32-bit RGBA pixels.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    /// Decodes an image file at a full path; null when it cannot be read or decoded, with the
    /// reason in `problem`.
    static std::shared_ptr<Texture> from_file(const std::string& path, const std::string& name,
                                              std::string& problem);
    /// Decodes an encoded picture in memory. A picture whose header declares more than
    /// kMaxPictureSide or kMaxPicturePixels, or whose size cannot be read before decoding, is
    /// refused: null, with the reason in `problem`.
    static std::shared_ptr<Texture> decode(const std::string& bytes, const std::string& name,
                                           std::string& problem);
    /// Makes a texture of pixels in memory (a captured image, say).
    static std::shared_ptr<Texture> from_image(const Image& image, const std::string& name = "");
    /// Makes a texture of a copy of an SDL surface of any pixel format (the caller keeps it).
    static std::shared_ptr<Texture> from_surface(SDL_Surface* surface, const std::string& name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The file name the texture was asked by (empty for one made in memory).
    const std::string& name() const { return name_; }
    /// An identity that no other texture of this process shares, for renderer caches.
    std::uint64_t id() const { return id_; }
    /// The pixels, in SDL's RGBA32 layout.
    SDL_Surface* surface() const { return surface_; }

  private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_;
    std::string name_;
    int width_;
    int height_;
    std::uint64_t id_;
};

/// Textures by file name: each file is decoded once and shared by every sprite that shows it.
class TextureCache {
  public:
    /// The texture of an asset file name; null when missing or broken (logged once).
    std::shared_ptr<Texture> get(const std::string& file);
    /// Forgets every texture (sprites keep theirs).
    void clear() { textures_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace stage
