#pragma once

#include <cairo.h>

#include <string_view>

#include "art/generator/colour.h"

namespace art {

/// Draws a named glyph (play, video, globe, home, next, back, up, down, gear, grid, star,
/// sound_on, sound_off, share, more, close, camera, picture, facebook, bird, eye, lashes,
/// palette, comb, lipstick, brush, earring, necklace, dress, shoe, hair, spa, heart, game)
/// filling a square of side `size` centred on (cx, cy), in picture coordinates (y down).
/// Returns false for an unknown name.
bool draw_glyph(cairo_t* cr, std::string_view name, double cx, double cy, double size, Rgba colour);

}  // namespace art
