/*
 * Counts taps towards the next interstitial and tells which items are locked.
 */
#include "activities/items/item_rules.h"

#include "bridge/admob_helper.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

constexpr int kInterstitialEvery = 15;
constexpr int kFirstLockedItem = 6;

}  // namespace

void count_item_tap() {
    if (FullScreen_ad == kInterstitialEvery) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    // Also runs after a reset, so the tap that asks leaves the counter at 1, not 0.
    ++FullScreen_ad;
}

bool item_locked(int n, const char* unlock_key) {
    return n >= kFirstLockedItem && !stage::Stage::instance().settings().get_bool(unlock_key);
}
