#pragma once

#include "art/generator/painter.h"

namespace art {

/// The item panel thumbnail of item n of a category (category=lens, lashes, shadow, hair,
/// lips, blush, earrings, necklace, dress or shoes): a card showing the item drawn exactly as
/// it is worn, in the same colour and pattern.
void paint_thumbnail(const PaintJob& job);

}  // namespace art
