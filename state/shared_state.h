#pragma once

#include <atomic>

namespace stage {
class Settings;
}

// Everything that outlives a screen: the process-wide game state. Every start of the process
// begins with the values given in shared_state.cpp.

// Number (1..10) of the item last tapped in each category; hair, earrings and necklace are
// shared by the makeup and dress-up activities.
extern int lence_count, lash_count, shadow_count, lips_count, blush_count;
extern int dress_count, shoes_count;
extern int hair_count, earing_count, neckless_count;

// The look the child built: the item (1..10) applied last in each part, or kNothingChosen
// (see state/look.h, which reads and writes them).
extern int pass_lence_count, pass_shadow_count, pass_lash_count, pass_blush_count, pass_lips_count;
extern int pass_dress_count, pass_hair_count, pass_neckles_count, pass_earing_count,
    pass_shoes_count;

// Interstitial counter shared by the makeup and dress-up item taps.
extern int FullScreen_ad;

// Pending-reward flags: 1 once a locked item of the category was tapped; never cleared. The
// host's reward callback reads them on its own thread, hence atomic.
extern std::atomic<int> get_free_lens_video, get_free_lash_video, get_free_shadow_video,
    get_free_makeuphair_video, get_free_lips_video, get_free_blush_video,
    get_free_makeupearing_video, get_free_makeupneckless_video;
extern std::atomic<int> get_free_dress_video, get_free_hair_video, get_free_shoes_video,
    get_free_earing_video, get_free_neckless_video;

// Dress-up gate of the hub: 1 closed behind the rate-us popup, 2 open.
extern int get_rateus_item;
// Vertical squeeze that leaves room for the host's banner; 1.0 = none known.
extern float scale_view;
// Sound switch of the settings panels; kept in memory only.
extern bool is_music_on;
// Index (0..10) of the language last chosen in the language popup.
extern int LanguageID;
// Three handles of the one settings store, filled at start-up.
extern stage::Settings* set_language;
extern stage::Settings* chack_lock;
extern stage::Settings* temp;

/// Puts every global back to its start value, as a new process would find them.
void reset_shared_state();

// Stored keys.
namespace keys {
constexpr const char* kFirstRun = "temp";
constexpr const char* kLanguage = "set_language";
constexpr const char* kRated = "chack_lock_level";
}  // namespace keys

/// A stored unlock key and the pending-reward flag of its category; a key with no category
/// ("braclate") has no flag.
struct UnlockCategory {
    std::atomic<int>* flag;
    const char* key;
};

// The entries of the unlock table, one for each stored unlock key; the category rows of the
// activities point at theirs.
namespace unlocks {
inline constexpr UnlockCategory lens{&get_free_lens_video, "makeuplens"};
inline constexpr UnlockCategory lash{&get_free_lash_video, "makeuplash"};
inline constexpr UnlockCategory shadow{&get_free_shadow_video, "makeupshadow"};
inline constexpr UnlockCategory makeup_hair{&get_free_makeuphair_video, "makeuphair"};
inline constexpr UnlockCategory lips{&get_free_lips_video, "makeuplips"};
inline constexpr UnlockCategory blush{&get_free_blush_video, "makeupblush"};
inline constexpr UnlockCategory makeup_earing{&get_free_makeupearing_video, "makeupearing"};
inline constexpr UnlockCategory makeup_neckless{&get_free_makeupneckless_video, "makeupneckless"};
inline constexpr UnlockCategory dress{&get_free_dress_video, "dress"};
inline constexpr UnlockCategory hair{&get_free_hair_video, "hair"};
/// Only seeded: no scene has a bracelet category.
inline constexpr UnlockCategory braclate{nullptr, "braclate"};
inline constexpr UnlockCategory earing{&get_free_earing_video, "earing"};
inline constexpr UnlockCategory neckless{&get_free_neckless_video, "neckless"};
inline constexpr UnlockCategory shoes{&get_free_shoes_video, "shoes"};
}  // namespace unlocks

/// The one unlock table: every stored unlock key in the order the first run seeds them, which
/// is also the order the reward callback treats the thirteen categories.
inline constexpr const UnlockCategory* kUnlockTable[] = {
    &unlocks::lens,     &unlocks::lash,  &unlocks::shadow,        &unlocks::makeup_hair,
    &unlocks::lips,     &unlocks::blush, &unlocks::makeup_earing, &unlocks::makeup_neckless,
    &unlocks::dress,    &unlocks::hair,  &unlocks::braclate,      &unlocks::earing,
    &unlocks::neckless, &unlocks::shoes};
