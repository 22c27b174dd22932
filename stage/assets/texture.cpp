#include "stage/assets/texture.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// Decoded pixels are big and short-lived, made on the workers and freed on the frame's thread.
// glibc gives each worker an arena of its own, which keeps its high-water mark for good: over a
// day of play the process grew without end. In one arena the blocks freed are reused by the
// next pictures and its top goes back to the system.
void share_one_arena() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

std::uint64_t next_texture_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::shared_future<TexturePixels> ready(Image image) {
    std::promise<TexturePixels> promise;
    promise.set_value({std::move(image), {}});
    return promise.get_future().share();
}

}  // namespace

// Worker threads that decode pictures in the order they were asked for; without threads the
// jobs run as they are added.
class TextureCache::Decoder {
  public:
    Decoder() {
        share_one_arena();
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

    void set_premultiplied(bool premultiplied) { premultiplied_ = premultiplied; }
    bool premultiplied() const { return premultiplied_; }

    bool wait_until_idle(std::chrono::duration<double> most) {
        std::unique_lock<std::mutex> lock(mutex_);
        // False when the time runs out first; without workers nothing is ever queued, so it is
        // true at once.
        return idle_.wait_for(lock, most, [this] { return jobs_.empty() && running_ == 0; });
    }

  private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The wait ends with an empty queue only when stopping, so remaining jobs are finished
            // before the worker leaves.
            if (jobs_.empty())
                break;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted before the mutex is let go, so that wait_until_idle can't see an empty queue
            // and no running job while this one is about to start.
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
    bool premultiplied_ = false;  // read and written on the frame's thread only
    std::vector<std::thread> workers_;
};

Texture::Texture(Image image, std::string name)
    : name_(std::move(name)),
      width_(image.width()),
      height_(image.height()),
      id_(next_texture_id()) {
    pixels_ = ready(std::move(image));
}

Texture::Texture(int width, int height, std::string name, Decode decode, bool decode_now)
    : pixels_(decode_now ? decode() : std::shared_future<TexturePixels>()),
      decode_(std::move(decode)),
      released_(!decode_now),
      name_(std::move(name)),
      width_(width),
      height_(height),
      id_(next_texture_id()) {}

// Blocks until the decode is finished. The reference points into the future's shared state, so
// don't keep it across release_pixels.
const TexturePixels& Texture::pixels() const {
    restore_pixels();
    return pixels_.get();
}

// Waits for a running decode. Released pixels count as not broken and aren't decoded again to find
// out.
bool Texture::broken() const {
    return !released_ && pixels_.get().straight.empty();
}

// released_ is tested first because pixels_ is then an empty future, on which wait_for is
// undefined.
bool Texture::decoding() const {
    return !released_ && pixels_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// Refused without a decode function, since the pixels couldn't be made again, and while a decode
// still runs.
bool Texture::release_pixels() const {
    if (!decode_ || decoding())
        return false;
    pixels_ = {};
    released_ = true;
    return true;
}

void Texture::restore_pixels() const {
    if (!released_)
        return;
    released_ = false;
    pixels_ = decode_();
}

// Decodes on the calling thread. The refusal comes first, so a picture beyond the size limits
// isn't decoded at all.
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

std::shared_ptr<Texture> Texture::awaiting(int width, int height, std::function<Image()> read_now) {
    // Nothing is read until it is asked for: it starts as pixels let go.
    return std::shared_ptr<Texture>(new Texture(
        width, height, "", [read_now] { return ready(read_now()); }, false));
}

void Texture::arrive(Image image) {
    pixels_ = ready(std::move(image));
    released_ = false;
    decode_ = nullptr;
}

std::shared_future<TexturePixels> TextureCache::decode_on(Decoder* workers,
                                                          std::weak_ptr<const void> wanted,
                                                          std::string file, std::string bytes,
                                                          int width, int height) {
    auto pixels = std::make_shared<std::promise<TexturePixels>>();
    std::shared_future<TexturePixels> result = pixels->get_future().share();
    const bool for_gpu = workers && workers->premultiplied();
    auto job = [pixels, wanted = std::move(wanted), file = std::move(file),
                bytes = std::move(bytes), width, height, for_gpu] {
        // The texture went (its scene was replaced before the decode began): nobody waits.
        if (wanted.expired()) {
            pixels->set_value({});
            return;
        }
        std::string problem;
        Image rgba = decode_picture(bytes, &problem).value_or(Image());
        if (!rgba.empty() && (rgba.width() != width || rgba.height() != height)) {
            problem = "its pixels differ from the size its header declares";
            rgba = Image();
        }
        if (rgba.empty())
            log_once(file, "broken picture: %s (%s)", file.c_str(), problem.c_str());
        std::vector<std::uint8_t> premultiplied;
        if (for_gpu)
            premultiplied = rgba.premultiplied();
        pixels->set_value({std::move(rgba), std::move(premultiplied)});
    };
    if (workers) {
        workers->add(std::move(job));
    } else {
        job();
    }
    return result;
}

TextureCache::TextureCache() : decoder_(std::make_shared<Decoder>()) {}

TextureCache::~TextureCache() = default;

bool TextureCache::wait_for_decodes(double seconds) {
    return decoder_->wait_until_idle(std::chrono::duration<double>(seconds));
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    const auto known = textures_.find(file);
    if (known != textures_.end()) {
        known->second.asked_frame = frame_;
        return known->second.texture;
    }
    std::shared_ptr<Texture> texture;
    const std::optional<std::string> bytes = load_asset(file);
    const std::string refusal = bytes ? picture_refusal(*bytes) : "";
    if (!bytes) {
        log_once(file, "missing picture: %s", file.c_str());
    } else if (!refusal.empty()) {
        log_once(file, "broken picture: %s (%s)", file.c_str(), refusal.c_str());
    } else {
        const PictureSize size = *picture_size(*bytes);
        const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
        // The first decode has the bytes already; a later one (after the pixels were let go)
        // reads the file again, on the frame's thread as every asset read is. Without the
        // cache's workers (the cache is gone) it decodes at once.
        // `first` lives as long as the texture: a job finds it gone when the texture is.
        auto first = std::make_shared<std::optional<std::string>>(*bytes);
        std::weak_ptr<Decoder> workers = decoder_;
        texture.reset(new Texture(width, height, file, [first, workers, file, width, height] {
            std::string encoded =
                first->has_value() ? std::move(**first) : load_asset(file).value_or(std::string());
            first->reset();
            return decode_on(workers.lock().get(), first, file, std::move(encoded), width, height);
        }));
    }
    // Failures are kept too, so that each one is reported and tried only once.
    textures_.emplace(file, Entry{texture, frame_});
    return texture;
}

int TextureCache::evict_unused() {
    return evict(true);
}

// Drops textures still being decoded as well; the job holds its promise itself and can still
// finish.
int TextureCache::evict_all_unused() {
    return evict(false);
}

int TextureCache::evict(bool keep_recent) {
    int gone = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& entry = it->second;
        // A picture still decoding for a scene that has gone goes too: its decode is skipped,
        // or its pixels dropped when it finishes.
        const bool keep = !entry.texture || entry.texture.use_count() > 1 ||
                          (keep_recent && entry.asked_frame + 1 >= frame_);
        if (keep) {
            ++it;
        } else {
            it = textures_.erase(it);
            ++gone;
        }
    }
    return gone;
}

// Failed files are left out, as their entries hold no texture.
int TextureCache::size() const {
    return static_cast<int>(std::count_if(textures_.begin(), textures_.end(),
                                          [](const auto& e) { return e.second.texture; }));
}

void TextureCache::set_premultiplied(bool premultiplied) {
    decoder_->set_premultiplied(premultiplied);
}

// Unlike get, this neither loads the file nor refreshes asked_frame.
bool TextureCache::has(const std::string& file) const {
    const auto known = textures_.find(file);
    return known != textures_.end() && known->second.texture;
}

std::size_t TextureCache::held_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, entry] : textures_) {
        if (entry.texture && entry.texture->holds_pixels())
            bytes += entry.texture->pixel_bytes();
    }
    return bytes;
}

}  // namespace stage
