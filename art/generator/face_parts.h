#pragma once

#include <cairo.h>

#include "art/generator/item_look.h"
#include "art/generator/rig.h"

namespace art {

/// Which body a rig's character picture shows below the head.
enum class BodyKind { robe, bust, figure };

// Every function draws in the rig's scene space (y up), on whatever transform is current.

/// Adds the outline of the face (forehead to chin) to the path.
void face_outline(cairo_t* cr, const Rig& rig);
/// An arm of the dress-up figure with its hand (side 0 on the left of the picture), drawn
/// `widen` points wider all round, so that a dress can draw it again over its skirt.
void draw_arm(cairo_t* cr, const Figure& figure, int side, double widen);
/// The character without eyes: skin, features and clothes, with the eye openings left clear.
void draw_body(cairo_t* cr, const Rig& rig, BodyKind kind);
/// The whites of both eyes, a little larger than the openings they show through.
void draw_eye_whites(cairo_t* cr, const Rig& rig);
/// Brown irises of both eyes.
void draw_natural_irises(cairo_t* cr, const Rig& rig);
/// Coloured lenses: irises in an item's colour and pattern.
void draw_lenses(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// Eye shadow over both upper lids.
void draw_shadow(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// Lash lines and lashes on both upper lids.
void draw_lashes(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// Lips around the rig's mouth.
void draw_lips(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// Blush on both cheeks.
void draw_blush(cairo_t* cr, const Rig& rig, const ItemLook& look);
/// One eye on its own (white, iris, lids), clipped to its opening; lenses when `look` is set.
void draw_eye_closeup(cairo_t* cr, const Rig& rig, int eye, const ItemLook* look);
/// A plain face (skin, ears, dot eyes, smile) for the hair thumbnails.
void draw_simple_face(cairo_t* cr, const Rig& rig);

}  // namespace art
