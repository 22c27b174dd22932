#pragma once

#include "art/generator/painter.h"

namespace art {

// Spa face parts are painted in the spa scene (at=, scale=) so they sit on the face.

/// A layer over the face with holes for the eyes and mouth (cover=clay|cream|dirt;
/// colours: main, speckles).
void paint_face_cover(const PaintJob& job);
/// The dark circle under one eye (eye=0 left, 1 right).
void paint_dark_circle(const PaintJob& job);
/// One stray eyebrow hair (bend= -1..1).
void paint_stray_hair(const PaintJob& job);
/// A pimple, or the red mark under one (mark=1).
void paint_pimple(const PaintJob& job);
/// A water drop.
void paint_water_drop(const PaintJob& job);
/// A cucumber slice (count=1 or 2 slices).
void paint_cucumber(const PaintJob& job);
/// A spa tool whose working end is at tip=x,y units from the picture's centre (y up)
/// (tool=applier|shower|roller|tweezer|extractor|swab|spatula|jar|steamer|plate).
void paint_tool(const PaintJob& job);

}  // namespace art
