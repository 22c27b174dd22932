/*
 * Turns a LookPart into its stored pass value, then into an item number and a picture name. Reads
 * go through chosen_item, which maps a value outside 1..10 to kNothingChosen, and apply_to_look
 * refuses to write such a number, so shown_item gives 1..10.
 */
#include "state/look.h"

#include <cstdio>

#include "state/shared_state.h"

namespace {

constexpr int kFirstItem = 1;
constexpr int kLastItem = 10;
// The makeup scene starts on this eye shadow; every scene shows it until one is chosen.
constexpr int kShadowStartItem = 5;

// By LookPart.
int* const kPassValues[] = {&pass_lence_count,  &pass_shadow_count,  &pass_lash_count,
                            &pass_blush_count,  &pass_lips_count,    &pass_hair_count,
                            &pass_earing_count, &pass_neckles_count, &pass_dress_count,
                            &pass_shoes_count};

// The enum value is the index, so kPassValues must keep the order of LookPart: hair is 5 and finds
// pass_hair_count.
int& pass_value(LookPart part) {
    return *kPassValues[static_cast<int>(part)];
}

bool is_item(int n) {
    return n >= kFirstItem && n <= kLastItem;
}

}  // namespace

int chosen_item(LookPart part) {
    const int n = pass_value(part);
    return is_item(n) ? n : kNothingChosen;
}

void apply_to_look(LookPart part, int item) {
    if (is_item(item))
        pass_value(part) = item;
}

int shown_item(LookPart part) {
    const int n = chosen_item(part);
    if (n != kNothingChosen)
        return n;
    return part == LookPart::eye_shadow ? kShadowStartItem : kFirstItem;
}

std::string look_picture(LookPart part, const char* pattern) {
    return item_picture(pattern, shown_item(part));
}

std::string item_picture(const char* pattern, int item) {
    // A name longer than 95 characters is cut there and still terminated.
    char name[96];
    std::snprintf(name, sizeof name, pattern, item);
    return name;
}
