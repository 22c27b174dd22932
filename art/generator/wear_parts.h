#pragma once

#include <cairo.h>

#include "art/generator/item_look.h"
#include "art/generator/rig.h"

namespace art {

// Every function draws in scene space (y up), on whatever transform is current.

/// Hair around the rig's face, leaving the face open below the fringe.
void draw_hair(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// One earring hanging from a lobe; `u` is the size of one design unit.
void draw_earring(cairo_t* cr, const ItemLook& look, Point lobe, double u);
/// A necklace lying around a neck base of the given half width.
void draw_necklace(cairo_t* cr, const ItemLook& look, Point base, double half, double u);
/// A dress on the rig's figure.
void draw_dress(cairo_t* cr, const Figure& figure, const ItemLook& look);
/// The top and the hem of a dress style on a figure, for framing it.
void dress_extent(const Figure& figure, int style, double& top, double& hem, double& half);
/// One shoe on a foot, seen from the side with its toe towards `toward` (-1 left, 1 right on
/// the picture); `u` is the size of one design unit.
void draw_shoe(cairo_t* cr, const ItemLook& look, Point foot, double u, double toward);
/// A bow of two loops and a knot, its middle at `at`, `size` wide each side.
void draw_bow(cairo_t* cr, Point at, double size, Rgba face, Rgba line);
/// A towel wrapped around the head above the brows.
void draw_towel(cairo_t* cr, const Rig& rig);

}  // namespace art
