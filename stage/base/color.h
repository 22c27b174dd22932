#pragma once

#include <cstdint>

namespace stage {

/// An 8-bit colour without alpha.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
};

/// An 8-bit colour with straight (not premultiplied) alpha.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// A colour with components from 0 to 1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

/// How a picture is mixed with what lies beneath it.
enum class BlendMode {
    normal,    ///< source over, by the source's alpha
    additive,  ///< source added, weighted by its alpha
    none,      ///< source replaces the destination
};

}  // namespace stage
