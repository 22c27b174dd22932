/*
 * Reads colours from hex text and blends them with plain linear steps on each component.
 */
#include "art/generator/colour.h"

#include <cstdlib>
#include <string>

namespace art {
namespace {

double channel(std::string_view hex, size_t at) {
    // Two hex digits become 0 to 1: "80" is 128 / 255, about 0.502.
    return std::strtol(std::string(hex.substr(at, 2)).c_str(), nullptr, 16) / 255.0;
}

}  // namespace

Rgba parse_colour(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) {
        return {};
    }
    if (hex.front() != '#') {
        return {};
    }
    return {channel(hex, 1), channel(hex, 3), channel(hex, 5),
            hex.size() == 9 ? channel(hex, 7) : 1.0};
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, double t) {
    // The target takes c's alpha, so the blend leaves transparency alone; t = -0.25 scales each
    // colour component by 0.75.
    const Rgba target = t > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, t > 0 ? t : -t);
}

Rgba with_alpha(Rgba c, double a) {
    c.a = a;
    return c;
}

}  // namespace art
