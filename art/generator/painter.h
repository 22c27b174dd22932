#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "art/catalog.h"
#include "art/generator/colour.h"

namespace art {

/// One picture to paint: a cleared canvas and the manifest row it comes from.
struct PaintJob {
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    const ManifestEntry* entry = nullptr;
    int number = 0;  ///< the item number for a "%d" row, 0 otherwise

    /// The row's colour i, or `fallback` ("#rrggbb") when the row gives fewer.
    Rgba colour(size_t i, const char* fallback) const;
    /// The `label` parameter, or this number's entry of the comma-separated `labels`.
    std::string label() const;
    /// This number's entry of a comma-separated parameter; empty when it has none.
    std::string list_entry(const std::string& key) const;
    /// A parameter of the row.
    std::string param(const std::string& key, const std::string& fallback = "") const;
    /// A numeric parameter of the row.
    double value(const std::string& key, double fallback) const;
};

using Painter = void (*)(const PaintJob& job);

/// The painter of a manifest kind, or null when there is none.
Painter find_painter(std::string_view kind);

/// Makes the user space the design space of the scene the picture is placed in, from the
/// row's `at=x,y` (where the picture's centre stands) and `scale` (how it is drawn): y up,
/// one unit per design point.
void enter_scene(const PaintJob& job);

}  // namespace art
