#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/render/image.h"
#include "stage/render/render_backend.h"

namespace stage {

/// Saves images as PNG on a worker thread, so that the frame does not wait for encoding
/// (inline, in save_async, where there are no threads: see kThreads).
/// Saves run one at a time in the order asked; of several saves to one file that are still
/// waiting only the newest is written. Completions are reported on the main thread by poll(),
/// to the log and to an observer.
class ImageSaver {
  public:
    /// Receives the path of every finished save and whether it succeeded.
    using Observer = std::function<void(const std::string& path, bool ok)>;

    ImageSaver();
    ~ImageSaver();

    /// Queues an image to be written to a full path (atomically, see save_png), in place of
    /// one still waiting for that path.
    void save_async(Image image, std::string path);
    /// Saves the pixels of a drawn image once they are read: one band of them at each poll
    /// from the next one on (main thread), so that no frame waits to read them all.
    void save_when_read(std::unique_ptr<PixelReading> pixels, std::string path);
    /// Reads a band of the first image still being read, and reports the saves that finished
    /// since the last call (main thread, once a frame).
    void poll();
    /// Reads what is left of the images being read, waits until every queued save has
    /// finished, then reports them (main thread).
    void wait_all();
    /// Number of saves being read, queued or running.
    int pending() const;
    void set_observer(Observer observer) { observer_ = std::move(observer); }

  private:
    struct Reading {
        std::unique_ptr<PixelReading> pixels;
        std::string path;
        // The poll it is first read at: not the one of the frame that asked for it.
        std::uint64_t first_poll;
    };
    // Saves the pixels a reading has read (a failed reading is reported as a failed save).
    void save_read(Reading& read);
    void report();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<Image, std::string>> queue_;
    std::vector<std::pair<std::string, bool>> done_;
    int busy_ = 0;
    bool stopping_ = false;
    Observer observer_;
    std::deque<Reading> readings_;  // main thread only
    std::uint64_t polls_ = 0;
    std::thread worker_;
};

}  // namespace stage
