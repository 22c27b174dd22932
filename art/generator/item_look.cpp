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
    {"#9b6bff", "#e4d6ff", Pattern::dots, Motif::pearl},
    {"#2fa8f5", "#d3eeff", Pattern::stripes, Motif::hoop},
    {"#20c997", "#c9f7e8", Pattern::hearts, Motif::heart},
    {"#ffb81c", "#fff0c2", Pattern::stars, Motif::star},
    {"#ff7a3d", "#ffe0cf", Pattern::checks, Motif::square},
    {"#e0407e", "#ffd3e4", Pattern::zigzag, Motif::drop},
    {"#12a5a0", "#c8f2ef", Pattern::flowers, Motif::flower},
    {"#c170e8", "#f3dcff", Pattern::diagonal, Motif::diamond},
    {"#d49a00", "#fff3b8", Pattern::sparkles, Motif::sparkle},
};

}  // namespace

ItemLook item_look(int number) {
    const int index = ((number - 1) % 10 + 10) % 10;
    const LookRow& row = kLooks[index];
    return {parse_colour(row.colour), parse_colour(row.accent), row.pattern, row.motif,
            index % 5};
}

ItemLook item_look(std::string_view category, int number) {
    ItemLook look = item_look(number);
    if (category == "blush") {
        look.colour = mix(look.colour, parse_colour("#ff7fa8"), 0.45);
    }
    return look;
}

}  // namespace art
