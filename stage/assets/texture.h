#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/render/image.h"

namespace stage {

/// A texture's pixels: straight alpha, and premultiplied too when they were decoded for a GPU.
struct TexturePixels {
    Image straight;
    std::vector<std::uint8_t> premultiplied;  // empty unless decoded for a GPU
};

/// A picture to be drawn, held as 32-bit RGBA pixels; its size is known before its pixels.
/// A picture of an asset file may let its pixels go while a GPU holds a copy, and decodes
/// them again from the file when they are needed once more.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    /// Decodes an encoded picture in memory. A picture whose header declares more than
    /// kMaxPictureSide or kMaxPicturePixels, or whose size cannot be read before decoding, is
    /// refused: null, with the reason in `problem`.
    static std::shared_ptr<Texture> decode(const std::string& bytes, const std::string& name,
                                           std::string& problem);
    /// Makes a texture of pixels in memory (a captured image, say); null for an empty image.
    static std::shared_ptr<Texture> from_image(Image image, const std::string& name = "");
    /// A texture of a drawn image whose pixels are still being read (from a GPU, which shows
    /// it meanwhile) and arrive later; asked for them before, it gets them from `read_now`.
    static std::shared_ptr<Texture> awaiting(int width, int height,
                                             std::function<Image()> read_now);
    /// The pixels of an awaiting texture have arrived: it holds them from now on.
    void arrive(Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The bytes of its decoded pixels.
    std::size_t pixel_bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    /// The file name the texture was asked by (empty for one made in memory).
    const std::string& name() const { return name_; }
    /// An identity that no other texture of this process shares, for renderer caches.
    std::uint64_t id() const { return id_; }
    /// The pixels (8-bit RGBA, straight alpha, rows from the top) once decoded: this waits for
    /// a decode still running, and decodes again pixels that were let go. Empty for a picture
    /// that turned out broken after its header.
    const Image& image() const { return pixels().straight; }
    /// The pixels with their alpha multiplied in, when the decode made them (for a GPU);
    /// empty otherwise. Like image(), this waits and decodes again pixels let go.
    const std::vector<std::uint8_t>& premultiplied() const { return pixels().premultiplied; }
    /// True when the picture turned out broken after its header (this waits for its decode);
    /// pixels let go do not count as broken.
    bool broken() const;
    /// The same without waiting: false while its decode is still running.
    bool known_broken() const { return !decoding() && broken(); }
    /// True while its pixels are held in memory (or still being decoded).
    bool holds_pixels() const { return !released_; }
    /// True while its decode is still running.
    bool decoding() const;
    /// Lets the pixels go when they can be decoded again from the file (a GPU keeps a copy);
    /// false, keeping them, for a texture made in memory or still decoding.
    bool release_pixels() const;
    /// Starts decoding again pixels that were let go, without waiting for them.
    void restore_pixels() const;

  private:
    friend class TextureCache;
    using Decode = std::function<std::shared_future<TexturePixels>()>;
    Texture(Image image, std::string name);
    // Decodes at once unless told not to (then it starts as pixels let go).
    Texture(int width, int height, std::string name, Decode decode, bool decode_now = true);
    const TexturePixels& pixels() const;

    mutable std::shared_future<TexturePixels> pixels_;
    Decode decode_;  // empty for a texture made in memory
    mutable bool released_ = false;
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
    /// The stage starts a frame.
    void frame_started() { ++frame_; }
    /// At a scene switch: forgets the textures that nothing outside the cache holds, except
    /// those asked for in this frame or the one before (the new scene asked for its pictures
    /// while it was being made); a decode of one that went is skipped or its pixels dropped.
    /// Returns how many went.
    int evict_unused();
    /// Low memory: forgets every texture that nothing outside the cache holds.
    int evict_all_unused();
    /// Textures known (failures apart).
    int size() const;
    /// True when the file's texture is known (asking for it counts as a use; this does not).
    bool has(const std::string& file) const;
    /// Bytes of the pixels its textures hold in memory.
    std::size_t held_bytes() const;
    /// Decodes from now on also make the pixels premultiplied, on the workers, for a GPU.
    void set_premultiplied(bool premultiplied);

  private:
    class Decoder;
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::uint64_t asked_frame = 0;
    };
    int evict(bool keep_recent);
    // Decodes a file's bytes on the workers, or at once without them; broken pixels are empty.
    // Skipped, with empty pixels, when `wanted` is gone by the time a worker takes it up.
    static std::shared_future<TexturePixels> decode_on(Decoder* workers,
                                                       std::weak_ptr<const void> wanted,
                                                       std::string file, std::string bytes,
                                                       int width, int height);

    std::shared_ptr<Decoder> decoder_;
    std::map<std::string, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace stage
