/*
 * Takes pictures from the main thread to PNG files and brings the results back. A reading waits in
 * readings_ until poll() or wait_all() has read it whole, then goes through save_async() to
 * queue_, where the worker takes it. The outcome lands in done_, which report() empties on the
 * caller's thread. mutex_ guards queue_, done_, busy_ and stopping_; readings_ and polls_ are used
 * without it, so they must stay on one thread.
 */
#include "stage/render/image_saver.h"

#include <algorithm>

#include "stage/base/log.h"
#include "stage/base/threads.h"
#include "stage/render/png_writer.h"

namespace stage {

ImageSaver::ImageSaver() {
    if (kThreads)
        worker_ = std::thread(&ImageSaver::work, this);
}

ImageSaver::~ImageSaver() {
    if (!worker_.joinable())
        return;
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // falling asleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

// A save still waiting for the same file is given the newer image instead: the newest ends on
// disk, and no older one is written after it.
void ImageSaver::save_async(Image image, std::string path) {
    // Without a worker the file is written here, but the result still waits in done_ for the next
    // report.
    if (!worker_.joinable()) {
        const bool ok = save_png(image, path);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.emplace_back(std::move(path), ok);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                          [&path](const auto& job) { return job.second == path; });
        if (waiting != queue_.end()) {
            waiting->first = std::move(image);
        } else {
            queue_.emplace_back(std::move(image), std::move(path));
        }
    }
    wake_.notify_one();
}

void ImageSaver::save_when_read(std::unique_ptr<PixelReading> pixels, std::string path) {
    // Asked for when polls_ is 10, it is first read at poll 12; poll 11 passes it by.
    if (pixels)
        readings_.push_back({std::move(pixels), std::move(path), polls_ + 2});
}

void ImageSaver::poll() {
    ++polls_;
    if (!readings_.empty() && polls_ >= readings_.front().first_poll &&
        readings_.front().pixels->read_more()) {
        Reading read = std::move(readings_.front());
        readings_.pop_front();
        save_read(read);
    }
    report();
}

void ImageSaver::save_read(Reading& read) {
    Image pixels = read.pixels->take();
    if (pixels.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.emplace_back(std::move(read.path), false);
        return;
    }
    save_async(std::move(pixels), std::move(read.path));
}

void ImageSaver::report() {
    std::vector<std::pair<std::string, bool>> finished;
    {
        // Swapped out so that the observer runs unlocked and may itself call save_async() or
        // pending().
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(done_);
    }
    for (const auto& [path, ok] : finished) {
        if (ok) {
            log("saved %s", path.c_str());
        } else {
            log("could not save %s", path.c_str());
        }
        if (observer_)
            observer_(path, ok);
    }
}

void ImageSaver::wait_all() {
    // Readings go first, since each one adds a save that the wait below must cover.
    for (; !readings_.empty(); readings_.pop_front()) {
        while (!readings_.front().pixels->read_more()) {
        }
        save_read(readings_.front());
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the job being written has already left it and counts only
        // in busy_.
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }
    report();
}

int ImageSaver::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(readings_.size() + queue_.size()) + busy_;
}

// Saves until told to stop; what is still queued then is saved first.
void ImageSaver::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            break;
        std::pair<Image, std::string> job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        const bool ok = save_png(job.first, job.second);
        lock.lock();
        done_.emplace_back(std::move(job.second), ok);
        --busy_;
        idle_.notify_all();
    }
}

}  // namespace stage
