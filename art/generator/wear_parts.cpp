/*
 * Draws earrings, necklaces, shoes and a head towel with cairo, painting from back to front so
 * that later shapes hide the seams of earlier ones. Each look's style number picks a branch of a
 * switch, and a number without a case falls to the default one. The helpers share cairo's current
 * path: a shape is laid out, filled, then stroked, which ends the path. Where no stroke follows a
 * fill, cairo_new_path drops the outline, or it would join the next shape. Jewellery multiplies
 * its sizes by `u`, while shoes are drawn in plain units under a scaled transform.
 */
#include "art/generator/wear_parts.h"

#include <cmath>

#include "art/generator/face_parts.h"
#include "art/generator/shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kGold = parse_colour("#e8b923");
const Rgba kGoldLine = parse_colour("#b07f0a");

Rgba line_of(const ItemLook& look) {
    return shade(look.colour, -0.4);
}

// A jewel's outline: white outside a dark line, so that it shows on dark hair as on skin.
void jewel(cairo_t* cr, const ItemLook& look, double u) {
    // The wide white stroke must come first and keep the path for the dark one. Of its 4.5 units
    // the dark line covers the middle 2, which leaves 1.25 of white on either side.
    fill_item(cr, look, 7 * u);
    set_colour(cr, parse_colour("#ffffff"));
    cairo_set_line_width(cr, 4.5 * u);
    cairo_stroke_preserve(cr);
    stroke(cr, line_of(look), 2 * u);
}

void gold_line(cairo_t* cr, double u) {
    stroke(cr, kGold, 3 * u);
}

// A ring centred on the lobe. The path must be empty here, since cairo_arc draws a line from any
// current point to the arc's start.
void hook(cairo_t* cr, Point lobe, double u) {
    cairo_arc(cr, lobe.x, lobe.y, 4 * u, 0, 2 * kPi);
    stroke(cr, kGoldLine, 2.5 * u);
}

// `length` comes already multiplied by `u` and runs downwards, y being up. The chain is stroked at
// once, so it has to be drawn before the next shape's path is begun.
void chain(cairo_t* cr, Point from, double length, double u) {
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, from.x, from.y - length);
    gold_line(cr, u);
}

// Each earring is its own shape, 30 units wide at most and 70 long, hanging from the lobe.
void earring_shape(cairo_t* cr, const ItemLook& look, Point lobe, double u) {
    // The hook's ring has a radius of 4 units, so y is its lowest point and every style hangs from
    // there.
    const double x = lobe.x, y = lobe.y - 4 * u;
    switch (look.style) {
        // The lengths are chosen to meet: the chain ends 14 units down, and a ball of radius 10
        // centred 24 down has its top there.
        case 0:  // a ball on a chain
            chain(cr, {x, y}, 14 * u, u);
            ellipse(cr, x, y - 24 * u, 10 * u, 10 * u);
            jewel(cr, look, u);
            break;
        case 1:  // two pearls, one under the other
            ellipse(cr, x, y - 6 * u, 6 * u, 6 * u);
            jewel(cr, look, u);
            chain(cr, {x, y - 12 * u}, 8 * u, u);
            motif(cr, Motif::drop, x, y - 32 * u, 12 * u);
            jewel(cr, look, u);
            break;
        case 2:  // a big hoop
            // The new sub-path keeps cairo_arc from drawing a line to the hoop from a point left
            // over. The colour then covers 5 of the white's 8 units, leaving a white edge of 1.5
            // on either side.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y - 16 * u, 15 * u, 0, 2 * kPi);
            set_colour(cr, parse_colour("#ffffff"));
            cairo_set_line_width(cr, 8 * u);
            cairo_stroke_preserve(cr);
            stroke(cr, look.colour, 5 * u);
            break;
        case 3:  // a heart
            chain(cr, {x, y}, 12 * u, u);
            heart(cr, x, y - 26 * u, 26 * u);
            jewel(cr, look, u);
            break;
        case 4:  // a star
            chain(cr, {x, y}, 12 * u, u);
            star(cr, x, y - 27 * u, 14 * u, 6 * u, 5);
            jewel(cr, look, u);
            break;
        case 5:  // cherries on their stalks
            // The two values of s mirror one stalk and cherry about x. The leaf comes after the
            // loop so that it lies over both stalks where they meet.
            for (const double s : {-1.0, 1.0}) {
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x, y - 12 * u, x + s * 8 * u, y - 16 * u, x + s * 8 * u,
                               y - 26 * u);
                stroke(cr, parse_colour("#3f9b3a"), 2.5 * u);
                ellipse(cr, x + s * 8 * u, y - 33 * u, 8 * u, 8 * u);
                jewel(cr, look, u);
            }
            ellipse(cr, x + 6 * u, y - 4 * u, 6 * u, 3 * u);
            fill(cr, parse_colour("#5fc24f"));
            cairo_new_path(cr);
            break;
        case 6:  // a chandelier of three drops
            cairo_move_to(cr, x - 12 * u, y - 14 * u);
            cairo_curve_to(cr, x - 6 * u, y - 4 * u, x + 6 * u, y - 4 * u, x + 12 * u, y - 14 * u);
            gold_line(cr, u);
            chain(cr, {x, y}, 8 * u, u);
            for (int k = -1; k <= 1; ++k) {
                // A drop of size 8 centred `len` down has its top at len - 8, and the chain,
                // starting 12 down and len - 20 long, ends there too. For the middle one that is
                // 12 + 24 = 36 = 44 - 8, for the outer ones 12 + 10 = 22 = 30 - 8. Change the 20
                // along with the 12 or the drop's size.
                const double len = k == 0 ? 44 : 30;
                chain(cr, {x + k * 12 * u, y - 12 * u}, (len - 20) * u, u);
                motif(cr, Motif::drop, x + k * 12 * u, y - len * u, 8 * u);
                jewel(cr, look, u);
            }
            break;
        case 7:  // a flower with a drop under it
            motif(cr, Motif::flower, x, y - 8 * u, 12 * u);
            jewel(cr, look, u);
            ellipse(cr, x, y - 8 * u, 4 * u, 4 * u);
            fill(cr, parse_colour("#ffd84a"));
            // Without this the flower's centre would still be in the path and get the chain's gold
            // stroke.
            cairo_new_path(cr);
            chain(cr, {x, y - 20 * u}, 10 * u, u);
            motif(cr, Motif::drop, x, y - 40 * u, 10 * u);
            jewel(cr, look, u);
            break;
        case 8:  // a diamond in a ring of small ones
            chain(cr, {x, y}, 10 * u, u);
            motif(cr, Motif::diamond, x, y - 34 * u, 16 * u);
            jewel(cr, look, u);
            for (const double s : {-1.0, 1.0}) {
                motif(cr, Motif::diamond, x + s * 12 * u, y - 22 * u, 5 * u);
                jewel(cr, look, u);
            }
            break;
        default: {  // a moon with a star hanging from it
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y - 18 * u, 14 * u, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, x + 7 * u, y - 14 * u, 11 * u, 2 * kPi, 0);
            jewel(cr, look, u);
            chain(cr, {x - 2 * u, y - 32 * u}, 10 * u, u);
            star(cr, x - 2 * u, y - 52 * u, 12 * u, 5 * u, 5);
            fill(cr, parse_colour("#ffd84a"));
            stroke(cr, parse_colour("#ffffff"), 2 * u);
            break;
        }
    }
}

/// A necklace's curve: a point a fraction t along it, from the left end to the right.
struct Chain {
    Point left, right, low;
    double sag;
    // A quadratic Bezier curve whose control point is `low` moved down by `sag`. The curve is
    // pulled towards that point but does not reach it; t = 0 gives `left` and t = 1 gives `right`.
    Point at(double t) const {
        const double s = 1 - t;
        return {s * s * left.x + 2 * s * t * low.x + t * t * right.x,
                s * s * left.y + 2 * s * t * (low.y - sag) + t * t * right.y};
    }
    // Only adds to the path, as 40 straight pieces; the caller strokes it. As it starts with a
    // move, several chains can be traced one after another and share one stroke.
    void trace(cairo_t* cr) const {
        cairo_move_to(cr, left.x, left.y);
        for (int k = 1; k <= 40; ++k) {
            const Point p = at(k / 40.0);
            cairo_line_to(cr, p.x, p.y);
        }
    }
};

// `half` and `dip` are in scene units, already scaled. The lowest point is not base.y - dip: with
// a dip of 50 units the control point lies 67.5 below the base, and the middle of the curve is at
// 6 / 2 - 67.5 / 2, or 30.75 units below it.
Chain chain_of(Point base, double half, double dip, double u) {
    return {{base.x - half, base.y + 6 * u},
            {base.x + half, base.y + 6 * u},
            {base.x, base.y - dip},
            dip * 0.35};
}

// Beads at n evenly spaced points strictly between the ends, so both ends match.
void beads(cairo_t* cr, const Chain& c, const ItemLook& look, int n, double r, bool alternate,
           double u) {
    // An odd n puts a bead at the very middle, as 15 does with k = 8 at 8/16. An even n leaves the
    // middle free for a pendant. `r` is in design units and is scaled here, unlike the radius that
    // pendant takes.
    for (int k = 1; k <= n; ++k) {
        const Point p = c.at(static_cast<double>(k) / (n + 1));
        ellipse(cr, p.x, p.y, r * u, r * u);
        if (alternate && k % 2 == 0) {
            fill(cr, look.accent);
            stroke(cr, line_of(look), 1.2 * u);
        } else {
            fill_item(cr, look, 4 * u);
            stroke(cr, line_of(look), 1.2 * u);
        }
    }
}

// `r` is already scaled by the caller. The motif's centre lies r below the end of the 8-unit link,
// so that a motif reaching r upwards just touches it.
void pendant(cairo_t* cr, const ItemLook& look, Point at, Motif m, double r, double u) {
    cairo_move_to(cr, at.x, at.y);
    cairo_line_to(cr, at.x, at.y - 8 * u);
    gold_line(cr, u);
    motif(cr, m, at.x, at.y - 8 * u - r, r);
    fill_item(cr, look, 9 * u);
    stroke(cr, kGoldLine, 3 * u);
}

// One shoe in a frame with the sole at y 0 and the toe towards +x, one unit a point.
void sole(cairo_t* cr, Rgba colour, double thick) {
    // The top edge stays at y 2 whatever `thick` is, and the sole grows downwards: 3 reaches y -6,
    // while -1 gives a thin one from -2 to 2.
    rounded_rect(cr, -15, -3 - thick, 33, 5 + thick, 2.5);
    fill(cr, colour);
    stroke(cr, shade(colour, -0.4), 1.5);
}

// The part of the shoe round the foot, up to `top` at the heel and `vamp` over the toes.
void upper(cairo_t* cr, const ItemLook& look, double top, double vamp) {
    // The lower edge at y 0 lies below the sole's top at y 2, so drawing the sole after the upper
    // hides the seam.
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, -14, top);
    cairo_curve_to(cr, -4, top + 2, 6, vamp + 4, 12, vamp);
    cairo_curve_to(cr, 18, vamp - 2, 20, 8, 19, 2);
    cairo_line_to(cr, 18, 0);
    cairo_close_path(cr);
    fill_item(cr, look, 6);
    stroke(cr, line_of(look), 1.8);
}

// A boot's shaft from the foot up to `top`, drawn behind the upper.
void shaft(cairo_t* cr, const ItemLook& look, double top, double flare) {
    // The foot of the shaft at y 4 is inside the upper, which covers it when drawn next. `flare`
    // widens the top on both sides: 2 makes it run from -14 to 13.
    cairo_move_to(cr, -13, 4);
    cairo_line_to(cr, -12 - flare, top);
    cairo_line_to(cr, 11 + flare, top);
    cairo_line_to(cr, 12, 4);
    cairo_close_path(cr);
    fill_item(cr, look, 6);
    stroke(cr, line_of(look), 1.8);
}

void skin_foot(cairo_t* cr) {
    ellipse(cr, 2, 9, 14, 10);
    fill(cr, parse_colour("#ffdcc8"));
    stroke(cr, parse_colour("#d98e72"), 1.4);
    // The four toes go into one path with a single stroke. Neighbours overlap slightly, and
    // separate half-clear strokes would show darker where they cross.
    for (int k = 0; k < 4; ++k) {
        ellipse(cr, 13 - k * 4.2, 5 + k * 0.6, 2.2, 2.4);
    }
    stroke(cr, with_alpha(parse_colour("#d98e72"), 0.7), 1);
}

void strap(cairo_t* cr, const ItemLook& look, double x0, double y0, double x1, double y1,
           double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The outline is the same line drawn 2 units wider underneath, so 1 unit of it shows along
    // each side.
    stroke(cr, line_of(look), width + 2);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, look.colour, width);
}

void laces(cairo_t* cr, double y0, double y1) {
    // Both ends count: from 12 to 20 gives laces at 12, 16 and 20. If y0 is above y1 there are
    // none.
    for (double y = y0; y <= y1; y += 4) {
        cairo_move_to(cr, -2, y);
        cairo_line_to(cr, 8, y + 1.5);
    }
    stroke(cr, parse_colour("#ffffff"), 1.6);
}

void shoe_shape(cairo_t* cr, const ItemLook& look) {
    const Rgba white = parse_colour("#ffffff"), dark = shade(look.colour, -0.3);
    switch (look.style) {
        case 0:  // a Mary Jane with its strap and button
            upper(cr, look, 14, 12);
            sole(cr, dark, 0);
            strap(cr, look, -12, 18, 12, 14, 3.5);
            ellipse(cr, 10, 14.5, 2.4, 2.4);
            fill(cr, white);
            cairo_new_path(cr);
            break;
        case 1:  // a trainer with a thick white sole and laces
            upper(cr, look, 22, 14);
            laces(cr, 12, 20);
            sole(cr, white, 3);
            cairo_move_to(cr, -13, -1);
            cairo_line_to(cr, 18, -1);
            stroke(cr, look.colour, 1.5);
            break;
        case 2:  // a sandal: the toes show between its straps
            skin_foot(cr);
            sole(cr, look.colour, 1);
            strap(cr, look, -13, 20, 11, 20, 3);
            strap(cr, look, -6, 2, 12, 12, 3);
            strap(cr, look, 14, 2, -2, 13, 3);
            break;
        case 3:  // a ballet flat with a bow on the toe
            upper(cr, look, 10, 8);
            sole(cr, dark, -1);
            motif(cr, Motif::heart, 12, 9, 4);
            fill(cr, look.accent);
            stroke(cr, line_of(look), 1);
            break;
        case 4:  // a rain boot up the calf
            shaft(cr, look, 36, 2);
            upper(cr, look, 18, 14);
            sole(cr, dark, 1);
            ellipse(cr, -6, 26, 2, 7);
            fill(cr, with_alpha(white, 0.6));
            cairo_new_path(cr);
            break;
        case 5:  // an ankle boot with a fluffy cuff
            shaft(cr, look, 28, 1);
            upper(cr, look, 16, 14);
            sole(cr, dark, 1);
            // The puffs sit alternately at 29 and 30.5, over the shaft's top edge at 28. They are
            // filled and outlined as one path, so no puff's fill covers its neighbour's outline.
            for (int k = 0; k < 5; ++k) {
                ellipse(cr, -13 + k * 6.2, 29 + (k % 2) * 1.5, 4.5, 4);
            }
            fill(cr, white);
            stroke(cr, parse_colour("#d8d0e0"), 1);
            break;
        case 6:  // a high-top with a star and a white toe cap
            shaft(cr, look, 30, 0);
            upper(cr, look, 20, 14);
            laces(cr, 12, 28);
            ellipse(cr, 13, 6, 6, 5);
            fill(cr, white);
            stroke(cr, line_of(look), 1.2);
            star(cr, -7, 16, 5, 2.2, 5);
            fill(cr, white);
            cairo_new_path(cr);
            // Drawn last so that the sole, whose top is at y 2, covers the bottom of the toe cap,
            // which reaches down to y 1.
            sole(cr, white, 2);
            break;
        case 7: {  // a princess slipper on a little gold heel, a jewel on its toe
            // Light as glass: a dark slipper under a long hem would show as a blot.
            ItemLook glass = look;
            glass.colour = mix(look.colour, white, 0.3);
            const Rgba gold = parse_colour("#f2c14e");
            // The heel goes first, from y -9 to 0, and the sole then covers it down to y -2,
            // leaving 7 units in sight.
            rounded_rect(cr, -14, -9, 6, 9, 1.5);
            fill(cr, gold);
            stroke(cr, shade(gold, -0.4), 1.2);
            upper(cr, glass, 12, 9);
            sole(cr, look.colour, -1);
            motif(cr, Motif::diamond, 11, 8, 4.5);
            fill(cr, white);
            stroke(cr, line_of(look), 1);
            for (int k = 0; k < 3; ++k) {
                star(cr, -8 + k * 6, 4 + (k % 2) * 3, 2.4, 1, 4);
            }
            fill(cr, white);
            cairo_new_path(cr);
            break;
        }
        case 8:  // a riding boot with a scalloped top and a star
            // The same corners as a shaft with top 36 and flare 2, but with two curves for the top
            // edge. Each sags to y 33 halfway, three quarters of the way to its control points at
            // 32.
            cairo_move_to(cr, -13, 4);
            cairo_line_to(cr, -14, 36);
            cairo_curve_to(cr, -8, 32, -4, 32, -1, 36);
            cairo_curve_to(cr, 3, 32, 8, 32, 13, 36);
            cairo_line_to(cr, 12, 4);
            cairo_close_path(cr);
            fill_item(cr, look, 6);
            stroke(cr, line_of(look), 1.8);
            upper(cr, look, 18, 14);
            sole(cr, dark, 2);
            star(cr, -1, 24, 5, 2.2, 5);
            fill(cr, parse_colour("#ffd84a"));
            stroke(cr, line_of(look), 1);
            break;
        default:  // a platform sandal with a big flower
            skin_foot(cr);
            rounded_rect(cr, -15, -9, 33, 11, 3);
            fill_item(cr, look, 5);
            stroke(cr, line_of(look), 1.5);
            strap(cr, look, -13, 20, 11, 20, 3);
            strap(cr, look, -10, 4, 16, 8, 4);
            motif(cr, Motif::flower, 6, 9, 6);
            fill(cr, look.accent);
            stroke(cr, line_of(look), 1);
            ellipse(cr, 6, 9, 2, 2);
            fill(cr, parse_colour("#ffd84a"));
            cairo_new_path(cr);
            break;
    }
}
}  // namespace

void draw_earring(cairo_t* cr, const ItemLook& look, Point lobe, double u) {
    hook(cr, lobe, u);
    earring_shape(cr, look, lobe, u);
}

void draw_necklace(cairo_t* cr, const ItemLook& look, Point base, double half, double u) {
    const int style = look.style;
    // Style 9 has no case of its own below and lands in the default branch, with this shallower
    // dip.
    const double dip = (style == 5 || style == 9 ? 40 : 50) * u;
    const Chain c = chain_of(base, half, dip, u);
    // Both ends are equally high, so the middle is also the lowest point, where a pendant hangs.
    const Point mid = c.at(0.5);
    switch (style) {
        case 0:
            c.trace(cr);
            gold_line(cr, u);
            pendant(cr, look, mid, Motif::circle, 15 * u, u);
            break;
        case 1:  // a strand of pearls
            beads(cr, c, look, 15, 5.5, false, u);
            break;
        case 2:
            c.trace(cr);
            gold_line(cr, u);
            beads(cr, c, look, 4, 4, false, u);
            pendant(cr, look, mid, Motif::hoop, 15 * u, u);
            break;
        case 3:  // a heart locket
            c.trace(cr);
            gold_line(cr, u);
            pendant(cr, look, mid, Motif::heart, 19 * u, u);
            break;
        case 4:
            c.trace(cr);
            gold_line(cr, u);
            beads(cr, c, look, 8, 4, true, u);
            pendant(cr, look, mid, Motif::star, 17 * u, u);
            break;
        case 5:  // big candy beads
            c.trace(cr);
            gold_line(cr, u);
            beads(cr, c, look, 9, 8, true, u);
            break;
        case 6: {  // two strands and a drop
            // Wider and deeper than the first strand: its middle hangs about 41 units below the
            // base against about 31, and the drop hangs from it.
            const Chain outer = chain_of(base, half * 1.12, dip * 1.3, u);
            c.trace(cr);
            outer.trace(cr);
            gold_line(cr, u);
            beads(cr, c, look, 6, 3.5, false, u);
            pendant(cr, look, outer.at(0.5), Motif::drop, 16 * u, u);
            break;
        }
        case 7:  // a garland of flowers
            c.trace(cr);
            stroke(cr, parse_colour("#5fc24f"), 3 * u);
            for (int k = 1; k <= 7; ++k) {
                const Point p = c.at(k / 8.0);
                // The fourth of seven flowers is at t = 0.5 and is the big one. Being even, it
                // takes the main colour, while the flowers at both ends take the accent.
                motif(cr, Motif::flower, p.x, p.y, (k == 4 ? 13 : 8) * u);
                fill(cr, k % 2 == 0 ? look.colour : look.accent);
                stroke(cr, line_of(look), 1.2 * u);
                ellipse(cr, p.x, p.y, 2.5 * u, 2.5 * u);
                fill(cr, parse_colour("#ffd84a"));
                cairo_new_path(cr);
            }
            break;
        case 8: {  // a bib of diamonds
            c.trace(cr);
            gold_line(cr, u);
            for (int k = 1; k <= 7; ++k) {
                // Sizes fall from 10 in the middle to 10 - 3 * 2.2 = 3.4 at the ends. Lowering
                // each centre by its own size keeps the top tips on the chain.
                const double t = k / 8.0, size = 10 - std::abs(k - 4) * 2.2;
                const Point p = c.at(t);
                motif(cr, Motif::diamond, p.x, p.y - size * u, size * u);
                fill_item(cr, look, 4 * u);
                stroke(cr, kGoldLine, 1.5 * u);
            }
            break;
        }
        default: {  // a princess collar: a gold band set with gems and a great jewel
            // A little narrower and shallower than `c`, so the bright band lies along the upper
            // side of the darker one and leaves its lower edge in sight. The gems follow this
            // inner curve, but the great jewel hangs from the middle of `c`.
            const Chain inner = chain_of(base, half * 0.92, dip * 0.85, u);
            c.trace(cr);
            stroke(cr, kGoldLine, 10 * u);
            inner.trace(cr);
            stroke(cr, kGold, 6 * u);
            beads(cr, inner, look, 8, 3.5, true, u);
            motif(cr, Motif::sparkle, mid.x, mid.y - 14 * u, 17 * u);
            fill_item(cr, look, 6 * u);
            stroke(cr, kGoldLine, 2.5 * u);
            break;
        }
    }
}

void draw_shoe(cairo_t* cr, const ItemLook& look, Point foot, double u, double toward) {
    // Line widths scale with the shape, and a `toward` of -1 mirrors it: with u = 2 the toe at x
    // 18 lands 36 to the left of the foot. Neither factor may be 0, since cairo then puts the
    // whole context into an error state that the restore does not clear.
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    cairo_scale(cr, toward * u, u);
    shoe_shape(cr, look);
    cairo_restore(cr);
}

void draw_towel(cairo_t* cr, const Rig& r) {
    const double u = r.unit, cx = r.face.x, rx = r.face_rx;
    // The height of the towel's front edge in the middle, to within 1.5 units. The edge drops to
    // 30 units below it at the sides.
    const double front = r.eyes[0].y + r.brow_lift + 50 * u;
    const Rgba towel = parse_colour("#e6fbf6"), line = parse_colour("#7fcfc4");
    cairo_move_to(cr, cx - rx * 1.18, front - 30 * u);
    // The top of this curve is 142.5 units above `front`, not 200, as a cubic's middle goes only
    // three quarters of the way to its control points.
    cairo_curve_to(cr, cx - rx * 1.3, front + 200 * u, cx + rx * 1.3, front + 200 * u,
                   cx + rx * 1.18, front - 30 * u);
    cairo_curve_to(cr, cx + rx * 0.6, front + 8 * u, cx - rx * 0.6, front + 8 * u, cx - rx * 1.18,
                   front - 30 * u);
    cairo_close_path(cr);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
    for (int k = 1; k <= 3; ++k) {
        const double y = front + k * 30 * u;
        // The folds narrow as they rise, from 1.0 to 0.95 and 0.9 of the face's half width, to
        // follow the rounding of the towel.
        cairo_move_to(cr, cx - rx * (1.05 - 0.05 * k), y - 14 * u);
        cairo_curve_to(cr, cx - rx * 0.4, y + 16 * u, cx + rx * 0.4, y + 16 * u,
                       cx + rx * (1.05 - 0.05 * k), y - 14 * u);
        stroke(cr, with_alpha(line, 0.7), 4 * u);
    }
    // The knot spans 100 to 200 units above `front`, so it must come last to cover the towel's top
    // outline.
    ellipse(cr, cx + rx * 0.35, front + 150 * u, rx * 0.45, 50 * u);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
}

}  // namespace art
