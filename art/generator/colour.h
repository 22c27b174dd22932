#pragma once

#include <string_view>

namespace art {

/// A colour with components from 0 to 1, alpha not premultiplied.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Reads "#rrggbb" or "#rrggbbaa"; black for anything else.
Rgba parse_colour(std::string_view hex);

/// The colour a fraction t of the way from a to b.
Rgba mix(Rgba a, Rgba b, double t);

/// The colour moved towards white (t > 0) or black (t < 0).
Rgba shade(Rgba c, double t);

/// The same colour with another alpha.
Rgba with_alpha(Rgba c, double a);

}  // namespace art
