#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/render/image.h"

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
    /// Reports the saves that finished since the last call (main thread).
    void poll();
    /// Waits until every queued save has finished, then reports them.
    void wait_all();
    /// Number of saves queued or running.
    int pending() const;
    void set_observer(Observer observer) { observer_ = std::move(observer); }

  private:
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<Image, std::string>> queue_;
    std::vector<std::pair<std::string, bool>> done_;
    int busy_ = 0;
    bool stopping_ = false;
    Observer observer_;
    std::thread worker_;
};

}  // namespace stage
