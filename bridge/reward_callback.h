#pragma once

#include <cstddef>

struct UnlockCategory;

/// Hands the reward callback the unlock table it grants from; the app does so at launch.
void set_reward_unlocks(const UnlockCategory* const* table, std::size_t count);

/// The host's report of a rewarded video watched to its end: every category of the handed
/// table whose pending-reward flag is raised gets its unlock key stored true. May run on any
/// thread.
void on_rewarded_video_completed();
