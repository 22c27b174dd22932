#pragma once

namespace stage {

/// A point or a displacement in a 2D space with y pointing up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

/// A width and a height.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

/// An axis-aligned rectangle given by its bottom-left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float min_x() const { return origin.x; }
    constexpr float min_y() const { return origin.y; }
    constexpr float max_x() const { return origin.x + size.width; }
    constexpr float max_y() const { return origin.y + size.height; }
    constexpr Vec2 center() const {
        return {origin.x + size.width / 2, origin.y + size.height / 2};
    }

    /// True when the point lies inside or on an edge.
    constexpr bool contains_point(Vec2 p) const {
        return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
    }

    /// The rectangle grown about its centre to at least the size on each axis; an empty
    /// rectangle stays as it is.
    constexpr Rect at_least(Size least) const {
        if (size.width <= 0 || size.height <= 0)
            return *this;
        const float w = size.width < least.width ? least.width : size.width;
        const float h = size.height < least.height ? least.height : size.height;
        const Vec2 c = center();
        return {c.x - w / 2, c.y - h / 2, w, h};
    }

    /// True when the two rectangles share at least one point, edges included.
    constexpr bool intersects_rect(const Rect& o) const {
        return !(max_x() < o.min_x() || o.max_x() < min_x() || max_y() < o.min_y() ||
                 o.max_y() < min_y());
    }
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(Vec2 t);
    static Affine scaling(float sx, float sy);
    /// Clockwise rotation by the given degrees (y up).
    static Affine rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The transform that applies `inner` first, then this one.
    Affine operator*(const Affine& inner) const;
    /// The smallest axis-aligned rectangle that holds the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// The inverse transform; identity when the transform has no inverse.
    Affine inverse() const;
    /// False when a scale of zero flattens the transform.
    bool invertible() const { return a * d - b * c != 0; }
    /// True when the transform keeps the axes (no rotation or skew).
    bool axis_aligned() const { return b == 0 && c == 0; }
};

}  // namespace stage
