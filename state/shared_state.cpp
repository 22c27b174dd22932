/*
 * Defines the process-wide game state and gives it its start values. The globals have no
 * initialisers of their own: reset_shared_state sets them, and g_started runs it once during
 * static initialisation. It stands below the globals because those in one file are initialised
 * from top to bottom.
 */
#include "state/shared_state.h"

#include <initializer_list>

#include "state/look.h"

int lence_count, lash_count, shadow_count, lips_count, blush_count;
int dress_count, shoes_count;
int hair_count, earing_count, neckless_count;
int pass_lence_count, pass_shadow_count, pass_lash_count, pass_blush_count, pass_lips_count;
int pass_dress_count, pass_hair_count, pass_neckles_count, pass_earing_count, pass_shoes_count;
int FullScreen_ad;
std::atomic<int> get_free_lens_video, get_free_lash_video, get_free_shadow_video,
    get_free_makeuphair_video, get_free_lips_video, get_free_blush_video,
    get_free_makeupearing_video, get_free_makeupneckless_video;
std::atomic<int> get_free_dress_video, get_free_hair_video, get_free_shoes_video,
    get_free_earing_video, get_free_neckless_video;
int get_rateus_item;
float scale_view;
bool is_music_on;
int LanguageID;
stage::Settings* set_language;
stage::Settings* chack_lock;
stage::Settings* temp;

void reset_shared_state() {
    for (int* counter : {&lence_count, &lash_count, &shadow_count, &lips_count, &blush_count,
                         &dress_count, &shoes_count, &hair_count, &earing_count, &neckless_count}) {
        *counter = 0;
    }
    for (int* pass : {&pass_lence_count, &pass_shadow_count, &pass_lash_count, &pass_blush_count,
                      &pass_lips_count, &pass_dress_count, &pass_hair_count, &pass_neckles_count,
                      &pass_earing_count, &pass_shoes_count}) {
        *pass = kNothingChosen;
    }
    FullScreen_ad = 0;
    // The pending-reward flags are reached through the unlock table, so a flag without a row there
    // would keep its old value. The braclate row has a null flag and has to be skipped.
    for (const UnlockCategory* entry : kUnlockTable) {
        if (entry->flag)
            entry->flag->store(0);
    }
    // The next three start values are not zero, so zero-initialisation alone would not give them.
    get_rateus_item = 1;
    scale_view = 1.0f;
    is_music_on = true;
    LanguageID = 0;
    set_language = chack_lock = temp = nullptr;
}

namespace {

// Start values for the process: the static initialisation of the game state.
[[maybe_unused]] const bool g_started = (reset_shared_state(), true);

}  // namespace
