#include "bridge/reward_callback.h"

#include <mutex>

#include "app/shared_state.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"

namespace {

struct HandedTable {
    std::mutex mutex;
    const UnlockCategory* const* entries = nullptr;
    std::size_t count = 0;
};

// Handed on the game's thread, read on the host's.
HandedTable& handed() {
    static HandedTable table;
    return table;
}

}  // namespace

void set_reward_unlocks(const UnlockCategory* const* table, std::size_t count) {
    HandedTable& h = handed();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.entries = table;
    h.count = count;
}

void on_rewarded_video_completed() {
    HandedTable& h = handed();
    std::unique_lock<std::mutex> lock(h.mutex);
    const UnlockCategory* const* entries = h.entries;
    const std::size_t count = h.count;
    lock.unlock();
    stage::Settings& store = stage::Stage::instance().settings();
    for (std::size_t i = 0; i < count; ++i) {
        const UnlockCategory& category = *entries[i];
        if (category.flag && category.flag->load() == 1)
            store.set_bool(category.key, true);
    }
    // One write for all the keys of the reward, on disk before the host hears back.
    store.flush_now();
    stage::log("get_free_item_video callRewardedVideo");
}
