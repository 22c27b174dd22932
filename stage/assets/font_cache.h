#pragma once

#include <memory>
#include <string>

#include "stage/base/color.h"

namespace stage {

class Texture;

/// Renders a line of text with a TrueType font file of the asset folders at a pixel size.
/// Returns null when the font cannot be opened (logged once) or the text is empty.
std::shared_ptr<Texture> render_text(const std::string& text, const std::string& font_file,
                                     float size, Color3B color);

/// Closes every font that render_text opened.
void close_fonts();

}  // namespace stage
