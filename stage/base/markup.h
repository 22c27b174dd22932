#pragma once

#include <string>

namespace stage {

/// Text made safe inside XML or HTML, also in an attribute value: `& < > "` as entities and
/// control characters as numeric character references (which is how Android's preferences
/// writer keeps a CR or a NUL).
std::string markup_escaped(const std::string& text);

}  // namespace stage
