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
    for (const double s : {-1.0, 1.0}) {
        const double x0 = s < 0 ? c.x - outer * rx : c.x + inner * rx;
        rounded_rect(cr, x0, c.y - bottom * ry, (outer - inner) * rx, (bottom + top) * ry,
                     rx * 0.22);
    }
}

void hair_outline(cairo_t* cr, const Rig& r, int style) {
    const Point c = r.face;
    const double rx = r.face_rx, ry = r.face_ry;
    switch (style) {
        case 0:  // long and straight
            ellipse(cr, c.x, c.y + 0.12 * ry, rx * 1.2, ry * 1.08);
            side_locks(cr, c, rx, ry, 0.2, 1.55, 1.2, 0.72);
            break;
        case 1:  // bob
            ellipse(cr, c.x, c.y + 0.08 * ry, rx * 1.22, ry * 1.1);
            side_locks(cr, c, rx, ry, 0.1, 0.85, 1.22, 0.7);
            break;
        case 2:  // top bun
            ellipse(cr, c.x, c.y + 0.15 * ry, rx * 1.14, ry * 1.02);
            ellipse(cr, c.x, c.y + 1.18 * ry, rx * 0.44, rx * 0.4);
            side_locks(cr, c, rx, ry, 0.1, 0.4, 1.14, 0.8);
            break;
        case 3:  // curls
            for (int k = 0; k <= 14; ++k) {
                const double a = -0.25 * kPi + k * 1.5 * kPi / 14;
                ellipse(cr, c.x + std::cos(a) * rx * 1.08, c.y + 0.1 * ry + std::sin(a) * ry * 1.02,
                        rx * 0.3, rx * 0.3);
            }
            for (int k = 0; k < 4; ++k) {
                for (int side = -1; side <= 1; side += 2) {
                    ellipse(cr, c.x + side * rx * 1.05, c.y - (0.3 + 0.32 * k) * ry, rx * 0.27,
                            rx * 0.27);
                }
            }
            ellipse(cr, c.x, c.y + 0.1 * ry, rx * 1.1, ry * 1.05);
            break;
        default:  // pigtails
            ellipse(cr, c.x, c.y + 0.12 * ry, rx * 1.14, ry * 1.04);
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, c.x + side * rx * 1.25, c.y - 0.45 * ry, rx * 0.34, ry * 0.72);
            }
            break;
    }
}

void fringe(cairo_t* cr, const Rig& r, int style) {
    const double u = r.unit, cx = r.face.x, rx = r.face_rx;
    const double bottom = r.eyes[0].y + r.brow_lift + 22 * u;
    const double top = r.face.y + r.face_ry * 1.02;
    cairo_move_to(cr, cx - rx * 1.02, bottom - 60 * u);
    cairo_curve_to(cr, cx - rx * 1.02, top, cx + rx * 1.02, top, cx + rx * 1.02, bottom - 60 * u);
    if (style == 1 || style == 4) {  // straight bangs
        cairo_line_to(cr, cx + rx * 0.85, bottom);
        for (int k = 0; k < 6; ++k) {
            const double x = cx + rx * 0.85 - (k + 0.5) * rx * 1.7 / 6;
            cairo_line_to(cr, x, bottom - 14 * u);
            cairo_line_to(cr, x - rx * 1.7 / 12, bottom);
        }
    } else {  // side-swept
        cairo_curve_to(cr, cx + rx * 0.6, bottom + 30 * u, cx + rx * 0.1, bottom + 10 * u,
                       cx - rx * 0.3, bottom - 10 * u);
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
    cairo_new_path(cr);
}

double dress_hem(const Figure& f, int style) {
    constexpr double kHems[] = {470, 176, 545, 178, 380};
    return kHems[style] + (f.ankle_y - 150);
}

double dress_half(int style) {
    constexpr double kHalves[] = {96, 150, 84, 108, 116};
    return kHalves[style];
}

}  // namespace

void draw_hair(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    cairo_push_group(cr);
    hair_outline(cr, rig, look.style);
    fill_item(cr, look, 34 * u);
    stroke(cr, line_of(look), 4 * u);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    face_outline(cr, rig);
    cairo_fill(cr);
    cairo_restore(cr);
    fringe(cr, rig, look.style);
    fill_item(cr, look, 34 * u);
    stroke(cr, line_of(look), 4 * u);
    strands(cr, rig, look);
    if (look.pattern != Pattern::plain && look.pattern != Pattern::dots &&
        look.pattern != Pattern::stripes && look.pattern != Pattern::hearts &&
        look.pattern != Pattern::stars) {
        bow(cr, {rig.face.x + rig.face_rx * 0.62, rig.face.y + rig.face_ry * 0.92}, 40 * u, look);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void draw_earring(cairo_t* cr, const ItemLook& look, Point lobe, double u) {
    const double drop = (10 + 6 * look.style) * u;
    const double r = 13 * u;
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
    cairo_new_path(cr);
}

void draw_necklace(cairo_t* cr, const ItemLook& look, Point base, double half, double u) {
    const double dip = (58 + 8 * look.style) * u;
    const Point left{base.x - half, base.y + 6 * u}, right{base.x + half, base.y + 6 * u};
    const Point low{base.x, base.y - dip};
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

void dress_extent(const Figure& figure, int style, double& top, double& hem, double& half) {
    top = figure.shoulder_y + 4;
    hem = dress_hem(figure, style);
    half = dress_half(style);
}

void draw_dress(cairo_t* cr, const Figure& f, const ItemLook& look) {
    const int style = look.style;
    const double cx = f.center_x, hem = dress_hem(f, style), half = dress_half(style);
    const double top = f.shoulder_y - 6;
    const double neck = style == 2 ? f.shoulder_y - 34 : f.shoulder_y - 22;
    cairo_move_to(cr, cx - f.shoulder_half * 0.72, top);
    cairo_curve_to(cr, cx - 18, neck, cx + 18, neck, cx + f.shoulder_half * 0.72, top);
    cairo_line_to(cr, cx + f.shoulder_half * 0.9, top - 8);
    cairo_curve_to(cr, cx + f.waist_half + 14, f.waist_y + 70, cx + f.waist_half + 3,
                   f.waist_y + 20, cx + f.waist_half + 3, f.waist_y);
    if (style == 3) {
        cairo_curve_to(cr, cx + f.hip_half + 4, f.hip_y, cx + 40, 360, cx + 46, 320);
        cairo_curve_to(cr, cx + 60, 260, cx + half, hem + 30, cx + half, hem);
    } else {
        cairo_curve_to(cr, cx + half * 0.45, f.waist_y - 40, cx + half, hem + 80, cx + half, hem);
    }
    for (int k = 0; k < 8; ++k) {  // scalloped hem
        const double x0 = cx + half - k * half / 4, x1 = x0 - half / 4;
        cairo_curve_to(cr, x0 - 4, hem - 12, x1 + 4, hem - 12, x1, hem);
    }
    if (style == 3) {
        cairo_curve_to(cr, cx - half, hem + 30, cx - 60, 260, cx - 46, 320);
        cairo_curve_to(cr, cx - 40, 360, cx - f.hip_half - 4, f.hip_y, cx - f.waist_half - 3,
                       f.waist_y);
    } else {
        cairo_curve_to(cr, cx - half, hem + 80, cx - half * 0.45, f.waist_y - 40,
                       cx - f.waist_half - 3, f.waist_y);
    }
    cairo_curve_to(cr, cx - f.waist_half - 3, f.waist_y + 20, cx - f.waist_half - 14,
                   f.waist_y + 70, cx - f.shoulder_half * 0.9, top - 8);
    cairo_close_path(cr);
    fill_item(cr, look, 22);
    stroke(cr, line_of(look), 2.5);
    rounded_rect(cr, cx - f.waist_half - 4, f.waist_y - 6, 2 * f.waist_half + 8, 14, 6);
    fill(cr, look.accent);
    stroke(cr, line_of(look), 2);
    motif(cr, look.motif, cx, f.waist_y + 1, 9);
    fill(cr, look.colour);
    stroke(cr, line_of(look), 1.5);
    if (style == 4) {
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
    // Drawn a quarter larger than the foot, so the shoe reads at the figure's small size.
    constexpr double kSize = 1.25;
    cairo_translate(cr, foot.x, foot.y);
    cairo_scale(cr, toward * u * kSize, u * kSize);
    // In profile, toe out, the opening round the ankle: heel, topline, vamp, toe, sole.
    const bool heeled = look.style % 2 == 1;
    const double sole = heeled ? -4 : -8;
    cairo_move_to(cr, -16, sole);
    cairo_line_to(cr, -17, 3);
    cairo_curve_to(cr, -16, 7, -12, 7, -9, 5);
    cairo_curve_to(cr, -4, 1, 2, 1, 6, 4);
    cairo_curve_to(cr, 14, 7, 24, 4, 25, -3);
    cairo_curve_to(cr, 25, -7, 22, -8, 18, -8);
    cairo_line_to(cr, 8, -8);
    cairo_curve_to(cr, 0, -8, -6, sole, -16, sole);
    cairo_close_path(cr);
    fill_item(cr, look, 7);
    stroke(cr, line_of(look), 2);
    if (heeled) {
        cairo_move_to(cr, -16, sole);
        cairo_line_to(cr, -10, sole);
        cairo_line_to(cr, -11, -10);
        cairo_line_to(cr, -15, -10);
        cairo_close_path(cr);
    }
    rounded_rect(cr, 6, -10, 20, 3, 1.5);
    fill(cr, shade(look.colour, -0.45));
    cairo_new_path(cr);
    // An ankle strap and the item's motif on the vamp.
    cairo_move_to(cr, -6, 3);
    cairo_curve_to(cr, -7, 7, -5, 10, -2, 11);
    stroke(cr, shade(look.colour, -0.3), 2.5);
    motif(cr, look.motif, 14, 1, 4);
    fill(cr, look.accent);
    stroke(cr, line_of(look), 1);
    cairo_restore(cr);
}

void draw_towel(cairo_t* cr, const Rig& r) {
    const double u = r.unit, cx = r.face.x, rx = r.face_rx;
    const double front = r.eyes[0].y + r.brow_lift + 50 * u;
    const Rgba towel = parse_colour("#e6fbf6"), line = parse_colour("#7fcfc4");
    cairo_move_to(cr, cx - rx * 1.18, front - 30 * u);
    cairo_curve_to(cr, cx - rx * 1.3, front + 200 * u, cx + rx * 1.3, front + 200 * u,
                   cx + rx * 1.18, front - 30 * u);
    cairo_curve_to(cr, cx + rx * 0.6, front + 8 * u, cx - rx * 0.6, front + 8 * u, cx - rx * 1.18,
                   front - 30 * u);
    cairo_close_path(cr);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
    for (int k = 1; k <= 3; ++k) {
        const double y = front + k * 30 * u;
        cairo_move_to(cr, cx - rx * (1.05 - 0.05 * k), y - 14 * u);
        cairo_curve_to(cr, cx - rx * 0.4, y + 16 * u, cx + rx * 0.4, y + 16 * u,
                       cx + rx * (1.05 - 0.05 * k), y - 14 * u);
        stroke(cr, with_alpha(line, 0.7), 4 * u);
    }
    ellipse(cr, cx + rx * 0.35, front + 150 * u, rx * 0.45, 50 * u);
    fill(cr, towel);
    stroke(cr, line, 5 * u);
}

}  // namespace art
