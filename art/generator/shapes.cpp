/*
 * Builds cairo paths for simple shapes and paints whatever path is current. The shape functions
 * only append, so a caller can gather several shapes and paint them together, while gloss paints
 * at once. The fills keep the path so that a stroke can outline it afterwards, and the stroke then
 * clears it. A caller that stops after a fill must therefore clear the path itself, or the next
 * fill paints the old shape again.
 */
#include "art/generator/shapes.h"

#include <cmath>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Shapes with an up and a down are drawn upright on the picture whichever way the user
// space's y axis points.
void begin_upright(cairo_t* cr, double cx, double cy) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A negative yy means the user space has y pointing up. The flip makes yy positive, so a
    // nested call does not flip again; motif relies on this when it calls heart and star.
    if (m.yy < 0) {
        cairo_scale(cr, 1, -1);
    }
}

// The path lives in device space, so restoring the matrix keeps the path just added.
void end_upright(cairo_t* cr) {
    cairo_restore(cr);
}

// The control points lie close to the centre, which pulls the sides inward between four tips. With
// r = 100 the first one is 8.4 across and 28 up from the centre.
void sparkle(cairo_t* cr, double cx, double cy, double r) {
    const double k = r * 0.28;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

// Five circles centred at 0.52 r with radius 0.46 r reach 0.98 r and overlap their neighbours.
// They wind the same way, so the default winding rule fills them as one shape.
void flower(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r * 0.52, cy + std::sin(a) * r * 0.52, r * 0.46, 0,
                  2 * kPi);
    }
}

// Expects y to point down, which motif arranges before calling: the tip is at cy - r and the half
// circle from 0 to pi forms the round bottom.
void drop(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.5, cx + r * 0.75, cy, cx + r * 0.75, cy + r * 0.3);
    cairo_arc(cr, cx, cy + r * 0.3, r * 0.75, 0, kPi);
    cairo_curve_to(cr, cx - r * 0.75, cy, cx - r * 0.2, cy - r * 0.5, cx, cy - r);
    cairo_close_path(cr);
}

// Only adds to the path; fill_item paints all cells together. Dots, hearts, stars, flowers and
// sparkles move half a cell sideways on odd rows, so they stagger instead of lining up in columns.
void draw_pattern_cell(cairo_t* cr, Pattern p, double x, double y, double u, int row, int col) {
    switch (p) {
        case Pattern::plain:
            break;
        case Pattern::dots:
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + (row % 2) * u / 2, y, u * 0.17, 0, 2 * kPi);
            break;
        case Pattern::stripes:
            cairo_rectangle(cr, x - u / 2, y - u * 0.14, u, u * 0.28);
            break;
        case Pattern::hearts:
            heart(cr, x + (row % 2) * u / 2, y, u * 0.42);
            break;
        case Pattern::stars:
            star(cr, x + (row % 2) * u / 2, y, u * 0.26, u * 0.11, 5);
            break;
        case Pattern::checks:
            if ((row + col) % 2 == 0) {
                cairo_rectangle(cr, x - u / 2, y - u / 2, u, u);
            }
            break;
        // Both ends of the band lie between y + 0.1 u and y + 0.3 u, so it joins the bands of the
        // cells to its left and right into one unbroken zigzag.
        case Pattern::zigzag:
            cairo_move_to(cr, x - u / 2, y + u * 0.1);
            cairo_line_to(cr, x, y - u * 0.2);
            cairo_line_to(cr, x + u / 2, y + u * 0.1);
            cairo_line_to(cr, x + u / 2, y + u * 0.3);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x - u / 2, y + u * 0.3);
            cairo_close_path(cr);
            break;
        case Pattern::flowers:
            flower(cr, x + (row % 2) * u / 2, y, u * 0.24);
            break;
        case Pattern::diagonal:
            cairo_move_to(cr, x - u / 2, y + u / 2);
            cairo_line_to(cr, x - u * 0.2, y + u / 2);
            cairo_line_to(cr, x + u / 2, y - u * 0.2);
            cairo_line_to(cr, x + u / 2, y - u / 2);
            cairo_close_path(cr);
            break;
        case Pattern::sparkles:
            sparkle(cr, x + (row % 2) * u / 2, y, u * (row % 3 == 0 ? 0.3 : 0.18));
            break;
    }
}

}  // namespace

void set_colour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius above half the shorter side would make the corner arcs overlap. A 10 by 40 box with
    // radius 8 gets 5, which gives it fully round ends.
    const double r = std::fmin(radius, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would make the matrix singular and put the context into an error state, so
    // an empty ellipse adds nothing.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Used here as a plain restore that matches the save above; an ellipse has no up or down and
    // needs no flip.
    end_upright(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    begin_upright(cr, cx, cy);
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing, starting straight up. Five points
        // give ten corners 36 degrees apart.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    cairo_close_path(cr);
    end_upright(cr);
}

// The widest points are at -s and s, so the width is exactly `size`. For size 100 the lower tip is
// 47.5 below the centre and the notch 22.5 above it.
void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    begin_upright(cr, cx, cy);
    cairo_move_to(cr, 0, s * 0.95);
    cairo_curve_to(cr, -s * 0.3, s * 0.65, -s * 1.0, s * 0.25, -s * 1.0, -s * 0.3);
    cairo_curve_to(cr, -s * 1.0, -s * 0.85, -s * 0.25, -s * 1.0, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.25, -s * 1.0, s * 1.0, -s * 0.85, s * 1.0, -s * 0.3);
    cairo_curve_to(cr, s * 1.0, s * 0.25, s * 0.3, s * 0.65, 0, s * 0.95);
    cairo_close_path(cr);
    end_upright(cr);
}

void motif(cairo_t* cr, Motif m, double cx, double cy, double r) {
    begin_upright(cr, cx, cy);
    switch (m) {
        case Motif::circle:
        case Motif::pearl:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            break;
        case Motif::hoop:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            // Running the inner circle backwards cancels the outer winding, so the default fill
            // rule leaves a hole of 0.68 r.
            cairo_arc_negative(cr, 0, 0, r * 0.68, 2 * kPi, 0);
            break;
        case Motif::heart:
            heart(cr, 0, 0, r * 2);
            break;
        case Motif::star:
            star(cr, 0, 0, r * 1.1, r * 0.48, 5);
            break;
        case Motif::square:
            rounded_rect(cr, -r * 0.85, -r * 0.85, r * 1.7, r * 1.7, r * 0.3);
            break;
        case Motif::drop:
            drop(cr, 0, 0, r);
            break;
        case Motif::flower:
            flower(cr, 0, 0, r);
            break;
        case Motif::diamond:
            cairo_move_to(cr, 0, -r * 1.1);
            cairo_line_to(cr, r * 0.8, 0);
            cairo_line_to(cr, 0, r * 1.1);
            cairo_line_to(cr, -r * 0.8, 0);
            cairo_close_path(cr);
            break;
        case Motif::sparkle:
            sparkle(cr, 0, 0, r * 1.15);
            break;
    }
    end_upright(cr);
}

// The shape itself becomes the clip for a grid of pattern cells. The sign of `unit` does not
// matter, but it must not be zero because both loops advance by its size.
void fill_item(cairo_t* cr, const ItemLook& look, double unit) {
    // Clipping consumes the path, so a copy is taken now and put back at the end for the caller's
    // outline.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    set_colour(cr, look.colour);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    const double u = std::fabs(unit);
    int row = 0;
    // The grid starts and ends one cell outside the shape, so staggered or half-visible cells
    // still cover its edges. An extent of 0 to 100 with u = 20 gives cells from -20 to 120.
    for (double y = y0 - u; y <= y1 + u; y += u, ++row) {
        int col = 0;
        for (double x = x0 - u; x <= x1 + u; x += u, ++col) {
            draw_pattern_cell(cr, look.pattern, x, y, u, row, col);
        }
    }
    // One fill for all cells keeps the translucent accent from getting denser where cells overlap.
    // A plain pattern has added nothing, so only the base colour shows.
    set_colour(cr, with_alpha(look.accent, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    // The path is put back after the restore, when the matrix is again the one it was copied
    // under.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void fill_gradient(cairo_t* cr, Rgba top, Rgba bottom) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // With y pointing up, the picture's top is the larger y, so the ends of the gradient are
    // swapped.
    const bool up = m.yy < 0;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, up ? y1 : y0, 0, up ? y0 : y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// The width and the round joins and caps stay set on the context after the call.
void stroke(cairo_t* cr, Rgba c, double width) {
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, Rgba c) {
    set_colour(cr, c);
    cairo_fill_preserve(cr);
}

// The ellipse is centred across the box and spans 0.04 h to 0.44 h from y, fading out towards y +
// 0.5 h. The path must be empty beforehand, since anything in it would be filled too.
void gloss(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    ellipse(cr, x + w * 0.5, y + h * 0.24, w * 0.42, h * 0.2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace art
