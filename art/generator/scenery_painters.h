#pragma once

#include "art/generator/painter.h"

namespace art {

/// A full-screen background (style=meadow|hearts|hub|spa|vanity|boutique, or styles= one per
/// number from beach|garden|city|party|snow; colours: top, bottom, accent).
void paint_backdrop(const PaintJob& job);
/// A puffy cloud.
void paint_cloud(const PaintJob& job);
/// A tree standing on the bottom edge (colours: leaves, trunk, fruit).
void paint_tree(const PaintJob& job);
/// Frame n of a bird flapping its wings (frames=).
void paint_bird(const PaintJob& job);
/// Frame n of a child walking (who=boy|girl, facing=left|right, frames=; colours: shirt,
/// trousers or skirt, hair).
void paint_walker(const PaintJob& job);
/// Frame n of the loading bar, filled to n / frames.
void paint_loading_bar(const PaintJob& job);

}  // namespace art
