#include "art/generator/item_look.h"

namespace art {
namespace {

struct LookRow {
    const char* colour;
    const char* accent;
    Pattern pattern;
    Motif motif;
};

// Items 1..5 are free and plainer; 6..10 are the locked ones with richer patterns.
constexpr LookRow kLooks[] = {
    {"#ff5fa2", "#ffd1e6", Pattern::plain, Motif::circle},
    {"#a855f7", "#ecd9ff", Pattern::dots, Motif::pearl},
    {"#2fa8f5", "#d3eeff", Pattern::stripes, Motif::hoop},
    {"#20c997", "#c9f7e8", Pattern::hearts, Motif::heart},
    {"#ffd43b", "#fff6c8", Pattern::stars, Motif::star},
    {"#ff7a3d", "#ffe0cf", Pattern::checks, Motif::square},
    {"#8d5a3c", "#f3dccb", Pattern::zigzag, Motif::drop},
    {"#3f51d8", "#d6dcff", Pattern::flowers, Motif::flower},
    {"#8ccf2e", "#e9f8d2", Pattern::diagonal, Motif::diamond},
    {"#c48a00", "#fff0b0", Pattern::sparkles, Motif::sparkle},
};

}  // namespace

ItemLook item_look(int number) {
    const int index = ((number - 1) % 10 + 10) % 10;
    const LookRow& row = kLooks[index];
    return {parse_colour(row.colour), parse_colour(row.accent), row.pattern, row.motif, index};
}

ItemLook item_look(std::string_view category, int number) {
    ItemLook look = item_look(number);
    // Blush is rosy, coral or peach whatever the item, so no cheek looks bruised or dirty.
    constexpr const char* kBlush[] = {"#ff7fa8", "#ff8c7a", "#ffa98a", "#ff6f91", "#ffb3a1",
                                      "#ff5f8a", "#ff9a76", "#f7789c", "#ff8f6b", "#ff86b8"};
    // Hair is drawn in hair colours, never in the item's print, so it reads as hair.
    constexpr const char* kHair[] = {"#9a5b34", "#f2c14e", "#c0562b", "#5a3a2a", "#e8a05c",
                                     "#a66bff", "#e35fd2", "#4fb3ff", "#ff8fbf", "#2fc9b0"};
    if (category == "hair") {
        look.colour = parse_colour(kHair[look.style]);
        look.pattern = Pattern::plain;
    }
    if (category == "blush") {
        look.colour = parse_colour(kBlush[look.style]);
        look.accent = mix(look.colour, parse_colour("#ffffff"), 0.6);
    }
    return look;
}

}  // namespace art
