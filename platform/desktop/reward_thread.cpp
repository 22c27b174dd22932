/*
 * Runs reports one at a time; dropping an unjoined std::thread would end the program.
 */
#include "platform/desktop/reward_thread.h"

RewardThread::~RewardThread() {
    wait();
}

void RewardThread::start(std::function<void()> report) {
    wait();
    thread_ = std::thread(std::move(report));
}

void RewardThread::wait() {
    if (thread_.joinable())
        thread_.join();
}
