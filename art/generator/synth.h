#pragma once

#include <string_view>

#include "art/generator/clip.h"

namespace art {

/// The clip of a named recipe: click, tap, pop, fanfare, swish, sparkle, cream (loop),
/// shower (loop), steam (loop) or shutter. Empty for an unknown name.
Clip synthesize(std::string_view recipe);

/// A gentle seaside tune of eight bars at `tempo` beats a minute whose end runs into its
/// start: every note that rings past the end is folded back onto the beginning.
Clip compose_loop(double tempo);

}  // namespace art
