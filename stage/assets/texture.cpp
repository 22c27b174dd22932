#include "stage/assets/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "stage/assets/files.h"
#include "stage/assets/picture_size.h"
#include "stage/base/log.h"
#include "stage/render/image.h"

namespace stage {
namespace {

constexpr unsigned kMostDecoders = 4;

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::shared_future<SDL_Surface*> ready(SDL_Surface* surface) {
    std::promise<SDL_Surface*> promise;
    promise.set_value(surface);
    return promise.get_future().share();
}

// Decodes a picture the header check let through into RGBA pixels; null with the reason.
SDL_Surface* decode_pixels(const std::string& bytes, std::string& problem) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    SDL_Surface* rgba =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba)
        problem = IMG_GetError();
    SDL_FreeSurface(decoded);
    return rgba;
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return std::nullopt;
    return bytes.str();
}

}  // namespace

// Worker threads that decode pictures in the order they were asked for.
class TextureCache::Decoder {
  public:
    Decoder() {
        // SDL_image sets up its decoders on first use; that must not happen on two threads.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < std::min(kMostDecoders, cores); ++i)
            workers_.emplace_back(&Decoder::work, this);
    }
    // What is still asked for is decoded first: every texture gets its pixels.
    ~Decoder() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void add(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

  private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                break;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        // SDL keeps its error text per thread; these threads are not SDL's own.
        SDL_TLSCleanup();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

Texture::Texture(SDL_Surface* surface, std::string name)
    : pixels_(ready(surface)),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      id_(next_texture_id()) {}

Texture::Texture(int width, int height, std::string name, std::shared_future<SDL_Surface*> pixels)
    : pixels_(std::move(pixels)),
      name_(std::move(name)),
      width_(width),
      height_(height),
      id_(next_texture_id()) {}

Texture::~Texture() {
    SDL_FreeSurface(pixels_.get());
}

std::shared_ptr<Texture> Texture::from_surface(SDL_Surface* surface, const std::string& name) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(rgba, name));
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, const std::string& name,
                                         std::string& problem) {
    problem = picture_refusal(bytes);
    if (!problem.empty())
        return nullptr;
    SDL_Surface* rgba = decode_pixels(bytes, problem);
    return rgba ? std::shared_ptr<Texture>(new Texture(rgba, name)) : nullptr;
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

TextureCache::TextureCache() : decoder_(std::make_unique<Decoder>()) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    const auto known = textures_.find(file);
    if (known != textures_.end())
        return known->second;
    std::shared_ptr<Texture> texture;
    const std::optional<std::string> path = find_asset(file);
    const std::optional<std::string> bytes = path ? read_file(*path) : std::nullopt;
    const std::string refusal = bytes ? picture_refusal(*bytes) : "";
    if (!path) {
        log_once(file, "missing picture: %s", file.c_str());
    } else if (!bytes || !refusal.empty()) {
        log_once(file, "broken picture: %s (%s)", file.c_str(),
                 bytes ? refusal.c_str() : "cannot read it");
    } else {
        const PictureSize size = *picture_size(*bytes);
        auto pixels = std::make_shared<std::promise<SDL_Surface*>>();
        texture.reset(new Texture(static_cast<int>(size.width), static_cast<int>(size.height), file,
                                  pixels->get_future().share()));
        decoder_->add([pixels, file, bytes = *bytes, size] {
            std::string problem;
            SDL_Surface* rgba = decode_pixels(bytes, problem);
            if (rgba && (rgba->w != size.width || rgba->h != size.height)) {
                problem = "its pixels differ from the size its header declares";
                SDL_FreeSurface(rgba);
                rgba = nullptr;
            }
            if (!rgba)
                log_once(file, "broken picture: %s (%s)", file.c_str(), problem.c_str());
            pixels->set_value(rgba);
        });
    }
    // Failures are kept too, so that each one is reported and tried only once.
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace stage
