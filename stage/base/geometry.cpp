/*
 * Builds, combines and inverts 2D affine transforms; each call returns a new value, so nothing
 * here keeps state or needs an order of calls.
 */
#include "stage/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace stage {

Affine Affine::translation(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}

Affine Affine::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Affine Affine::rotation(float degrees) {
    // Exact values for the quarter turns keep axis-aligned boxes exact.
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its argument, so -90 has to become 270 here to reach its exact case
    // below.
    if (r < 0)
        r += 360.0f;
    float cs, sn;
    if (r == 0.0f) {
        cs = 1, sn = 0;
    } else if (r == 90.0f) {
        cs = 0, sn = 1;
    } else if (r == 180.0f) {
        cs = -1, sn = 0;
    } else if (r == 270.0f) {
        cs = 0, sn = -1;
    } else {
        const double rad = static_cast<double>(degrees) * M_PI / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {cs, -sn, sn, cs, 0, 0};
}

Affine Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

// All four corners are needed, because a rotation or a negative scale can bring any of them to an
// edge: scaling(-1, 1) turns x 0..10 into -10..0.
Rect Affine::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.min_x(), r.min_y()}), apply(Vec2{r.max_x(), r.min_y()}),
                       apply(Vec2{r.min_x(), r.max_y()}), apply(Vec2{r.max_x(), r.max_y()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0)
        return identity();
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted matrix: for a scale of 2 and tx 6, ia is 0.5
    // and the new tx -3, so 10 goes back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace stage
