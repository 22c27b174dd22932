#pragma once

#include <functional>
#include <thread>

/// Runs the host's report of a rewarded video on a thread of its own, as a real host may.
class RewardThread {
  public:
    RewardThread() = default;
    /// Waits for a report still running.
    ~RewardThread();
    RewardThread(const RewardThread&) = delete;
    RewardThread& operator=(const RewardThread&) = delete;

    /// Starts the report on a new thread, once the previous one has finished.
    void start(std::function<void()> report);
    /// Returns when the report started last has returned.
    void wait();

  private:
    std::thread thread_;
};
