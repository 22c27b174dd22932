#pragma once

#include <string>

// The look the child builds: one item for each of ten parts of the character, carried from
// makeup to dress-up to the photo for the life of the process. Each part is held in its pass
// value of the shared state.

/// The parts of the look. Makeup's hair, earrings and necklace and dress-up's are the same.
enum class LookPart {
    lens,
    eye_shadow,
    lashes,
    blush,
    lips,
    hair,
    earrings,
    necklace,
    dress,
    shoes
};

/// The value of a part that was never chosen; not an item number.
constexpr int kNothingChosen = 0;

/// The item (1..10) chosen for the part, or kNothingChosen.
int chosen_item(LookPart part);

/// Sets the part to an applied item (1..10); other numbers are ignored.
void apply_to_look(LookPart part, int item);

/// The item every scene shows for the part: the chosen one, or while nothing is chosen the
/// part's start item (eye shadow 5, every other part 1).
int shown_item(LookPart part);

/// The picture a scene shows for the part: `pattern` (printf-style, "Dress %d_Use.png") with
/// the shown item.
std::string look_picture(LookPart part, const char* pattern);

/// The pattern with an item number filled in.
std::string item_picture(const char* pattern, int item);
