/*
 * Draws small named icons on a cairo context at a centre, size and colour the caller gives.
 * draw_glyph finds the name in a table, maps the unit box onto the requested place, applies the
 * row's quarter turns and calls the row's function. That function builds paths and hands them
 * mostly to solid or lines, which use the path up, so a picture in several colours alternates path
 * and paint, later paint covering earlier. Cut-outs come from an inner outline traced against the
 * outer one, or from a spell of even-odd filling that is then set back to winding. Some pictures
 * add fixed colours to the caller's.
 */
#include "art/generator/glyphs.h"

#include <cmath>

#include "art/generator/shapes.h"
#include "art/generator/text.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Every glyph is drawn in a box from -1 to 1 with y down, then filled or stroked.
using GlyphFn = void (*)(cairo_t* cr, Rgba c);

// Begins with a move, so several calls gather separate segments in one path without joining them,
// and a single call to lines then strokes them together.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// cairo_fill clears the path, so the next shape starts with no current point. It uses the fill
// rule in force, which is winding unless a glyph has switched it.
void solid(cairo_t* cr, Rgba c) {
    set_colour(cr, c);
    cairo_fill(cr);
}

// The width is in glyph units and scales with the icon: 0.13 in a glyph drawn at size 40 comes out
// 2.6 units wide, since the scale is 20. The cap and join settings stay on the context until
// draw_glyph restores it.
void lines(cairo_t* cr, Rgba c, double width) {
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void play(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.55, -0.8);
    cairo_line_to(cr, 0.85, 0);
    cairo_line_to(cr, -0.55, 0.8);
    cairo_close_path(cr);
    solid(cr, c);
}

// "Watch a video for a prize": a screen with a play sign and a gift at its corner, nothing
// like the camera.
void video(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.95, -0.7, 1.55, 1.15, 0.18);
    cairo_move_to(cr, -0.4, -0.42);
    cairo_line_to(cr, 0.2, -0.12);
    cairo_line_to(cr, -0.4, 0.18);
    cairo_close_path(cr);
    // Even-odd makes the triangle a hole in the screen whichever way the two outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    solid(cr, c);
    // Back to winding before the ribbon: its two bands cross, and under even-odd the crossing
    // would be left unpainted.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const Rgba gift = parse_colour("#ffd43b"), ribbon = parse_colour("#e8304f");
    rounded_rect(cr, 0.22, 0.2, 0.74, 0.72, 0.08);
    fill(cr, gift);
    stroke(cr, ribbon, 0.08);
    // The upright band runs from 0.52 to 0.66, so its middle is 0.59, the middle of a gift that
    // starts at 0.22 and is 0.74 wide. The two loops of the bow below are placed around the same
    // 0.59.
    cairo_rectangle(cr, 0.52, 0.2, 0.14, 0.72);
    cairo_rectangle(cr, 0.22, 0.48, 0.74, 0.14);
    solid(cr, ribbon);
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, 0.59 + s * 0.15, 0.1, 0.14, 0.1);
    }
    solid(cr, ribbon);
}

void globe(cairo_t* cr, Rgba c) {
    cairo_arc(cr, 0, 0, 0.85, 0, 2 * kPi);
    ellipse(cr, 0, 0, 0.38, 0.85);
    line(cr, -0.85, 0, 0.85, 0);
    // The parallels stop on the circle: at 0.45 from the centre, a circle of radius 0.85 is about
    // 0.72 wide to either side.
    line(cr, -0.72, -0.45, 0.72, -0.45);
    line(cr, -0.72, 0.45, 0.72, 0.45);
    lines(cr, c, 0.13);
}

void home(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, 0, -0.9);
    cairo_line_to(cr, 0.95, 0);
    cairo_line_to(cr, 0.65, 0);
    cairo_line_to(cr, 0.65, 0.85);
    cairo_line_to(cr, 0.15, 0.85);
    cairo_line_to(cr, 0.15, 0.35);
    cairo_line_to(cr, -0.15, 0.35);
    cairo_line_to(cr, -0.15, 0.85);
    cairo_line_to(cr, -0.65, 0.85);
    cairo_line_to(cr, -0.65, 0);
    cairo_line_to(cr, -0.95, 0);
    cairo_close_path(cr);
    solid(cr, c);
}

// Points right. The table turns this one drawing for the other three directions, so a change here
// shows in four icons.
void arrow(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.85, -0.28);
    cairo_line_to(cr, 0.1, -0.28);
    cairo_line_to(cr, 0.1, -0.75);
    cairo_line_to(cr, 0.9, 0);
    cairo_line_to(cr, 0.1, 0.75);
    cairo_line_to(cr, 0.1, 0.28);
    cairo_line_to(cr, -0.85, 0.28);
    cairo_close_path(cr);
    solid(cr, c);
}

// Teeth, disc and hole go into one path and one fill. The teeth reach in to 0.55, under the disc
// of radius 0.68, and run the same way round as it, so winding keeps the overlap filled. The hole
// runs the other way, which brings the count inside it to zero.
void gear(cairo_t* cr, Rgba c) {
    for (int i = 0; i < 8; ++i) {
        // Save and restore undo the rotation but keep the path, which is not part of cairo's saved
        // state, so the eight teeth pile up in it.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        cairo_rectangle(cr, -0.18, -0.95, 0.36, 0.4);
        cairo_restore(cr);
    }
    // Without a new sub-path, cairo_arc would first draw a straight line from the current point to
    // the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 0.68, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 0.28, 2 * kPi, 0);
    solid(cr, c);
}

void grid(cairo_t* cr, Rgba c) {
    // Cells of 0.75 starting at -0.85 and 0.1 leave a gap of 0.2 in the middle and end at 0.85, so
    // the grid is centred.
    for (const double x : {-0.85, 0.1}) {
        for (const double y : {-0.85, 0.1}) {
            rounded_rect(cr, x, y, 0.75, 0.75, 0.18);
        }
    }
    solid(cr, c);
}

void star_glyph(cairo_t* cr, Rgba c) {
    star(cr, 0, 0.05, 0.98, 0.42, 5);
    solid(cr, c);
}

// Shared by the two sound icons. It fills its own path, so they can start their strokes on an
// empty one.
void speaker(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.9, -0.3);
    cairo_line_to(cr, -0.5, -0.3);
    cairo_line_to(cr, 0.05, -0.8);
    cairo_line_to(cr, 0.05, 0.8);
    cairo_line_to(cr, -0.5, 0.3);
    cairo_line_to(cr, -0.9, 0.3);
    cairo_close_path(cr);
    solid(cr, c);
}

void sound_on(cairo_t* cr, Rgba c) {
    speaker(cr, c);
    // With y down, angles from -0.3 to 0.3 pi open to the right, 54 degrees above and below the
    // axis. Both waves are centred on the flat edge of the cone at x 0.05.
    cairo_arc(cr, 0.05, 0, 0.45, -0.3 * kPi, 0.3 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.05, 0, 0.8, -0.3 * kPi, 0.3 * kPi);
    lines(cr, c, 0.13);
}

void sound_off(cairo_t* cr, Rgba c) {
    speaker(cr, c);
    line(cr, 0.35, -0.35, 0.9, 0.35);
    line(cr, 0.35, 0.35, 0.9, -0.35);
    lines(cr, c, 0.16);
}

void share(cairo_t* cr, Rgba c) {
    constexpr double kDots[3][2] = {{0.55, -0.6}, {-0.5, 0}, {0.55, 0.6}};
    line(cr, kDots[0][0], kDots[0][1], kDots[1][0], kDots[1][1]);
    line(cr, kDots[1][0], kDots[1][1], kDots[2][0], kDots[2][1]);
    // The links are stroked before the dots are filled, so the dots cover the line ends.
    lines(cr, c, 0.14);
    for (const auto& dot : kDots) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, dot[0], dot[1], 0.3, 0, 2 * kPi);
    }
    solid(cr, c);
}

// A game pad's cross centred at (cx, cy), arms `a` long and `2 t` wide, traced against the
// body's direction so that it is a hole in it.
void cross_hole(cairo_t* cr, double cx, double cy, double a, double t) {
    const double corners[][2] = {{-t, -t}, {-a, -t}, {-a, t}, {-t, t}, {-t, a}, {t, a},
                                 {t, t},   {a, t},   {a, -t}, {t, -t}, {t, -a}, {-t, -a}};
    // After a new sub-path there is no current point, so the first cairo_line_to in the loop acts
    // as a move.
    cairo_new_sub_path(cr);
    for (const auto& p : corners) {
        cairo_line_to(cr, cx + p[0], cy + p[1]);
    }
    cairo_close_path(cr);
}

// More games: a game pad with a plus beside it.
void more(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.95, -0.25, 1.5, 0.9, 0.42);
    cross_hole(cr, -0.55, 0.2, 0.24, 0.08);
    cairo_new_sub_path(cr);
    // The buttons are holes too, hence the negative arcs. They must not overlap: their centres are
    // about 0.28 apart and the radii add up to 0.22. Where two such holes met, the winding count
    // would be -1 and the overlap would be filled.
    cairo_arc_negative(cr, 0.2, 0.1, 0.11, 2 * kPi, 0);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0.38, 0.32, 0.11, 2 * kPi, 0);
    solid(cr, c);
    // The bars of the plus share the centre (0.64, -0.64) and run the same way round, so their
    // crossing stays filled under winding.
    cairo_rectangle(cr, 0.56, -0.95, 0.16, 0.62);
    cairo_rectangle(cr, 0.33, -0.72, 0.62, 0.16);
    solid(cr, c);
}

void close(cairo_t* cr, Rgba c) {
    line(cr, -0.65, -0.65, 0.65, 0.65);
    line(cr, -0.65, 0.65, 0.65, -0.65);
    lines(cr, c, 0.3);
}

void camera(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.95, -0.5, 1.9, 1.3, 0.25);
    rounded_rect(cr, -0.4, -0.78, 0.8, 0.4, 0.1);
    cairo_new_sub_path(cr);
    // Cuts a lens opening of radius 0.42. The disc of 0.24 filled afterwards leaves a clear ring
    // 0.18 wide, which shows whatever lies behind the icon.
    cairo_arc_negative(cr, 0, 0.15, 0.42, 2 * kPi, 0);
    solid(cr, c);
    cairo_arc(cr, 0, 0.15, 0.24, 0, 2 * kPi);
    solid(cr, c);
}

void picture(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.95, -0.75, 1.9, 1.5, 0.15);
    lines(cr, c, 0.14);
    cairo_move_to(cr, -0.8, 0.6);
    cairo_line_to(cr, -0.3, -0.1);
    cairo_line_to(cr, 0.1, 0.35);
    cairo_line_to(cr, 0.4, 0.05);
    cairo_line_to(cr, 0.8, 0.6);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.45, -0.35, 0.17, 0, 2 * kPi);
    solid(cr, c);
}

void facebook(cairo_t* cr, Rgba c) {
    draw_text(cr, "f", 0.05, 0.05, {2.2, c, {}, 0});
}

void eye(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.95, 0);
    // The control points at 0.7 bring the lid to three quarters of that, 0.525 from the axis, so
    // the iris hole of radius 0.38 fits inside. The outline runs clockwise on screen and the hole
    // against it.
    cairo_curve_to(cr, -0.5, -0.7, 0.5, -0.7, 0.95, 0);
    cairo_curve_to(cr, 0.5, 0.7, -0.5, 0.7, -0.95, 0);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 0.38, 2 * kPi, 0);
    solid(cr, c);
    cairo_arc(cr, 0, 0, 0.18, 0, 2 * kPi);
    solid(cr, c);
}

void lashes(cairo_t* cr, Rgba c) {
    cairo_arc(cr, 0, 0.5, 0.8, 1.1 * kPi, 1.9 * kPi);
    for (int i = 0; i < 5; ++i) {
        // Spreads five lashes evenly along the lid, from 1.15 to 1.85 pi. Scaling x by 1.35 fans
        // the tips outwards: the middle lash rises straight from (0, -0.3) to (0, -0.75), while
        // the outer ones lean away from it.
        const double a = kPi * (1.15 + 0.175 * i);
        const double x = std::cos(a) * 0.8, y = 0.5 + std::sin(a) * 0.8;
        line(cr, x, y, x * 1.35, y - 0.45);
    }
    lines(cr, c, 0.14);
}

// Eye shadow: an open compact of three colours with its little sponge, nothing like lashes.
void palette(cairo_t* cr, Rgba c) {
    cairo_arc(cr, 0, 0.1, 0.88, 0, 2 * kPi);
    solid(cr, c);
    constexpr const char* kPans[] = {"#ff7ab8", "#a66bff", "#ffc83d"};
    for (int k = 0; k < 3; ++k) {
        // Starts at the top, since 1.5 pi points up with y down, and steps by a third of a turn.
        // Centres 0.42 out are about 0.73 apart, so pans of radius 0.3 do not touch.
        const double a = kPi * (1.5 + k * 2.0 / 3);
        cairo_arc(cr, std::cos(a) * 0.42, 0.1 + std::sin(a) * 0.42, 0.3, 0, 2 * kPi);
        solid(cr, parse_colour(kPans[k]));
    }
    rounded_rect(cr, -0.95, -0.95, 0.7, 0.32, 0.14);
    solid(cr, parse_colour("#ffd1e6"));
}

void comb(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.9, -0.6, 1.8, 0.45, 0.15);
    for (int i = 0; i < 7; ++i) {
        // The teeth start at -0.2, a little above the lower edge of the back at -0.15, so no seam
        // shows between them. The last one ends at 0.84, inside the back's 0.9.
        cairo_rectangle(cr, -0.85 + i * 0.26, -0.2, 0.13, 0.85);
    }
    solid(cr, c);
}

void lipstick(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.4, 0.05, 0.8, 0.9, 0.1);
    // Gaps of 0.05 above and below this collar separate the three parts, which share one colour
    // and one fill.
    cairo_rectangle(cr, -0.3, -0.25, 0.6, 0.25);
    cairo_move_to(cr, -0.22, -0.3);
    cairo_line_to(cr, -0.22, -0.7);
    cairo_line_to(cr, 0.22, -0.95);
    cairo_line_to(cr, 0.22, -0.3);
    cairo_close_path(cr);
    solid(cr, c);
}

// Blush: a round face with rosy cheeks and a smile.
void brush(cairo_t* cr, Rgba c) {
    cairo_arc(cr, 0, 0, 0.9, 0, 2 * kPi);
    solid(cr, c);
    const Rgba ink = parse_colour("#7a3b4a");
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, s * 0.5, 0.22, 0.24, 0.16);
        solid(cr, parse_colour("#ff7aa8"));
        cairo_arc(cr, s * 0.32, -0.2, 0.09, 0, 2 * kPi);
        solid(cr, ink);
    }
    // Angles between 0.2 and 0.8 pi lie on the lower half of the circle with y down, which makes
    // the arc a smile.
    cairo_arc(cr, 0, 0.18, 0.3, 0.2 * kPi, 0.8 * kPi);
    lines(cr, ink, 0.09);
}

// A pair of earrings: curled hooks with a heart hanging from each.
void earring(cairo_t* cr, Rgba c) {
    for (const double s : {-1.0, 1.0}) {
        const double x = s * 0.45;
        cairo_move_to(cr, x - 0.18, -0.55);
        // Both hooks curl the same way: the second is shifted, not mirrored, because s enters only
        // through x.
        cairo_curve_to(cr, x - 0.18, -0.95, x + 0.22, -0.95, x + 0.2, -0.6);
        cairo_line_to(cr, x, -0.2);
        lines(cr, c, 0.11);
        heart(cr, x, 0.28, 0.78);
        solid(cr, c);
        // A bead over the spot where the hook ends, at (x, -0.2), hides the join with the heart.
        cairo_arc(cr, x, -0.18, 0.1, 0, 2 * kPi);
        solid(cr, c);
    }
}

void necklace(cairo_t* cr, Rgba c) {
    // Going backwards from 0.95 to 0.05 pi passes through 0.5 pi, the lowest point, so the chain
    // hangs down to y 0.3 and the pendant sits below it.
    cairo_arc_negative(cr, 0, -0.5, 0.8, kPi * 0.95, kPi * 0.05);
    lines(cr, c, 0.12);
    motif(cr, Motif::heart, 0, 0.5, 0.38);
    solid(cr, c);
}

void dress(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.3, -0.95);
    cairo_line_to(cr, -0.15, -0.55);
    cairo_line_to(cr, 0.15, -0.55);
    cairo_line_to(cr, 0.3, -0.95);
    cairo_line_to(cr, 0.42, -0.9);
    cairo_line_to(cr, 0.3, -0.2);
    cairo_line_to(cr, 0.8, 0.95);
    cairo_line_to(cr, -0.8, 0.95);
    cairo_line_to(cr, -0.3, -0.2);
    cairo_line_to(cr, -0.42, -0.9);
    cairo_close_path(cr);
    solid(cr, c);
}

void shoe(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.9, -0.6);
    cairo_line_to(cr, -0.55, -0.6);
    cairo_curve_to(cr, -0.4, 0.0, 0.2, 0.1, 0.9, 0.35);
    cairo_line_to(cr, 0.9, 0.6);
    cairo_line_to(cr, -0.6, 0.6);
    cairo_line_to(cr, -0.75, 0.2);
    cairo_line_to(cr, -0.85, 0.85);
    cairo_line_to(cr, -0.95, 0.85);
    cairo_close_path(cr);
    solid(cr, c);
}

// Hair: a girl's head seen from the front, long hair round a face and a bow on top.
void hair(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.8, 0.95);
    cairo_curve_to(cr, -1.05, 0.2, -0.95, -0.85, 0, -0.85);
    cairo_curve_to(cr, 0.95, -0.85, 1.05, 0.2, 0.8, 0.95);
    cairo_close_path(cr);
    // The face, a hole under the fringe.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.5, -0.05);
    cairo_curve_to(cr, -0.55, 0.5, -0.25, 0.75, 0, 0.75);
    cairo_curve_to(cr, 0.25, 0.75, 0.55, 0.5, 0.5, -0.05);
    cairo_curve_to(cr, 0.2, -0.3, -0.2, -0.25, -0.5, -0.05);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    solid(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A face in the opening, so the hair frames someone and reads as no hood.
    cairo_move_to(cr, -0.5, -0.05);
    cairo_curve_to(cr, -0.55, 0.5, -0.25, 0.75, 0, 0.75);
    cairo_curve_to(cr, 0.25, 0.75, 0.55, 0.5, 0.5, -0.05);
    cairo_curve_to(cr, 0.2, -0.3, -0.2, -0.25, -0.5, -0.05);
    solid(cr, parse_colour("#ffdcc8"));
    const Rgba ink = parse_colour("#5b3526");
    for (const double s : {-1.0, 1.0}) {
        cairo_arc(cr, s * 0.2, 0.22, 0.07, 0, 2 * kPi);
        solid(cr, ink);
    }
    cairo_arc(cr, 0, 0.38, 0.16, 0.15 * kPi, 0.85 * kPi);
    lines(cr, parse_colour("#e0607a"), 0.07);
    // Hair falls past the shoulders in strands.
    for (const double x : {-0.62, 0.62}) {
        line(cr, x, 0.2, x * 1.05, 0.85);
    }
    // Translucent black darkens whatever hair colour the caller passed, so the strands need no
    // colour of their own.
    lines(cr, with_alpha(parse_colour("#000000"), 0.18), 0.06);
    const Rgba bow = parse_colour("#ff5fa2");
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 0.45, -0.7);
        cairo_line_to(cr, 0.45 + s * 0.32, -0.92);
        cairo_line_to(cr, 0.45 + s * 0.32, -0.48);
        cairo_close_path(cr);
    }
    solid(cr, bow);
}

void spa(cairo_t* cr, Rgba c) {
    motif(cr, Motif::drop, -0.35, 0.2, 0.5);
    motif(cr, Motif::drop, 0.45, -0.25, 0.38);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.6, 0.2, 0, 2 * kPi);
    solid(cr, c);
}

// The games of the games-link tiles, one picture for each game.
void puzzle(cairo_t* cr, Rgba c) {
    rounded_rect(cr, -0.75, -0.45, 1.2, 1.2, 0.12);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.15, -0.55, 0.24, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.55, 0.15, 0.24, 0, 2 * kPi);
    solid(cr, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.75, 0.15, 0.22, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.15, 0.75, 0.22, 0, 2 * kPi);
    // The left and bottom circles are centred on the edges of the piece. With an opaque colour,
    // their inner halves blend into the same colour and vanish, leaving paler half-circles that
    // stick out.
    solid(cr, with_alpha(c, 0.55));
}

void cupcake(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.6, 0.05);
    cairo_line_to(cr, 0.6, 0.05);
    cairo_line_to(cr, 0.42, 0.9);
    cairo_line_to(cr, -0.42, 0.9);
    cairo_close_path(cr);
    solid(cr, c);
    for (int k = 0; k < 4; ++k) {
        // The pleats lean inwards with the tapering case: the first runs from x -0.38 to -0.3, the
        // last from 0.37 to 0.3.
        line(cr, -0.38 + k * 0.25, 0.15, -0.3 + k * 0.2, 0.85);
    }
    lines(cr, with_alpha(parse_colour("#000000"), 0.2), 0.06);
    // The icing comes after the case and reaches down to 0.15, past the case's top edge at 0.05,
    // so it covers that edge.
    ellipse(cr, 0, -0.15, 0.72, 0.3);
    ellipse(cr, 0, -0.42, 0.5, 0.26);
    solid(cr, parse_colour("#ffd1e6"));
    cairo_arc(cr, 0.05, -0.78, 0.17, 0, 2 * kPi);
    solid(cr, parse_colour("#e8304f"));
}

void cat(cairo_t* cr, Rgba c) {
    ellipse(cr, 0, 0.15, 0.82, 0.68);
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 0.75, -0.05);
        cairo_line_to(cr, s * 0.7, -0.9);
        cairo_line_to(cr, s * 0.2, -0.45);
        cairo_close_path(cr);
    }
    solid(cr, c);
    const Rgba ink = parse_colour("#3b2a3a");
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, s * 0.32, 0.05, 0.1, 0.14);
        solid(cr, ink);
        line(cr, s * 0.35, 0.4, s * 0.95, 0.3);
        line(cr, s * 0.35, 0.48, s * 0.95, 0.55);
    }
    lines(cr, ink, 0.05);
    heart(cr, 0, 0.32, 0.2);
    solid(cr, parse_colour("#ff7aa8"));
}

void car(cairo_t* cr, Rgba c) {
    cairo_move_to(cr, -0.95, 0.45);
    cairo_line_to(cr, -0.95, 0.05);
    cairo_line_to(cr, -0.55, -0.05);
    cairo_line_to(cr, -0.3, -0.5);
    cairo_line_to(cr, 0.35, -0.5);
    cairo_line_to(cr, 0.6, -0.05);
    cairo_line_to(cr, 0.95, 0.05);
    cairo_line_to(cr, 0.95, 0.45);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -0.2, -0.38);
    cairo_line_to(cr, -0.4, -0.05);
    cairo_line_to(cr, 0.45, -0.05);
    cairo_line_to(cr, 0.28, -0.38);
    cairo_close_path(cr);
    // Even-odd leaves the window clear in the bodywork. Winding is set back before the wheels are
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    solid(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const double x : {-0.55, 0.55}) {
        cairo_arc(cr, x, 0.48, 0.24, 0, 2 * kPi);
        solid(cr, parse_colour("#3b2a3a"));
        // The hub takes the icon's colour again and must follow the dark tyre, which would
        // otherwise cover it.
        cairo_arc(cr, x, 0.48, 0.1, 0, 2 * kPi);
        solid(cr, c);
    }
}

// Ties a name callers use to a drawing function. Several rows may share one function and differ in
// their turn.
struct GlyphRow {
    std::string_view name;
    GlyphFn draw;
    // Positive turns go clockwise on screen with y down: for the right-pointing arrow, 1 points
    // down, 2 left and 3 up.
    double turn;  ///< quarter turns applied to the drawing
};

// Searched from the top, so with a repeated name the first row wins. A new glyph needs its
// function and a row here.
constexpr GlyphRow kGlyphs[] = {
    {"play", play, 0},
    {"video", video, 0},
    {"globe", globe, 0},
    {"home", home, 0},
    {"next", arrow, 0},
    {"back", arrow, 2},
    {"up", arrow, 3},
    {"down", arrow, 1},
    {"gear", gear, 0},
    {"grid", grid, 0},
    {"star", star_glyph, 0},
    {"sound_on", sound_on, 0},
    {"sound_off", sound_off, 0},
    {"share", share, 0},
    {"more", more, 0},
    {"close", close, 0},
    {"camera", camera, 0},
    {"picture", picture, 0},
    {"facebook", facebook, 0},
    {"eye", eye, 0},
    {"lashes", lashes, 0},
    {"palette", palette, 0},
    {"comb", comb, 0},
    {"lipstick", lipstick, 0},
    {"brush", brush, 0},
    {"earring", earring, 0},
    {"necklace", necklace, 0},
    {"dress", dress, 0},
    {"shoe", shoe, 0},
    {"hair", hair, 0},
    {"spa", spa, 0},
    {"puzzle", puzzle, 0},
    {"cupcake", cupcake, 0},
    {"cat", cat, 0},
    {"car", car, 0},
};

}  // namespace

// Returns false for an unknown name and leaves the context untouched. The size is the side of the
// whole box, hence the halving, and must not be zero, because cairo cannot invert such a scale and
// the context would stay in an error state. The caller's y axis has to point down, or the pictures
// come out upside down.
bool draw_glyph(cairo_t* cr, std::string_view name, double cx, double cy, double size,
                Rgba colour) {
    for (const GlyphRow& row : kGlyphs) {
        if (row.name == name) {
            // Restoring afterwards also undoes the colour, line style and fill rule that the glyph
            // sets.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, size / 2, size / 2);
            // Rotating last turns the drawing about its own centre. "up" at (100, 50) with size 40
            // takes the arrow's tip from (0.9, 0) to (0, -0.9), which lands at (100, 32).
            cairo_rotate(cr, row.turn * kPi / 2);
            // The path survives cairo_save, so anything the caller left in it would be painted
            // with the glyph. A path the caller was still building is lost here.
            cairo_new_path(cr);
            row.draw(cr, colour);
            cairo_restore(cr);
            return true;
        }
    }
    return false;
}

}  // namespace art
