#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/image.h"

namespace test_render {

/// Every pixel different, alpha included, so that a lost channel or a swapped row shows.
inline stage::Image gradient(int w, int h) {
    stage::Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.set_pixel(
                x, y,
                {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                 static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - 40 * y)});
        }
    }
    return image;
}

inline std::string describe(stage::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

/// True when every channel is within the tolerance.
inline bool near(stage::Color4B a, stage::Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

#define EXPECT_COLOR_NEAR(actual, expected)                         \
    EXPECT_TRUE(test_render::near(actual, expected))                \
        << "got " << test_render::describe(actual) << ", expected " \
        << test_render::describe(expected)

/// The pixel that covers a design point (y up) of an image drawn 1:1.
inline stage::Color4B at(const stage::Image& image, stage::Vec2 design) {
    return image.pixel(static_cast<int>(std::floor(design.x)),
                       image.height() - 1 - static_cast<int>(std::floor(design.y)));
}

/// The design-space rectangle covered by the pixels that pass the test (empty when none do).
inline stage::Rect painted_bounds(const stage::Image& image,
                                  const std::function<bool(stage::Color4B)>& painted) {
    int x0 = image.width(), x1 = -1, row0 = image.height(), row1 = -1;
    for (int row = 0; row < image.height(); ++row) {
        for (int x = 0; x < image.width(); ++x) {
            if (!painted(image.pixel(x, row)))
                continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            row0 = std::min(row0, row), row1 = std::max(row1, row);
        }
    }
    if (x1 < 0)
        return {};
    return {static_cast<float>(x0), static_cast<float>(image.height() - 1 - row1),
            static_cast<float>(x1 - x0 + 1), static_cast<float>(row1 - row0 + 1)};
}

/// The rectangle covered by anything not fully transparent.
inline stage::Rect opaque_bounds(const stage::Image& image) {
    return painted_bounds(image, [](stage::Color4B c) { return c.a != 0; });
}

inline void expect_rect_near(const stage::Rect& actual, const stage::Rect& expected,
                             float tolerance = 1.5f) {
    EXPECT_NEAR(actual.min_x(), expected.min_x(), tolerance);
    EXPECT_NEAR(actual.min_y(), expected.min_y(), tolerance);
    EXPECT_NEAR(actual.max_x(), expected.max_x(), tolerance);
    EXPECT_NEAR(actual.max_y(), expected.max_y(), tolerance);
}

}  // namespace test_render
