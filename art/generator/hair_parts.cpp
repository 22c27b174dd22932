#include <cmath>

#include "art/generator/face_parts.h"
#include "art/generator/shapes.h"
#include "art/generator/wear_parts.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// The frame every hairstyle is laid out in: the face's half width as the unit, from the eye
/// line; the makeup close-up and the dress-up figure share it. No hair rises more than 1.45
/// units over the eyes: the photo popup's phone hides the figure's hair below that.
struct HairFrame {
    double cx, eye, top, h;
    Point at(double x, double y) const { return {cx + x * h, eye + y * h}; }
};

HairFrame frame_of(const Rig& r) {
    return {r.face.x, r.eyes[0].y, r.face.y + r.face_ry, r.face_rx};
}

void move(cairo_t* cr, const HairFrame& f, double x, double y) {
    const Point p = f.at(x, y);
    cairo_move_to(cr, p.x, p.y);
}

void curve(cairo_t* cr, const HairFrame& f, double x1, double y1, double x2, double y2, double x,
           double y) {
    const Point a = f.at(x1, y1), b = f.at(x2, y2), c = f.at(x, y);
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
}

void blob(cairo_t* cr, const HairFrame& f, double x, double y, double rx, double ry) {
    const Point c = f.at(x, y);
    ellipse(cr, c.x, c.y, rx * f.h, ry * f.h);
}

// The cap of hair over the skull, from ear to ear above the face.
void cap(cairo_t* cr, const HairFrame& f, double width, double rise) {
    const double crown = (f.top - f.eye) / f.h + rise;
    blob(cr, f, 0, 0.1, width, crown - 0.1);
}

// A lock hanging beside the face from the temple down to `end` (in units below the eyes),
// its tip curling towards `curl` (-1 in, 1 out).
void side_lock(cairo_t* cr, const HairFrame& f, double s, double outer, double inner, double end,
               double curl) {
    move(cr, f, s * inner, 0.3);
    curve(cr, f, s * inner, -0.4, s * (inner - 0.05), end + 0.6, s * (inner + curl * 0.1), end);
    curve(cr, f, s * (inner + 0.1), end - 0.12, s * (outer + 0.02), end - 0.08, s * outer,
          end + 0.15);
    curve(cr, f, s * (outer + 0.06), end + 0.9, s * (outer + 0.02), 0.0, s * 1.08, 0.3);
    cairo_close_path(cr);
}

// A braid of beads of hair from (x, y0) down to y1.
void braid(cairo_t* cr, const HairFrame& f, double x0, double y0, double x1, double y1,
           double width) {
    const int beads = 5;
    for (int k = 0; k < beads; ++k) {
        const double t = (k + 0.5) / beads;
        const double w = width * (1 - 0.25 * t);
        blob(cr, f, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w, (y0 - y1) / beads * 0.62);
    }
}

void ponytail(cairo_t* cr, const HairFrame& f, double s) {
    move(cr, f, s * 0.55, 1.25);
    curve(cr, f, s * 1.32, 1.5, s * 1.3, 0.2, s * 1.16, -0.9);
    curve(cr, f, s * 1.06, -0.3, s * 1.05, 0.5, s * 0.8, 0.9);
    cairo_close_path(cr);
}

void curls(cairo_t* cr, const HairFrame& f, double end) {
    for (int k = 0; k <= 12; ++k) {
        const double a = -0.08 * kPi + k * 1.16 * kPi / 12;
        blob(cr, f, std::cos(a) * 0.98, 0.05 + std::sin(a) * ((f.top - f.eye) / f.h - 0.08), 0.27,
             0.2);
    }
    for (const double s : {-1.0, 1.0}) {
        for (double y = 0.1; y > end; y -= 0.42) {
            blob(cr, f, s * 1.03, y, 0.22, 0.22);
        }
    }
}

// The hair's mass for each style, behind the face; the face and the ears are cleared from it.
void hair_mass(cairo_t* cr, const HairFrame& f, int style) {
    switch (style) {
        case 0:  // long and straight, to the shoulders
            cap(cr, f, 1.14, 0.12);
            for (const double s : {-1.0, 1.0}) {
                side_lock(cr, f, s, 1.24, 0.78, -1.95, 1);
            }
            break;
        case 1:  // a bob
            cap(cr, f, 1.2, 0.12);
            for (const double s : {-1.0, 1.0}) {
                side_lock(cr, f, s, 1.26, 0.74, -0.95, -1);
            }
            break;
        case 2:  // a high ponytail swinging to one side
            cap(cr, f, 1.1, 0.06);
            ponytail(cr, f, 1);
            break;
        case 3:  // two braids
            cap(cr, f, 1.1, 0.08);
            for (const double s : {-1.0, 1.0}) {
                braid(cr, f, s * 1.0, -0.25, s * 0.98, -1.95, 0.2);
            }
            break;
        case 4:  // space buns
            cap(cr, f, 1.1, 0.06);
            for (const double s : {-1.0, 1.0}) {
                blob(cr, f, s * 0.74, (f.top - f.eye) / f.h - 0.2, 0.32, 0.28);
            }
            break;
        case 5:  // big curls
            curls(cr, f, -1.6);
            cap(cr, f, 1.08, 0.08);
            break;
        case 6:  // long princess waves
            cap(cr, f, 1.16, 0.12);
            for (const double s : {-1.0, 1.0}) {
                side_lock(cr, f, s, 1.26, 0.76, -1.9, 1);
                for (int k = 0; k < 4; ++k) {
                    blob(cr, f, s * (1.18 - 0.02 * k), -0.3 - 0.42 * k, 0.11, 0.2);
                }
            }
            break;
        case 7:  // bunches with ringlets
            cap(cr, f, 1.1, 0.08);
            for (const double s : {-1.0, 1.0}) {
                blob(cr, f, s * 1.1, 0.35, 0.15, 0.15);
                for (int k = 0; k < 3; ++k) {
                    blob(cr, f, s * (1.1 - 0.02 * k), 0.05 - 0.42 * k, 0.14, 0.24);
                }
            }
            break;
        case 8:  // a ballerina bun
            cap(cr, f, 1.08, 0.02);
            blob(cr, f, 0, (f.top - f.eye) / f.h - 0.05, 0.42, 0.22);
            break;
        default:  // a long side braid, over one shoulder
            cap(cr, f, 1.14, 0.1);
            braid(cr, f, 0.98, 0.1, 0.82, -1.95, 0.26);
            side_lock(cr, f, -1, 1.2, 0.78, -0.6, -1);
            break;
    }
}

// The fringe over the forehead, drawn over the face.
void fringe(cairo_t* cr, const Rig& r, const HairFrame& f, int style) {
    const double brow = (r.brow_lift + 20 * r.unit) / f.h;
    // A curve reaches three quarters of the way to its control points: these stand high
    // enough for the fringe to cover the top of the face.
    // The fringe's sides end above the ears, which stay clear for the earrings.
    const double ear_top = (r.ears[0].y + r.ear_ry - f.eye) / f.h;
    const double base = ear_top + 0.03, crown = (f.top - f.eye) / f.h + 0.08;
    const double control = base + (crown - base) / 0.75;
    move(cr, f, -1.03, base);
    curve(cr, f, -1.05, control, 1.05, control, 1.03, base);
    const int kind = style % 3;
    if (style == 1 || style == 7) {  // straight bangs
        cairo_line_to(cr, f.at(0.88, brow).x, f.at(0.88, brow).y);
        for (int k = 0; k < 7; ++k) {
            const double x = 0.88 - (k + 0.5) * 1.76 / 7;
            const Point tip = f.at(x, brow - 0.14), next = f.at(x - 1.76 / 14, brow);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_line_to(cr, next.x, next.y);
        }
    } else if (style == 2 || style == 4 || style == 8) {  // combed back, a low line
        curve(cr, f, 0.7, brow + 0.25, 0.35, brow + 0.35, 0, brow + 0.32);
        curve(cr, f, -0.35, brow + 0.35, -0.7, brow + 0.25, -1.03, base);
    } else if (kind == 0) {  // swept to the left
        curve(cr, f, 0.6, brow + 0.45, 0.1, brow + 0.25, -0.35, brow + 0.05);
        curve(cr, f, -0.65, brow - 0.05, -0.95, brow - 0.3, -1.03, base);
    } else {  // parted in the middle
        curve(cr, f, 0.85, brow + 0.1, 0.3, brow + 0.3, 0, brow + 0.55);
        curve(cr, f, -0.3, brow + 0.3, -0.85, brow + 0.1, -1.03, base);
    }
    cairo_close_path(cr);
}

// Strands drawn inside the fringe, so none pokes out of the hair.
void strands(cairo_t* cr, const Rig& r, const HairFrame& f, int style, Rgba hair) {
    cairo_save(cr);
    fringe(cr, r, f, style);
    cairo_clip(cr);
    const double crown = (f.top - f.eye) / f.h;
    for (int k = -3; k <= 3; ++k) {
        const double x = k * 0.26;
        move(cr, f, x * 0.4, crown + 0.1);
        curve(cr, f, x * 0.8, crown - 0.2, x * 1.1, crown - 0.5, x * 1.2, crown - 0.9);
    }
    stroke(cr, with_alpha(shade(hair, -0.35), 0.5), 2.5 * r.unit + 0.4);
    blob(cr, f, -0.35, crown - 0.22, 0.3, 0.08);
    fill(cr, with_alpha(shade(hair, 0.55), 0.55));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void bow(cairo_t* cr, Point at, double size, const ItemLook& look) {
    draw_bow(cr, at, size, look.colour, shade(look.colour, -0.4));
}

void tiara(cairo_t* cr, const HairFrame& f, const ItemLook& look, double u) {
    const double y = (f.top - f.eye) / f.h - 0.12;
    move(cr, f, -0.5, y);
    for (int k = 0; k <= 4; ++k) {
        const double x = -0.5 + k * 0.25;
        const Point tip = f.at(x, y + (k == 2 ? 0.24 : 0.15));
        const Point dip = f.at(x + 0.125, y + 0.04);
        cairo_line_to(cr, tip.x, tip.y);
        if (k < 4) {
            cairo_line_to(cr, dip.x, dip.y);
        }
    }
    cairo_close_path(cr);
    fill(cr, parse_colour("#ffd84a"));
    stroke(cr, parse_colour("#b07f0a"), 2 * u + 0.4);
    const Point gem = f.at(0, y + 0.1);
    motif(cr, Motif::diamond, gem.x, gem.y, 0.07 * f.h);
    fill(cr, look.colour);
    stroke(cr, parse_colour("#ffffff"), 1.5 * u + 0.3);
}

// The bows, clips and crowns of each style, in the item's colour.
void trimmings(cairo_t* cr, const HairFrame& f, const ItemLook& look, int style, double u) {
    const double crown = (f.top - f.eye) / f.h;
    switch (style) {
        case 0:
            bow(cr, f.at(0.72, crown - 0.25), 0.2 * f.h, look);
            break;
        case 2:
            bow(cr, f.at(0.62, 1.02), 0.2 * f.h, look);
            break;
        case 3:
            for (const double s : {-1.0, 1.0}) {
                bow(cr, f.at(s * 0.92, -1.95), 0.17 * f.h, look);
            }
            break;
        case 5:
            for (const double s : {-1.0, 1.0}) {
                const Point p = f.at(s * 0.7, crown - 0.2);
                heart(cr, p.x, p.y, 0.26 * f.h);
                fill(cr, look.colour);
                stroke(cr, parse_colour("#ffffff"), 2 * u + 0.4);
            }
            break;
        case 6:
            tiara(cr, f, look, u);
            break;
        case 7:
            for (const double s : {-1.0, 1.0}) {
                bow(cr, f.at(s * 1.06, 0.42), 0.17 * f.h, look);
            }
            break;
        case 8:
            for (int k = -3; k <= 3; ++k) {
                const Point p = f.at(k * 0.26, crown - 0.1 + 0.16 * std::cos(k * 0.45));
                motif(cr, Motif::flower, p.x, p.y, 0.11 * f.h);
                fill(cr, k % 2 == 0 ? look.colour : look.accent);
                stroke(cr, shade(look.colour, -0.4), 1.5 * u + 0.3);
            }
            break;
        case 9: {
            const Point p = f.at(0.72, crown - 0.3);
            star(cr, p.x, p.y, 0.17 * f.h, 0.08 * f.h, 5);
            fill(cr, look.colour);
            stroke(cr, parse_colour("#ffffff"), 2 * u + 0.4);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void draw_hair(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    const HairFrame f = frame_of(rig);
    const int style = look.style;
    // The hair is the look's hair colour; its bows and clips take the item's own colours.
    const Rgba hair = look.colour, line = shade(hair, -0.45);
    const ItemLook trim = item_look(style + 1);
    cairo_push_group(cr);
    hair_mass(cr, f, style);
    fill_gradient(cr, shade(hair, 0.15), shade(hair, -0.12));
    stroke(cr, line, 4 * u + 0.3);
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
    fringe(cr, rig, f, style);
    fill_gradient(cr, shade(hair, 0.2), hair);
    stroke(cr, line, 4 * u + 0.3);
    strands(cr, rig, f, style, hair);
    trimmings(cr, f, trim, style, u);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace art
