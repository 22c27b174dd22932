#include "stage/assets/texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/assets/files.h"
#include "stage/assets/picture_decoder.h"
#include "stage/assets/picture_size.h"
#include "stage/base/log.h"
#include "stage/base/threads.h"

namespace stage {
namespace {

constexpr unsigned kMostDecoders = 4;

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::shared_future<Image> ready(Image image) {
    std::promise<Image> promise;
    promise.set_value(std::move(image));
    return promise.get_future().share();
}

}  // namespace

// Worker threads that decode pictures in the order they were asked for; without threads the
// jobs run as they are added.
class TextureCache::Decoder {
  public:
    Decoder() {
        const unsigned cores = kThreads ? std::max(1u, std::thread::hardware_concurrency()) : 0;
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
        if (workers_.empty()) {
            job();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    bool wait_until_idle(std::chrono::duration<double> most) {
        std::unique_lock<std::mutex> lock(mutex_);
        return idle_.wait_for(lock, most, [this] { return jobs_.empty() && running_ == 0; });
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
            ++running_;
            lock.unlock();
            job();
            lock.lock();
            if (--running_ == 0 && jobs_.empty())
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

Texture::Texture(Image image, std::string name)
    : name_(std::move(name)),
      width_(image.width()),
      height_(image.height()),
      id_(next_texture_id()) {
    pixels_ = ready(std::move(image));
}

Texture::Texture(int width, int height, std::string name, std::shared_future<Image> pixels)
    : pixels_(std::move(pixels)),
      name_(std::move(name)),
      width_(width),
      height_(height),
      id_(next_texture_id()) {}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, const std::string& name,
                                         std::string& problem) {
    problem = picture_refusal(bytes);
    if (!problem.empty())
        return nullptr;
    std::optional<Image> image = decode_picture(bytes, &problem);
    return image ? from_image(std::move(*image), name) : nullptr;
}

std::shared_ptr<Texture> Texture::from_image(Image image, const std::string& name) {
    if (image.empty())
        return nullptr;
    return std::shared_ptr<Texture>(new Texture(std::move(image), name));
}

TextureCache::TextureCache() : decoder_(std::make_unique<Decoder>()) {}

TextureCache::~TextureCache() = default;

bool TextureCache::wait_for_decodes(double seconds) {
    return decoder_->wait_until_idle(std::chrono::duration<double>(seconds));
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    const auto known = textures_.find(file);
    if (known != textures_.end())
        return known->second;
    std::shared_ptr<Texture> texture;
    const std::optional<std::string> bytes = load_asset(file);
    const std::string refusal = bytes ? picture_refusal(*bytes) : "";
    if (!bytes) {
        log_once(file, "missing picture: %s", file.c_str());
    } else if (!refusal.empty()) {
        log_once(file, "broken picture: %s (%s)", file.c_str(), refusal.c_str());
    } else {
        const PictureSize size = *picture_size(*bytes);
        auto pixels = std::make_shared<std::promise<Image>>();
        texture.reset(new Texture(static_cast<int>(size.width), static_cast<int>(size.height), file,
                                  pixels->get_future().share()));
        decoder_->add([pixels, file, bytes = *bytes, size] {
            std::string problem;
            Image rgba = decode_picture(bytes, &problem).value_or(Image());
            if (!rgba.empty() && (rgba.width() != size.width || rgba.height() != size.height)) {
                problem = "its pixels differ from the size its header declares";
                rgba = Image();
            }
            if (rgba.empty())
                log_once(file, "broken picture: %s (%s)", file.c_str(), problem.c_str());
            pixels->set_value(std::move(rgba));
        });
    }
    // Failures are kept too, so that each one is reported and tried only once.
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace stage
