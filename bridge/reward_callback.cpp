#include "bridge/reward_callback.h"

#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

void on_rewarded_video_completed() {
    stage::Settings& store = stage::Stage::instance().settings();
    for (const UnlockCategory* category : kUnlockTable) {
        if (category->flag && category->flag->load() == 1)
            store.set_bool(category->key, true);
    }
    // One write for all the keys of the reward, on disk before the host hears back.
    store.flush_now();
    stage::log("get_free_item_video callRewardedVideo");
}
