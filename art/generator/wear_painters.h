#pragma once

#include "art/generator/painter.h"

namespace art {

// Worn items, each painted in the scene it is placed in (rig=, at=, scale=).

/// Hair of item n.
void paint_hair(const PaintJob& job);
/// A pair of earrings of item n, one on each lobe.
void paint_earrings(const PaintJob& job);
/// A necklace of item n around the neck.
void paint_necklace(const PaintJob& job);
/// A dress of item n on the dress-up figure.
void paint_dress(const PaintJob& job);
/// A pair of shoes of item n on the dress-up figure's feet.
void paint_shoes(const PaintJob& job);
/// The spa towel around the head.
void paint_towel(const PaintJob& job);

}  // namespace art
