#pragma once

#include <string>

#include "art/generator/clip.h"

namespace art {

/// Speaks English words with a bright voice. Call from one thread at a time; the same words
/// always give the same samples.
Clip speak(const std::string& words, int pitch, int speed);

}  // namespace art
