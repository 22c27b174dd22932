#pragma once

#include <cairo.h>

#include "art/generator/colour.h"
#include "art/generator/item_look.h"

namespace art {

/// Makes `c` the source colour.
void set_colour(cairo_t* cr, Rgba c);

/// Adds a rectangle with rounded corners to the path.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);

/// Adds an ellipse to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

/// Adds a star of `points` tips to the path; the first tip points up on the picture.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

/// Adds a heart of width `size` to the path, upright on the picture.
void heart(cairo_t* cr, double cx, double cy, double size);

/// Adds an item's motif of radius r to the path (a hoop winds its hole the other way).
void motif(cairo_t* cr, Motif m, double cx, double cy, double r);

/// Fills the current path with an item's colour and pattern, `unit` apart; keeps the path.
void fill_item(cairo_t* cr, const ItemLook& look, double unit);

/// Fills the current path with a vertical gradient from `top` to `bottom`; keeps the path.
void fill_gradient(cairo_t* cr, Rgba top, Rgba bottom);

/// Strokes the current path with a colour and a width; clears the path.
void stroke(cairo_t* cr, Rgba c, double width);

/// Fills the current path with a colour; keeps the path.
void fill(cairo_t* cr, Rgba c);

/// Adds a soft white highlight in the upper left of a box, as on a glossy sticker.
void gloss(cairo_t* cr, double x, double y, double w, double h);

}  // namespace art
