#pragma once

#include <cairo.h>

#include <string>

#include "art/generator/colour.h"

namespace art {

/// How a line of text is drawn.
struct TextStyle {
    double size = 24;  ///< pixels per em
    Rgba fill{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0};
    double outline_width = 0;  ///< 0 draws no outline
};

/// The advance width of one line of UTF-8 text at a size.
double text_width(const std::string& text, double size);

/// The largest size up to `max_size` at which the text is at most `max_width` wide.
double fit_size(const std::string& text, double max_size, double max_width);

/// Draws one line of text centred on (cx, cy) in picture coordinates (y down). The font is
/// chosen by script: DejaVu Sans Bold, or WenQuanYi Micro Hei for Chinese, Japanese and Korean;
/// right-to-left scripts are shaped and laid out as such.
void draw_text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

}  // namespace art
