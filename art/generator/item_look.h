#pragma once

#include <string_view>

#include "art/generator/colour.h"

namespace art {

/// The fill pattern that marks an item everywhere it appears.
enum class Pattern {
    plain,
    dots,
    stripes,
    hearts,
    stars,
    checks,
    zigzag,
    flowers,
    diagonal,
    sparkles
};

/// The shape of a pendant, earring or badge of an item.
enum class Motif { circle, pearl, hoop, heart, star, square, drop, flower, diamond, sparkle };

/// How item n of every category looks: its thumbnail and its worn picture share all of it.
struct ItemLook {
    Rgba colour;
    Rgba accent;  ///< the colour of the pattern drawn over `colour`
    Pattern pattern;
    Motif motif;
    int style;  ///< 0..9: which cut, hairstyle or shape the item has, one of its own per item
};

/// The look of item n (1..10); numbers outside wrap around.
ItemLook item_look(int number);

/// The look of item n of a category: as item_look(n), except that hair takes a hair colour
/// and blush a rosy, coral or peach one.
ItemLook item_look(std::string_view category, int number);

}  // namespace art
