#pragma once

// Rules every item tap of the makeup and dress-up activities follows.

/// Counts an item tap towards the shared interstitial: the tap that finds the counter at 15
/// resets it and asks the host for an interstitial; every tap then adds one.
void count_item_tap();

/// True when item n (1..10) of a category is locked: n is 6 or more and the category's stored
/// unlock key does not read true.
bool item_locked(int n, const char* unlock_key);
