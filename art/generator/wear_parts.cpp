/*
 * Paints hair, earrings, a necklace, a dress, shoes and a head towel with cairo, from the
 * measurements of a face or figure and the look of an item. A painter builds a path, fills it,
 * strokes the same path as its outline and then lays details on top, so the order of calls is the
 * stacking order. Heights grow upward: subtracting from y moves down the picture. Shapes are
 * appended to the context's current path, so that path must be empty when a painter is called.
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

// Side locks hang clear of the neck, so a necklace shows between them.
void side_locks(cairo_t* cr, const Point c, double rx, double ry, double top, double bottom,
                double outer, double inner) {
    // Both locks are (outer - inner) * rx wide and run from bottom * ry below the face centre to
    // top * ry above it. With outer 1.2 and inner 0.72 each is 0.48 rx wide and leaves 0.72 rx
    // free on its side of the centre.
    for (const double s : {-1.0, 1.0}) {
        const double x0 = s < 0 ? c.x - outer * rx : c.x + inner * rx;
        rounded_rect(cr, x0, c.y - bottom * ry, (outer - inner) * rx, (bottom + top) * ry,
                     rx * 0.22);
    }
}

// Only builds the path, from overlapping shapes; draw_hair paints it and then cuts the face out,
// so the shapes may cover the face freely.
void hair_outline(cairo_t* cr, const Rig& r, int style) {
    const Point c = r.face;
    const double rx = r.face_rx, ry = r.face_ry;
    switch (style) {
        case 0:  // long and straight
            ellipse(cr, c.x, c.y + 0.1 * ry, rx * 1.2, ry * 1.0);
            side_locks(cr, c, rx, ry, 0.2, 1.55, 1.2, 0.72);
            break;
        case 1:  // bob
            ellipse(cr, c.x, c.y + 0.08 * ry, rx * 1.22, ry * 1.02);
            side_locks(cr, c, rx, ry, 0.1, 0.85, 1.22, 0.7);
            break;
        case 2:  // top bun
            ellipse(cr, c.x, c.y + 0.12 * ry, rx * 1.14, ry * 0.98);
            ellipse(cr, c.x, c.y + 0.9 * ry, rx * 0.34, ry * 0.26);
            side_locks(cr, c, rx, ry, 0.1, 0.4, 1.14, 0.8);
            break;
        case 3:  // curls
            // Fifteen curls sit on an arc from -45 to 225 degrees, about 19.3 degrees apart. k = 7
            // lands at 90 degrees, the top of the head, and the gap is left under the chin.
            for (int k = 0; k <= 14; ++k) {
                const double a = -0.25 * kPi + k * 1.5 * kPi / 14;
                ellipse(cr, c.x + std::cos(a) * rx * 1.08, c.y + std::sin(a) * ry * 0.92, rx * 0.26,
                        ry * 0.24);
            }
            // Four more curls hang down each side, centred 0.3, 0.62, 0.94 and 1.26 ry below the
            // face centre. Both radii use rx, which keeps them round.
            for (int k = 0; k < 4; ++k) {
                for (int side = -1; side <= 1; side += 2) {
                    ellipse(cr, c.x + side * rx * 1.05, c.y - (0.3 + 0.32 * k) * ry, rx * 0.27,
                            rx * 0.27);
                }
            }
            ellipse(cr, c.x, c.y + 0.08 * ry, rx * 1.1, ry * 1.0);
            break;
        // Takes any style outside 0 to 3, while fringe gives straight bangs to 1 and 4 exactly, so
        // a new style number would get pigtails with a side-swept fringe.
        default:  // pigtails
            ellipse(cr, c.x, c.y + 0.1 * ry, rx * 1.14, ry * 1.0);
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, c.x + side * rx * 1.25, c.y - 0.45 * ry, rx * 0.34, ry * 0.72);
            }
            break;
    }
}

void fringe(cairo_t* cr, const Rig& r, int style) {
    const double u = r.unit, cx = r.face.x, rx = r.face_rx;
    // The lower edge is measured from the eyes, not from the face's size, so the fringe stays
    // above them on any rig. Its outer ends fall 60 units lower, at base.
    const double bottom = r.eyes[0].y + r.brow_lift + 22 * u;
    const double top = r.face.y + r.face_ry * 1.02;
    // The control points stand a third above the crown, so the curve reaches it.
    const double base = bottom - 60 * u, crown = base + (top - base) * 4 / 3;
    cairo_move_to(cr, cx - rx * 1.02, base);
    cairo_curve_to(cr, cx - rx * 1.02, crown, cx + rx * 1.02, crown, cx + rx * 1.02, base);
    if (style == 1 || style == 4) {  // straight bangs
        cairo_line_to(cr, cx + rx * 0.85, bottom);
        // Six points hang 14 units below the edge, each 1.7 / 6 of rx wide, going right to left.
        // The first has its tip at 0.708 rx and ends at 0.567 rx; the sixth ends at -0.85 rx,
        // mirroring the start.
        for (int k = 0; k < 6; ++k) {
            const double x = cx + rx * 0.85 - (k + 0.5) * rx * 1.7 / 6;
            cairo_line_to(cr, x, bottom - 14 * u);
            cairo_line_to(cr, x - rx * 1.7 / 12, bottom);
        }
    } else {  // side-swept
        cairo_curve_to(cr, cx + rx * 0.6, bottom + 30 * u, cx + rx * 0.1, bottom + 10 * u,
                       cx - rx * 0.3, bottom - 10 * u);
        // Ends at bottom - 60 * u, which is base, so the sweep meets the starting point and
        // closing the path adds no visible edge.
        cairo_curve_to(cr, cx - rx * 0.6, bottom - 24 * u, cx - rx * 0.9, bottom - 40 * u,
                       cx - rx * 1.02, bottom - 60 * u);
    }
    cairo_close_path(cr);
}

void strands(cairo_t* cr, const Rig& r, const ItemLook& look) {
    const double u = r.unit;
    for (int k = -2; k <= 2; ++k) {
        const double x = r.face.x + k * r.face_rx * 0.35;
        cairo_move_to(cr, x, r.face.y + r.face_ry * 1.0);
        cairo_curve_to(cr, x - 20 * u, r.face.y + r.face_ry * 0.8, x + 10 * u,
                       r.face.y + r.face_ry * 0.6, x - 8 * u, r.face.y + r.face_ry * 0.45);
    }
    stroke(cr, with_alpha(shade(look.colour, 0.45), 0.6), 4 * u);
}

// Each loop starts and ends at the knot. A curve stays inside its control points, so a loop
// reaches about 0.83 of size sideways: roughly 33 units for a size of 40.
void bow(cairo_t* cr, Point at, double size, const ItemLook& look) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, at.x, at.y);
        cairo_curve_to(cr, at.x + side * size, at.y + size * 0.9, at.x + side * size * 1.2,
                       at.y - size * 0.9, at.x, at.y);
    }
    fill(cr, look.accent);
    stroke(cr, line_of(look), size * 0.12);
    ellipse(cr, at.x, at.y, size * 0.22, size * 0.22);
    fill(cr, look.colour);
    // A fill leaves the path in place for a stroke to follow. The knot has no stroke, so its path
    // is dropped here or it would join the caller's next shape.
    cairo_new_path(cr);
}

// Each cut: where its hem falls and how wide it flares there.
struct DressCut {
    double hem_above_ankle;
    double half;
};

// Indexed directly by the look's style, which must therefore be 0 to 4. A larger first number is a
// shorter dress: style 2 ends 330 above the ankle, style 1 only 16.
constexpr DressCut kCuts[] = {{250, 82}, {16, 140}, {330, 96}, {20, 76}, {160, 108}};

double dress_hem(const Figure& f, int style) {
    return f.ankle_y + kCuts[style].hem_above_ankle;
}

// How far the dress stands off the body at the sides: the photo places it 3 points off
// the place dress-up does, and the body must not show beside it.
constexpr double kEase = 7;

}  // namespace

void draw_hair(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    // The hair is drawn in a group of its own because the clearing below erases whatever is on the
    // current surface. Without the group it would also erase the picture already painted under the
    // face.
    cairo_push_group(cr);
    hair_outline(cr, rig, look.style);
    fill_item(cr, look, 34 * u);
    stroke(cr, line_of(look), 4 * u);
    // The save and restore confine the clearing operator to the face and ears; left set, it would
    // make the fringe and strands erase instead of paint.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    face_outline(cr, rig);
    cairo_fill(cr);
    // The ears show through the hair, so earrings hang from them.
    for (const Point& ear : rig.ears) {
        ellipse(cr, ear.x, ear.y, rig.ear_rx, rig.ear_ry);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Has to follow the clearing, since it covers the upper part of the opening just cut.
    fringe(cr, rig, look.style);
    fill_item(cr, look, 34 * u);
    stroke(cr, line_of(look), 4 * u);
    strands(cr, rig, look);
    // The bow goes to patterns not listed here, so a pattern added to the enum gets one unless it
    // is also excluded.
    if (look.pattern != Pattern::plain && look.pattern != Pattern::dots &&
        look.pattern != Pattern::stripes && look.pattern != Pattern::hearts &&
        look.pattern != Pattern::stars) {
        bow(cr, {rig.face.x + rig.face_rx * 0.62, rig.face.y + rig.face_ry * 0.92}, 40 * u, look);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void draw_earring(cairo_t* cr, const ItemLook& look, Point lobe, double u) {
    // Higher styles hang lower: style 0 drops 10 units and style 4 drops 34. The motif's centre is
    // a further 13 units down, so at style 2 it sits 35 units below the lobe.
    const double drop = (10 + 6 * look.style) * u;
    const double r = 13 * u;
    // cairo_arc draws a line from the current point if there is one, so a leftover path would show
    // as a stray stroke to the ring.
    cairo_arc(cr, lobe.x, lobe.y, 4 * u, 0, 2 * kPi);
    stroke(cr, kGoldLine, 2.5 * u);
    cairo_move_to(cr, lobe.x, lobe.y - 4 * u);
    cairo_line_to(cr, lobe.x, lobe.y - drop);
    stroke(cr, kGold, 3 * u);
    motif(cr, look.motif, lobe.x, lobe.y - drop - r, r);
    fill_item(cr, look, 7 * u);
    stroke(cr, line_of(look), 2 * u);
    ellipse(cr, lobe.x - r * 0.35, lobe.y - drop - r * 0.6, r * 0.25, r * 0.18);
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.7));
    // The highlight is filled without a stroke; its path must go before the second earring of a
    // pair starts.
    cairo_new_path(cr);
}

void draw_necklace(cairo_t* cr, const ItemLook& look, Point base, double half, double u) {
    const double dip = (58 + 8 * look.style) * u;
    const Point left{base.x - half, base.y + 6 * u}, right{base.x + half, base.y + 6 * u};
    const Point low{base.x, base.y - dip};
    // A quadratic curve passes only halfway to its control point, so that point is set 1.35 dips
    // below the base. At style 0 the dip is 58 units and the middle of the chain lies about 36
    // units below the base.
    auto at = [&](double t) {
        const double s = 1 - t;
        return Point{s * s * left.x + 2 * s * t * low.x + t * t * right.x,
                     s * s * left.y + 2 * s * t * (low.y - dip * 0.35) + t * t * right.y};
    };
    cairo_move_to(cr, left.x, left.y);
    for (int k = 1; k <= 40; ++k) {
        const Point p = at(k / 40.0);
        cairo_line_to(cr, p.x, p.y);
    }
    stroke(cr, kGold, 4 * u);
    for (int k = 2; k <= 12; k += 2) {
        // k = 6 is t = 0.5, the lowest point of the chain, where the pendant hangs.
        if (k == 6) {
            continue;
        }
        const Point p = at(k / 12.0);
        ellipse(cr, p.x, p.y, 5.5 * u, 5.5 * u);
        fill_item(cr, look, 4 * u);
        stroke(cr, line_of(look), 1.2 * u);
    }
    const Point mid = at(0.5);
    const double r = 19 * u;
    cairo_move_to(cr, mid.x, mid.y);
    cairo_line_to(cr, mid.x, mid.y - 8 * u);
    stroke(cr, kGold, 3 * u);
    motif(cr, look.motif, mid.x, mid.y - 8 * u - r, r);
    fill_item(cr, look, 9 * u);
    stroke(cr, kGoldLine, 3 * u);
}

// Reads the same table as draw_dress, so framing follows a changed cut. The half width is that of
// the hem alone: the sleeves reach 13 past shoulder_half, and the scallops hang 7.5 below the hem.
void dress_extent(const Figure& figure, int style, double& top, double& hem, double& half) {
    top = figure.shoulder_y + 4;
    hem = dress_hem(figure, style);
    half = kCuts[style].half;
}

void draw_dress(cairo_t* cr, const Figure& f, const ItemLook& look) {
    const int style = look.style;
    const double cx = f.center_x, hem = dress_hem(f, style), half = kCuts[style].half;
    const double sy = f.shoulder_y, sh = f.shoulder_half + kEase;
    const double waist = f.waist_half + kEase, hip = f.hip_half + kEase;
    // This is a control height, not the neckline itself: the curve gets three quarters of the way
    // there. Style 2 dips to 20 below the shoulder line, the others to 12.5.
    const double neck = style == 2 ? sy - 26 : sy - 16;
    const double mermaid_knee = f.knee_y + 20;
    // Bodice from the left shoulder over the neckline to the right, then the right side down
    // to the hem; the left side mirrors it.
    cairo_move_to(cr, cx - 20, sy - 2);
    cairo_curve_to(cr, cx - 12, neck, cx + 12, neck, cx + 20, sy - 2);
    cairo_line_to(cr, cx + sh - 8, sy - 4);
    cairo_curve_to(cr, cx + sh + 2, sy - 14, cx + sh, sy - 36, cx + sh - 8, sy - 44);
    cairo_curve_to(cr, cx + waist + 2, f.waist_y + 40, cx + waist, f.waist_y + 20, cx + waist,
                   f.waist_y);
    if (style == 3) {  // close round the hips and knees, flaring below
        cairo_curve_to(cr, cx + hip + 4, f.hip_y + 10, cx + hip + 2, f.hip_y - 60, cx + 38,
                       mermaid_knee);
        cairo_curve_to(cr, cx + 40, mermaid_knee - 60, cx + half, hem + 40, cx + half, hem);
    } else {
        // The second control point stands straight above the hem's corner, so the side arrives
        // there vertically. Hip width plays no part here; only style 3 follows it.
        cairo_curve_to(cr, cx + waist + (half - waist) * 0.3, f.waist_y - 40, cx + half,
                       hem + (f.waist_y - hem) * 0.3, cx + half, hem);
    }
    // Eight scallops of half / 4 each span the full hem from right to left. With half = 82 each is
    // 20.5 wide, and the last ends exactly at cx - half, where the left side begins.
    for (int k = 0; k < 8; ++k) {  // scalloped hem
        const double x0 = cx + half - k * half / 4, x1 = x0 - half / 4;
        cairo_curve_to(cr, x0 - 4, hem - 10, x1 + 4, hem - 10, x1, hem);
    }
    // The left side uses the right side's control points in reverse order with x mirrored, so a
    // change to one side must be made on the other too.
    if (style == 3) {
        cairo_curve_to(cr, cx - half, hem + 40, cx - 40, mermaid_knee - 60, cx - 38, mermaid_knee);
        cairo_curve_to(cr, cx - hip - 2, f.hip_y - 60, cx - hip - 4, f.hip_y + 10, cx - waist,
                       f.waist_y);
    } else {
        cairo_curve_to(cr, cx - half, hem + (f.waist_y - hem) * 0.3,
                       cx - waist - (half - waist) * 0.3, f.waist_y - 40, cx - waist, f.waist_y);
    }
    cairo_curve_to(cr, cx - waist, f.waist_y + 20, cx - waist - 2, f.waist_y + 40, cx - sh + 8,
                   sy - 44);
    cairo_curve_to(cr, cx - sh, sy - 36, cx - sh - 2, sy - 14, cx - sh + 8, sy - 4);
    // Closing draws the left shoulder's straight edge, the mirror of the line that followed the
    // neckline.
    cairo_close_path(cr);
    fill_item(cr, look, 18);
    stroke(cr, line_of(look), 2.5);
    // Puffed sleeves over the round shoulders.
    for (const double s : {-1.0, 1.0}) {
        ellipse(cr, cx + s * (sh - 8), sy - 16, 14, 13);
        fill_item(cr, look, 18);
        stroke(cr, line_of(look), 2);
    }
    // Laid over the finished body and one unit wider on each side, so it hides the dress's outline
    // at the waist.
    rounded_rect(cr, cx - waist - 1, f.waist_y - 6, 2 * waist + 2, 13, 6);
    fill(cr, look.accent);
    stroke(cr, line_of(look), 2);
    bow(cr, {cx, f.waist_y + 1}, 12, look);
    if (style == 4) {  // tiers
        // Each tier line widens towards the hem: with half = 108 the first is about 78 to each
        // side and the second about 92. The factor would reach the full half at t = 1.
        for (const double t : {0.38, 0.68}) {
            const double y = f.waist_y + (hem - f.waist_y) * t;
            const double w = half * (0.55 + 0.45 * t);
            cairo_move_to(cr, cx - w, y);
            cairo_curve_to(cr, cx - w * 0.5, y - 12, cx + w * 0.5, y - 12, cx + w, y);
            stroke(cr, line_of(look), 2.5);
        }
    }
}

void draw_shoe(cairo_t* cr, const ItemLook& look, Point foot, double u, double toward) {
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    // A toward of -1 mirrors the shoe, so one set of coordinates serves both feet. From here on
    // lengths and line widths are in design units without u. Neither factor may be zero, as cairo
    // rejects a matrix that cannot be inverted.
    cairo_scale(cr, toward * u, u);
    // Seen from the front, its toe turned a little out: a round toe cap, a sole under it, and
    // a strap over the instep; the heeled ones stand on a small heel behind.
    const bool heeled = look.style % 2 == 1;
    if (heeled) {
        rounded_rect(cr, -12, -14, 7, 12, 2);
        fill(cr, shade(look.colour, -0.3));
        stroke(cr, line_of(look), 1.5);
    }
    cairo_move_to(cr, -13, 4);
    cairo_curve_to(cr, -15, -6, -10, -12, 0, -12);
    cairo_line_to(cr, 8, -12);
    cairo_curve_to(cr, 18, -12, 20, -4, 18, 2);
    cairo_curve_to(cr, 16, 8, 10, 10, 4, 9);
    cairo_curve_to(cr, 0, 3, -6, 3, -10, 8);
    cairo_close_path(cr);
    fill_item(cr, look, 6);
    stroke(cr, line_of(look), 2);
    rounded_rect(cr, -14, -14, 34, 3, 1.5);
    fill(cr, shade(look.colour, -0.25));
    // The sole has no stroke, so its path is cleared before the strap, which would otherwise
    // outline it as well.
    cairo_new_path(cr);
    cairo_move_to(cr, -9, 9);
    cairo_curve_to(cr, -6, 14, 2, 14, 5, 9);
    stroke(cr, shade(look.colour, -0.3), 2.5);
    motif(cr, look.motif, 8, -2, 5);
    fill(cr, look.accent);
    stroke(cr, line_of(look), 1);
    cairo_restore(cr);
}

void draw_towel(cairo_t* cr, const Rig& r) {
    const double u = r.unit, cx = r.face.x, rx = r.face_rx;
    // The edge is 28 units higher than the fringe's, measured from the same eye and brow values.
    const double front = r.eyes[0].y + r.brow_lift + 50 * u;
    const Rgba towel = parse_colour("#e6fbf6"), line = parse_colour("#7fcfc4");
    cairo_move_to(cr, cx - rx * 1.18, front - 30 * u);
    // Both control points are 230 units above the ends, so the dome peaks at three quarters of
    // that, 142.5 units above front. The lower edge curves back the same way and passes 1.5 units
    // below front in the middle.
    cairo_curve_to(cr, cx - rx * 1.3, front + 200 * u, cx + rx * 1.3, front + 200 * u,
                   cx + rx * 1.18, front - 30 * u);
    cairo_curve_to(cr, cx + rx * 0.6, front + 8 * u, cx - rx * 0.6, front + 8 * u, cx - rx * 1.18,
                   front - 30 * u);
    cairo_close_path(cr);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
    // The folds arch upward, 30 units apart, and shorten from 1.0 to 0.9 rx per side to stay
    // within the narrowing dome.
    for (int k = 1; k <= 3; ++k) {
        const double y = front + k * 30 * u;
        cairo_move_to(cr, cx - rx * (1.05 - 0.05 * k), y - 14 * u);
        cairo_curve_to(cr, cx - rx * 0.4, y + 16 * u, cx + rx * 0.4, y + 16 * u,
                       cx + rx * (1.05 - 0.05 * k), y - 14 * u);
        stroke(cr, with_alpha(line, 0.7), 4 * u);
    }
    // The tuck is painted last, to the right of the centre, so it covers the dome's outline; its
    // top is 200 units above front.
    ellipse(cr, cx + rx * 0.35, front + 150 * u, rx * 0.45, 50 * u);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
}

}  // namespace art
