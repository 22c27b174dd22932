#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "stage/base/geometry.h"
#include "stage/render/image.h"

namespace stage {

/// A picture to be drawn, held as 32-bit RGBA pixels; its size is known before its pixels.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    /// Decodes an encoded picture in memory. A picture whose header declares more than
    /// kMaxPictureSide or kMaxPicturePixels, or whose size cannot be read before decoding, is
    /// refused: null, with the reason in `problem`.
    static std::shared_ptr<Texture> decode(const std::string& bytes, const std::string& name,
                                           std::string& problem);
    /// Makes a texture of pixels in memory (a captured image, say); null for an empty image.
    static std::shared_ptr<Texture> from_image(Image image, const std::string& name = "");
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The file name the texture was asked by (empty for one made in memory).
    const std::string& name() const { return name_; }
    /// An identity that no other texture of this process shares, for renderer caches.
    std::uint64_t id() const { return id_; }
    /// The pixels (8-bit RGBA, straight alpha, rows from the top) once decoded: this waits for
    /// a decode still running. Empty for a picture that turned out broken after its header.
    const Image& image() const { return pixels_.get(); }

  private:
    friend class TextureCache;
    Texture(Image image, std::string name);
    Texture(int width, int height, std::string name, std::shared_future<Image> pixels);

    std::shared_future<Image> pixels_;
    std::string name_;
    int width_;
    int height_;
    std::uint64_t id_;
};

/// Textures by file name: each file is decoded once and shared by every sprite that shows it.
/// A texture's size comes at once from its file's header; its pixels are decoded on worker
/// threads, so that a screen that shows many new pictures does not hold up its frame.
class TextureCache {
  public:
    TextureCache();
    /// Finishes the decodes still running.
    ~TextureCache();

    /// The texture of an asset file name; null when missing, refused or broken (logged once).
    std::shared_ptr<Texture> get(const std::string& file);
    /// Waits at most `seconds` for the decodes asked so far; true when none is left.
    bool wait_for_decodes(double seconds);
    /// Forgets every texture (sprites keep theirs).
    void clear() { textures_.clear(); }

  private:
    class Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace stage
