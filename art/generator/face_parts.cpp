/*
 * Draws the character's body, face and makeup with cairo, with every position taken from a Rig and
 * y growing upwards, so a larger y is higher on the face. Most sizes are multiplied by the rig's
 * unit, while the legs, torso and arms use plain figure units. The body picture has real holes
 * where the eyes are: whites and irises go on the canvas first, the body is composited over them,
 * and shadow, lashes, blush and lips follow on top. The path helpers only build a shape, and their
 * callers fill and stroke it. Eye 0, ear 0 and side 0 are the ones on the left of the picture.
 */
#include "art/generator/face_parts.h"

#include <algorithm>
#include <cmath>

#include "art/generator/shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The body, the arms, the head and the eye close-up are painted by separate calls, so they share
// these colours to match where they meet.
const Rgba kSkin = parse_colour("#ffdcc8");
const Rgba kSkinShade = parse_colour("#f6bfa5");
const Rgba kSkinLine = parse_colour("#d98e72");
const Rgba kBrow = parse_colour("#7a4a36");
const Rgba kLid = parse_colour("#5b3526");
const Rgba kIris = parse_colour("#8a5530");
const Rgba kRobe = parse_colour("#ffffff");
const Rgba kRobeLine = parse_colour("#9fd9d3");
const Rgba kTop = parse_colour("#ffe1ef");
const Rgba kTopLine = parse_colour("#f29cc4");
const Rgba kSpaHair = parse_colour("#6b3f2a");

// Must run before the face is filled, because the face covers the inner part of each ear.
void ears(cairo_t* cr, const Rig& r) {
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        const Point e = r.ears[side];
        ellipse(cr, e.x, e.y, r.ear_rx, r.ear_ry);
        fill(cr, kSkin);
        // The added 0.5 keeps the line visible on a small rig: at a unit of 0.25 it is 1.25 wide
        // instead of 0.75.
        stroke(cr, kSkinLine, 3 * r.unit + 0.5);
        // The inner shade is pushed away from the face by a fifth of the ear's width, towards the
        // part that the face leaves uncovered.
        ellipse(cr, e.x + sign * r.ear_rx * 0.2, e.y + r.ear_ry * 0.05, r.ear_rx * 0.46,
                r.ear_ry * 0.6);
        fill(cr, kSkinShade);
        cairo_new_path(cr);
    }
}

// The rectangle starts 40 units below the neck base and ends 40 units below the centre of the
// face. Both ends are meant to be overlapped: clothes or chest cover the bottom and the head
// covers the top, so this has to be drawn before them.
void neck(cairo_t* cr, const Rig& r) {
    const double u = r.unit;
    cairo_rectangle(cr, r.face.x - r.neck_half, r.neck_base.y - 40 * u, 2 * r.neck_half,
                    r.face.y - r.neck_base.y);
    fill(cr, kSkin);
    cairo_new_path(cr);
    // The chin's shadow follows the chin and fades down the neck, so it reads as no band.
    cairo_save(cr);
    // The same rectangle again, now as a clip: the shadow is laid on with a paint that would
    // otherwise cover the whole surface. The save and restore around it keep the clip from
    // reaching later drawing.
    cairo_rectangle(cr, r.face.x - r.neck_half, r.neck_base.y - 40 * u, 2 * r.neck_half,
                    r.face.y - r.neck_base.y);
    cairo_clip(cr);
    const double chin = r.face.y - r.face_ry;
    cairo_pattern_t* g = cairo_pattern_create_radial(r.face.x, chin + 10 * u, 0, r.face.x,
                                                     chin + 10 * u, r.neck_half * 1.4);
    cairo_pattern_add_color_stop_rgba(g, 0, kSkinShade.r, kSkinShade.g, kSkinShade.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.6, kSkinShade.r, kSkinShade.g, kSkinShade.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, kSkinShade.r, kSkinShade.g, kSkinShade.b, 0);
    cairo_matrix_t squash;
    cairo_matrix_init_translate(&squash, r.face.x, chin + 10 * u);
    // A pattern matrix maps drawing space to pattern space, so scaling y by 2.2 makes the shadow
    // flatter, not taller. It reaches 1.4 neck halves sideways but only 1.4 / 2.2, about 0.64,
    // downwards.
    cairo_matrix_scale(&squash, 1, 2.2);
    cairo_matrix_translate(&squash, -r.face.x, -(chin + 10 * u));
    cairo_pattern_set_matrix(g, &squash);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The sign points from the nose to the temple, so one set of numbers serves both sides: each brow
// starts 44 units towards the nose and ends 52 units towards the temple.
void brows(cairo_t* cr, const Rig& r) {
    const double u = r.unit;
    for (int i = 0; i < 2; ++i) {
        const Point e = r.eyes[i];
        const double outer = i == 0 ? -1 : 1;
        const double y = e.y + r.brow_lift;
        cairo_move_to(cr, e.x - outer * 44 * u, y - 6 * u);
        cairo_curve_to(cr, e.x - outer * 10 * u, y + 10 * u, e.x + outer * 30 * u, y + 10 * u,
                       e.x + outer * 52 * u, y - 8 * u);
        stroke(cr, kBrow, 10 * u);
    }
}

void nose_and_cheeks(cairo_t* cr, const Rig& r) {
    const double u = r.unit;
    // The nose sits midway between eye and mouth height, a little lower, so it follows any rig.
    // Its control points lie below its ends, which draws only the underside of the nose.
    const double ny = (r.eyes[0].y + r.mouth.y) / 2 - 4 * u;
    cairo_move_to(cr, r.face.x - 12 * u, ny);
    cairo_curve_to(cr, r.face.x - 6 * u, ny - 9 * u, r.face.x + 6 * u, ny - 9 * u,
                   r.face.x + 12 * u, ny);
    stroke(cr, kSkinLine, 4 * u);
    for (const Point& c : r.cheeks) {
        ellipse(cr, c.x, c.y, 40 * u, 22 * u);
        fill(cr, with_alpha(parse_colour("#ffb4a8"), 0.35));
        cairo_new_path(cr);
    }
}

// The single definition of the eye hole. Cutting the body, keeping eye shadow off the eye and
// clipping the close-up all use it, so a change here moves all three together.
void eye_opening(cairo_t* cr, const Rig& r, int i) {
    ellipse(cr, r.eyes[i].x, r.eyes[i].y, r.eye_rx, r.eye_ry);
}

// Each lid line is an arc of a unit circle stretched to the eye's size. The upper arc is dark and
// nearly a full half turn; the lower one is shorter, thinner and partly transparent.
void lids(cairo_t* cr, const Rig& r) {
    for (int i = 0; i < 2; ++i) {
        const Point e = r.eyes[i];
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        cairo_scale(cr, r.eye_rx, r.eye_ry);
        cairo_arc(cr, 0, 0, 1, 0.05 * kPi, 0.95 * kPi);
        // The stretch is undone before stroking. The path keeps its shape, but the pen would
        // otherwise be scaled too and give a line of uneven width.
        cairo_restore(cr);
        stroke(cr, kLid, 5 * r.unit);
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        cairo_scale(cr, r.eye_rx, r.eye_ry);
        cairo_arc(cr, 0, 0, 1, 1.15 * kPi, 1.85 * kPi);
        cairo_restore(cr);
        stroke(cr, with_alpha(kSkinLine, 0.8), 2.5 * r.unit);
    }
}

// The collar is a V cut into the outline, its point 120 units below the neck base, so the neck
// drawn earlier shows through it.
void robe(cairo_t* cr, const Rig& r) {
    const double u = r.unit, cx = r.face.x, top = r.neck_base.y;
    cairo_move_to(cr, cx - 300 * u, top - 330 * u);
    cairo_curve_to(cr, cx - 300 * u, top - 40 * u, cx - 200 * u, top + 10 * u, cx - 90 * u,
                   top + 10 * u);
    cairo_line_to(cr, cx, top - 120 * u);
    cairo_line_to(cr, cx + 90 * u, top + 10 * u);
    cairo_curve_to(cr, cx + 200 * u, top + 10 * u, cx + 300 * u, top - 40 * u, cx + 300 * u,
                   top - 330 * u);
    cairo_close_path(cr);
    fill(cr, kRobe);
    stroke(cr, kRobeLine, 6 * u);
    // The overlapping front edge, drawn as one line from the left of the collar to past the
    // middle. At the middle it is about 162 units below the neck base, clear of the V's point at
    // 120.
    cairo_move_to(cr, cx - 90 * u, top + 10 * u);
    cairo_line_to(cr, cx + 20 * u, top - 200 * u);
    stroke(cr, kRobeLine, 6 * u);
}

// Drawn before everything else in the robe picture, so only the rim that is wider than the face,
// by 16 percent, and the part above it stay in sight.
void spa_hair_behind(cairo_t* cr, const Rig& r) {
    ellipse(cr, r.face.x, r.face.y + 20 * r.unit, r.face_rx * 1.16, r.face_ry * 1.02);
    fill(cr, kSpaHair);
    cairo_new_path(cr);
}

// Skin first, clothing second: shoulders and chest are one closed shape, and the top is laid over
// it so that bare skin remains above the neckline.
void bust(cairo_t* cr, const Rig& r) {
    const double u = r.unit, cx = r.face.x, top = r.neck_base.y;
    cairo_move_to(cr, cx - 290 * u, top - 420 * u);
    cairo_curve_to(cr, cx - 290 * u, top - 110 * u, cx - 230 * u, top - 20 * u, cx - 120 * u,
                   top - 10 * u);
    cairo_curve_to(cr, cx - 70 * u, top - 4 * u, cx - r.neck_half, top + 20 * u, cx, top + 20 * u);
    cairo_curve_to(cr, cx + r.neck_half, top + 20 * u, cx + 70 * u, top - 4 * u, cx + 120 * u,
                   top - 10 * u);
    cairo_curve_to(cr, cx + 230 * u, top - 20 * u, cx + 290 * u, top - 110 * u, cx + 290 * u,
                   top - 420 * u);
    cairo_close_path(cr);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 3 * u);
    // A pastel top with a low round neckline, so necklaces lie on skin.
    cairo_move_to(cr, cx - 250 * u, top - 420 * u);
    cairo_line_to(cr, cx - 235 * u, top - 60 * u);
    cairo_line_to(cr, cx - 190 * u, top - 50 * u);
    // The control points lie 140 units below the ends of the neckline, and a curve of this form
    // goes three quarters of that way: the lowest point is 50 + 105 = 155 units below the neck
    // base.
    cairo_curve_to(cr, cx - 150 * u, top - 190 * u, cx + 150 * u, top - 190 * u, cx + 190 * u,
                   top - 50 * u);
    cairo_line_to(cr, cx + 235 * u, top - 60 * u);
    cairo_line_to(cr, cx + 250 * u, top - 420 * u);
    cairo_close_path(cr);
    fill(cr, kTop);
    stroke(cr, kTopLine, 5 * u);
}

// A child's chunky leg from the hip to the foot: a full thigh, a round knee, a plump calf and
// a slim ankle into the shoe; s is -1 for the leg on the left of the picture.
void leg(cairo_t* cr, const Figure& f, double s) {
    const double cx = f.center_x, knee = f.knee_y, ankle = f.ankle_y;
    const double foot = f.feet[s < 0 ? 0 : 1].x;
    // The outline goes down the inner side, round the sole and back up the outer side. Multiplying
    // each sideways offset by s mirrors the leg, so around the knee it covers about 7 to 36 units
    // from the centre line on either side.
    cairo_move_to(cr, cx, f.hip_y);
    cairo_line_to(cr, cx + s * 2, f.crotch_y);
    cairo_curve_to(cr, cx + s * 5, f.crotch_y - 100, cx + s * 7, knee + 60, cx + s * 7, knee);
    cairo_curve_to(cr, cx + s * 7, knee - 30, cx + s * 3, knee - 60, cx + s * 5, knee - 100);
    cairo_curve_to(cr, cx + s * 7, ankle + 50, foot - s * 9, ankle + 24, foot - s * 8, ankle);
    cairo_line_to(cr, foot - s * 9, f.sole_y + 8);
    cairo_line_to(cr, foot + s * 10, f.sole_y + 8);
    cairo_line_to(cr, foot + s * 9, ankle);
    cairo_curve_to(cr, foot + s * 14, ankle + 40, cx + s * 44, knee - 110, cx + s * 41, knee - 50);
    cairo_curve_to(cr, cx + s * 39, knee - 24, cx + s * 35, knee - 10, cx + s * 36, knee + 10);
    cairo_curve_to(cr, cx + s * 37, knee + 90, cx + s * 45, f.hip_y - 60, cx + s * 41, f.hip_y);
    cairo_close_path(cr);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 1.6);
    // The kneecap, a soft curve over the knee.
    cairo_move_to(cr, cx + s * 14, knee + 4);
    cairo_curve_to(cr, cx + s * 17, knee - 4, cx + s * 25, knee - 4, cx + s * 28, knee + 4);
    stroke(cr, with_alpha(kSkinLine, 0.6), 1.4);
    // The foot, which every shoe covers.
    ellipse(cr, foot + s * 2, f.sole_y + 9, 12, 9);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 1.4);
}

// One closed outline, down the left side to the crotch and up the right. The right half repeats
// the left with the signs turned and the points in reverse order, so a change to one half needs
// the same change in the other.
void torso(cairo_t* cr, const Figure& f) {
    const double cx = f.center_x, sh = f.shoulder_half, sy = f.shoulder_y;
    cairo_move_to(cr, cx - 12, f.neck_bottom + 6);
    cairo_curve_to(cr, cx - 14, sy + 2, cx - sh + 12, sy + 2, cx - sh + 4, sy - 4);
    cairo_curve_to(cr, cx - sh - 4, sy - 10, cx - sh - 2, sy - 34, cx - sh + 6, sy - 40);
    cairo_curve_to(cr, cx - f.waist_half - 4, f.waist_y + 50, cx - f.waist_half, f.waist_y + 20,
                   cx - f.waist_half, f.waist_y);
    cairo_curve_to(cr, cx - f.waist_half, f.waist_y - 30, cx - f.hip_half, f.hip_y + 30,
                   cx - f.hip_half, f.hip_y);
    cairo_curve_to(cr, cx - f.hip_half, f.crotch_y + 10, cx - 8, f.crotch_y, cx, f.crotch_y);
    cairo_curve_to(cr, cx + 8, f.crotch_y, cx + f.hip_half, f.crotch_y + 10, cx + f.hip_half,
                   f.hip_y);
    cairo_curve_to(cr, cx + f.hip_half, f.hip_y + 30, cx + f.waist_half, f.waist_y - 30,
                   cx + f.waist_half, f.waist_y);
    cairo_curve_to(cr, cx + f.waist_half, f.waist_y + 20, cx + f.waist_half + 4, f.waist_y + 50,
                   cx + sh - 6, sy - 40);
    cairo_curve_to(cr, cx + sh + 2, sy - 34, cx + sh + 4, sy - 10, cx + sh - 4, sy - 4);
    cairo_curve_to(cr, cx + sh - 12, sy + 2, cx + 14, sy + 2, cx + 12, f.neck_bottom + 6);
    cairo_close_path(cr);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 1.5);
}

// A plain leotard under the dresses.
void leotard(cairo_t* cr, const Figure& f) {
    const double cx = f.center_x, sy = f.shoulder_y;
    cairo_move_to(cr, cx - 26, sy - 6);
    // The neckline dips three quarters of the way to its control points: 18 below its ends, which
    // is 24 below the shoulder line.
    cairo_curve_to(cr, cx - 14, sy - 30, cx + 14, sy - 30, cx + 26, sy - 6);
    cairo_line_to(cr, cx + f.shoulder_half - 8, sy - 40);
    cairo_curve_to(cr, cx + f.waist_half + 3, f.waist_y + 40, cx + f.waist_half + 1, f.waist_y,
                   cx + f.hip_half, f.hip_y);
    // The lower edge ends 2 units below the torso's crotch, so the cloth covers the skin there.
    cairo_curve_to(cr, cx + 30, f.crotch_y + 20, cx + 6, f.crotch_y - 2, cx, f.crotch_y - 2);
    cairo_curve_to(cr, cx - 6, f.crotch_y - 2, cx - 30, f.crotch_y + 20, cx - f.hip_half, f.hip_y);
    cairo_curve_to(cr, cx - f.waist_half - 1, f.waist_y, cx - f.waist_half - 3, f.waist_y + 40,
                   cx - f.shoulder_half + 8, sy - 40);
    cairo_close_path(cr);
    fill(cr, parse_colour("#f3e6f7"));
    stroke(cr, parse_colour("#d2b4e0"), 1.5);
}

// The order builds the layers: the torso hides the tops of the legs, the leotard covers the torso,
// and the arms lie over both. An arm with no widening is the bare arm.
void figure(cairo_t* cr, const Rig& r) {
    const Figure& f = r.figure;
    for (const double s : {-1.0, 1.0}) {
        leg(cr, f, s);
    }
    torso(cr, f);
    leotard(cr, f);
    for (int side = 0; side < 2; ++side) {
        draw_arm(cr, f, side, 0);
    }
}

// The face outline is only a path, filled and stroked here. The ears come before it so that the
// face overlaps them, and the features come after it so that the fill does not hide them.
void head(cairo_t* cr, const Rig& r) {
    ears(cr, r);
    face_outline(cr, r);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 3 * r.unit);
    nose_and_cheeks(cr, r);
    brows(cr, r);
}

// The small figure's lips are the makeup pout at a quarter: dimples at the corners of the
// mouth turn it into a smile.
void smile(cairo_t* cr, const Rig& r) {
    for (const double s : {-1.0, 1.0}) {
        // The offsets are in plain figure units rather than multiples of the rig's unit. They fit
        // the small figure, the only kind for which draw_body calls this.
        const double x = r.mouth.x + s * (r.mouth_half + 0.5), y = r.mouth.y + 0.5;
        cairo_move_to(cr, x - s * 2.5, y - 1);
        cairo_curve_to(cr, x, y - 1, x + s * 1.5, y + 1, x + s * 2, y + 3.5);
        stroke(cr, kSkinLine, 1.3);
    }
}

// Makes the eye openings fully transparent. It belongs inside a group, as in draw_body: directly
// on the canvas it would also erase the whites and irises painted earlier.
void clear_eyes(cairo_t* cr, const Rig& r) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 2; ++i) {
        eye_opening(cr, r, i);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints the iris, pupil and highlight of one eye. A null look gives the natural colour, otherwise
// the lens item decides. Nothing is clipped here: the body painted afterwards, or the close-up's
// clip, hides whatever passes the edge of the eye.
void iris(cairo_t* cr, const Rig& r, int i, const ItemLook* look, Rgba natural = kIris) {
    const double u = r.unit;
    // A round eye keeps white round its iris.
    const double radius = std::min(r.eye_ry * 0.95, r.eye_rx * 0.62);
    const Point c{r.eyes[i].x, r.eyes[i].y - 2 * u};
    ellipse(cr, c.x, c.y, radius, radius);
    if (look && u < 0.5) {  // a few points across: one clear colour reads, a print does not
        fill(cr, look->colour);
        stroke(cr, shade(look->colour, -0.45), 2.5 * u);
    } else if (look) {
        fill_item(cr, *look, radius * 0.5);
        stroke(cr, shade(look->colour, -0.45), 2.5 * u);
    } else {
        fill(cr, natural);
        stroke(cr, shade(natural, -0.4), 2.5 * u);
    }
    ellipse(cr, c.x, c.y, radius * 0.42, radius * 0.42);
    fill(cr, parse_colour("#1d1412"));
    cairo_new_path(cr);
    // The highlight sits up and to the right in both eyes, not mirrored, as if one light shone on
    // them. It straddles the edge of the pupil.
    ellipse(cr, c.x + radius * 0.35, c.y + radius * 0.35, radius * 0.2, radius * 0.2);
    fill(cr, parse_colour("#ffffff"));
    cairo_new_path(cr);
}

// Each set of lashes: how many strands, how long, how far they curl, and what sits at the
// outer corner. Thin strands leave the eye shadow under them in sight.
struct LashStyle {
    // Strands on the upper lid; it must not be zero, as a strand's place is found by dividing by
    // it.
    int count;
    double length;  ///< of the longest strand, in design units of the close-up
    double grow;    ///< how much longer the outer strands are than the inner ones
    // Sideways sweep of the tip towards the temple: 0.7 times this, as a share of the strand's
    // length.
    double curl;
    // The first adds a flick at the outer corner, the second five short strands under the eye.
    bool wing, lower;
};

// Indexed directly by the item's style, so a style must lie from 0 to 9 and a new style needs a
// row here. The eye shadow's height and wing tables have the same ten entries and need one too.
constexpr LashStyle kLashes[] = {
    {9, 20, 0.3, 0.5, false, false},  {11, 28, 0.2, 0.6, false, false},
    {10, 26, 0.9, 0.4, true, false},  {12, 26, 0.1, 0.7, false, true},
    {13, 22, 0.5, 0.9, false, false}, {14, 36, 0.5, 0.8, false, false},
    {12, 30, 0.6, 0.6, true, false},  {12, 32, 0.4, 0.8, false, true},
    {13, 38, 1.0, 0.6, true, false},  {14, 34, 0.5, 0.9, false, true},
};

// Draws the lashes of one eye in layers: curved strands with thick roots, the lower strands if the
// style has them, then the darker lash line, and last a gem for some patterned items.
void one_lash_set(cairo_t* cr, const Rig& r, int i, const ItemLook& look) {
    const double u = r.unit;
    const Point e = r.eyes[i];
    const double outer = i == 0 ? -1 : 1;
    const LashStyle& st = kLashes[look.style];
    // Strands in the item's colour, a shade deeper; the lash line darker still.
    const Rgba ink = mix(look.colour, parse_colour("#1a0d12"), 0.1);
    const Rgba liner = mix(look.colour, parse_colour("#1a0d12"), 0.78);
    for (int k = 0; k < st.count; ++k) {
        // The half step centres each strand in its share of the lid, so none sits exactly at the
        // end of the range.
        const double t = (k + 0.5) / st.count;
        // Both eyes start near the outer corner and go over the top towards the nose, mirrored:
        // 0.08 to 0.70 of a half turn on the right, 0.92 to 0.30 on the left. With 9 strands the
        // right eye's first stands at about 0.11. The inner corner stays bare.
        const double a = outer > 0 ? kPi * (0.08 + 0.62 * t) : kPi * (0.92 - 0.62 * t);
        const double bx = e.x + std::cos(a) * r.eye_rx, by = e.y + std::sin(a) * r.eye_ry;
        // Outer strands are longer and sweep outwards; every strand curls up at its tip.
        const double out = outer > 0 ? 1 - t : t;
        // The factor is centred on 1 and stays between 1 - grow / 2 and 1 + grow / 2. With a
        // length of 38 and a grow of 1.0, strands lie between 19 and 57 units.
        const double length = st.length * (1 - st.grow * 0.5 + st.grow * out) * u;
        const double nx = std::cos(a), ny = std::sin(a);
        cairo_move_to(cr, bx, by);
        // The tip is always one full length above the root, whatever the angle; only its sideways
        // place depends on the angle and the curl. With a curl of 0.5 the tip moves 0.35 of the
        // length towards the temple.
        cairo_curve_to(cr, bx + nx * length * 0.4, by + ny * length * 0.5,
                       bx + nx * length * 0.8 + outer * st.curl * length * 0.3, by + length * 0.8,
                       bx + nx * length * 0.7 + outer * st.curl * length * 0.7, by + length);
        stroke(cr, ink, 2.2 * u);
        // A strand is thick at its root: drawn at a quarter, in dress-up and the photo, the
        // roots join into one soft fringe over the lid instead of a comb of single pixels.
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + nx * length * 0.3, by + length * 0.32);
        stroke(cr, ink, 5 * u);
    }
    if (st.lower) {
        for (int k = 0; k < 5; ++k) {
            const double t = (k + 0.5) / 5;
            // Angles past one half turn lie on the lower lid. Both eyes again go from the outer
            // corner towards the middle, and the strands point down.
            const double a = outer > 0 ? kPi * (1.9 - 0.3 * t) : kPi * (1.1 + 0.3 * t);
            const double bx = e.x + std::cos(a) * r.eye_rx, by = e.y + std::sin(a) * r.eye_ry;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(a) * 6 * u, by - 8 * u);
            stroke(cr, ink, 1.6 * u);
        }
    }
    // The lash line along the lid, and a flick at the outer corner for the winged ones.
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    cairo_scale(cr, r.eye_rx, r.eye_ry);
    // A radius of 1.02 puts this line just outside the edge of the eye. As with the lids, the
    // stretch is undone before the stroke.
    cairo_arc(cr, 0, 0, 1.02, 0.03 * kPi, 0.97 * kPi);
    cairo_restore(cr);
    if (st.wing) {
        // The flick is a second piece of the same path, so the one stroke below draws it together
        // with the lash line in the same ink and width.
        cairo_move_to(cr, e.x + outer * r.eye_rx * 0.98, e.y + 3 * u);
        cairo_line_to(cr, e.x + outer * (r.eye_rx + 20 * u), e.y + 14 * u);
    }
    stroke(cr, liner, 6 * u);
    // Gems are for patterned items from style 5 on; a plain item or an earlier style ends with the
    // lash line.
    if (look.pattern != Pattern::plain && look.style >= 5) {
        const Point gem{e.x + outer * (r.eye_rx + 8 * u), e.y - 4 * u};
        motif(cr, look.motif, gem.x, gem.y, 6 * u);
        fill(cr, look.colour);
        stroke(cr, parse_colour("#ffffff"), 1.4 * u);
    }
}

// Leaves one lip as a closed path for the caller to paint. The upper lip has two peaks 18 units
// above the mouth line with a dip to 10 between them; the lower lip reaches 26 units below.
void lip_shapes(cairo_t* cr, const Rig& r, bool upper) {
    const double u = r.unit, mx = r.mouth.x, my = r.mouth.y, w = r.mouth_half;
    if (upper) {
        cairo_move_to(cr, mx - w, my);
        cairo_curve_to(cr, mx - w * 0.7, my + 8 * u, mx - w * 0.5, my + 19 * u, mx - w * 0.25,
                       my + 18 * u);
        cairo_curve_to(cr, mx - w * 0.1, my + 18 * u, mx - w * 0.05, my + 11 * u, mx, my + 10 * u);
        cairo_curve_to(cr, mx + w * 0.05, my + 11 * u, mx + w * 0.1, my + 18 * u, mx + w * 0.25,
                       my + 18 * u);
        cairo_curve_to(cr, mx + w * 0.5, my + 19 * u, mx + w * 0.7, my + 8 * u, mx + w, my);
        // The same curve as the top edge of the lower lip, in the other direction. The two must
        // stay equal or a gap or overlap appears between the lips.
        cairo_curve_to(cr, mx + w * 0.5, my - 2 * u, mx - w * 0.5, my - 2 * u, mx - w, my);
    } else {
        cairo_move_to(cr, mx - w, my);
        cairo_curve_to(cr, mx - w * 0.5, my - 2 * u, mx + w * 0.5, my - 2 * u, mx + w, my);
        cairo_curve_to(cr, mx + w * 0.7, my - 18 * u, mx + w * 0.35, my - 26 * u, mx, my - 26 * u);
        cairo_curve_to(cr, mx - w * 0.35, my - 26 * u, mx - w * 0.7, my - 18 * u, mx - w, my);
    }
    cairo_close_path(cr);
}

// The shape of a blush on a cheek: round, oval, swept or a stamp (heart, star, flower).
void blush_shape(cairo_t* cr, int style, double x, double y, double rx, double ry) {
    switch (style) {
        case 1:
            ellipse(cr, x, y, rx * 1.1, ry * 0.75);
            break;
        case 2:
            ellipse(cr, x, y, rx * 0.8, ry * 1.05);
            break;
        case 3:
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, 0.35);
            ellipse(cr, 0, 0, rx * 1.15, ry * 0.55);
            cairo_restore(cr);
            break;
        case 5:
            heart(cr, x, y, rx * 1.7);
            break;
        case 6:
            star(cr, x, y, rx * 1.0, rx * 0.5, 5);
            break;
        case 7:
            motif(cr, Motif::flower, x, y, rx * 0.95);
            break;
        case 8:
            for (int k = -1; k <= 1; ++k) {
                heart(cr, x + k * rx * 0.7, y + (k == 0 ? ry * 0.3 : -ry * 0.1), rx * 0.75);
            }
            break;
        case 9:
            motif(cr, Motif::sparkle, x, y, rx * 1.0);
            ellipse(cr, x, y, rx * 0.7, ry * 0.7);
            break;
        default:
            ellipse(cr, x, y, rx * (style == 4 ? 1.15 : 0.95), ry * (style == 4 ? 1.1 : 0.95));
            break;
    }
}

}  // namespace

// Draws one arm with its hand. The widening is added on each side of the arm, so a value of 4
// makes the 24-wide upper arm 32 wide; the hand grows by 0.8 of it.
void draw_arm(cairo_t* cr, const Figure& f, int side, double widen) {
    const double s = side == 0 ? -1 : 1;
    const Point shoulder{f.center_x + s * (f.shoulder_half - 9), f.shoulder_y - 12};
    const Point elbow = f.elbows[side], wrist = f.hands[side];
    // Outlined first and filled after, so the elbow shows no seam.
    for (const bool outline : {true, false}) {
        // The outline pass is 3 wider than the fill, which leaves a line of 1.5 on each side. Both
        // halves of the arm must be outlined before either is filled, or the forearm's outline
        // would cut across the elbow.
        const double edge = outline ? 3 : 0;
        cairo_move_to(cr, shoulder.x, shoulder.y);
        cairo_curve_to(cr, shoulder.x + s * 8, shoulder.y - 30, elbow.x, elbow.y + 30, elbow.x,
                       elbow.y);
        stroke(cr, outline ? kSkinLine : kSkin, 24 + 2 * widen + edge);
        cairo_move_to(cr, elbow.x, elbow.y);
        cairo_curve_to(cr, elbow.x, elbow.y - 30, wrist.x, wrist.y + 24, wrist.x, wrist.y);
        stroke(cr, outline ? kSkinLine : kSkin, 21 + 2 * widen + edge);
    }
    // A mitten of a hand with its thumb towards the body, big enough to see.
    const double inward = -s;
    const double grow = widen * 0.8;
    // The thumb goes first so that the palm, drawn next, covers its root.
    ellipse(cr, wrist.x + inward * 9, wrist.y - 8, 5.5 + grow, 8 + grow);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 1.5);
    ellipse(cr, wrist.x - inward * 1, wrist.y - 12, 12 + grow, 13.5 + grow);
    fill(cr, kSkin);
    stroke(cr, kSkinLine, 1.5);
    for (const double k : {-4.5, 0.5}) {
        cairo_move_to(cr, wrist.x - inward * k, wrist.y - 18);
        cairo_line_to(cr, wrist.x - inward * k, wrist.y - 24);
        stroke(cr, with_alpha(kSkinLine, 0.7), 1.2);
    }
}

// Builds the face as a closed path and paints nothing. The widest point has its own height, and
// the control points there are straight above and below it, so the cheeks join without a corner.
void face_outline(cairo_t* cr, const Rig& r) {
    const double cx = r.face.x, cy = r.face.y, rx = r.face_rx, ry = r.face_ry;
    const double w = cy + ry * r.face_widest, chin = rx * r.chin_width;
    cairo_move_to(cr, cx, cy + ry);
    cairo_curve_to(cr, cx + rx * 0.62, cy + ry, cx + rx, cy + ry * 0.55, cx + rx, w);
    // The chin factor sets how far the flat part under the face reaches: with a half width of 100
    // and a factor of 0.6 the handle is 60 long. A smaller factor gives a more pointed chin.
    cairo_curve_to(cr, cx + rx, w - ry * 0.5, cx + chin, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx - chin, cy - ry, cx - rx, w - ry * 0.5, cx - rx, w);
    cairo_curve_to(cr, cx - rx, cy + ry * 0.55, cx - rx * 0.62, cy + ry, cx, cy + ry);
    cairo_close_path(cr);
}

// Composes the whole body in a group of its own, so that cutting the eyes erases only this picture
// and not what is already on the canvas. Whites and irises therefore have to be painted before
// this call to be seen through the holes.
void draw_body(cairo_t* cr, const Rig& rig, BodyKind kind) {
    cairo_push_group(cr);
    if (kind == BodyKind::robe) {
        spa_hair_behind(cr, rig);
    }
    neck(cr, rig);
    if (kind == BodyKind::robe) {
        robe(cr, rig);
    } else if (kind == BodyKind::bust) {
        bust(cr, rig);
    } else {
        figure(cr, rig);
    }
    head(cr, rig);
    if (kind == BodyKind::figure) {
        smile(cr, rig);
    }
    clear_eyes(cr, rig);
    // The lids come after the cut, since they run along the edge of the eye and the cut would
    // remove the inner half of their lines.
    lids(cr, rig);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The whites are 6 units larger than the eye openings on every side, so no gap shows at the edge
// once the body is painted over them.
void draw_eye_whites(cairo_t* cr, const Rig& rig) {
    const double u = rig.unit;
    for (const Point& e : rig.eyes) {
        ellipse(cr, e.x, e.y, rig.eye_rx + 6 * u, rig.eye_ry + 6 * u);
        fill_gradient(cr, parse_colour("#dfe4ee"), parse_colour("#ffffff"));
        cairo_new_path(cr);
    }
}

void draw_natural_irises(cairo_t* cr, const Rig& rig) {
    for (int i = 0; i < 2; ++i) {
        iris(cr, rig, i, nullptr);
    }
}

void draw_lenses(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    for (int i = 0; i < 2; ++i) {
        iris(cr, rig, i, &look);
    }
}

// Paints both eyes' colour into a group, cuts the open eyes out of it and lays the result down
// once, so the whites, irises and skin already on the canvas are untouched by the cut. The style
// must lie from 0 to 9.
void draw_shadow(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    // How high over the lid the colour reaches, and how far it sweeps past the outer corner.
    constexpr double kHeight[] = {1.1, 1.3, 1.2, 1.5, 1.35, 1.6, 1.45, 1.7, 1.55, 1.8};
    constexpr double kWing[] = {0, 0.15, 0.45, 0.05, 0.3, 0.2, 0.55, 0.25, 0.6, 0.4};
    const double height = kHeight[look.style], wing = kWing[look.style];
    cairo_push_group(cr);
    for (int i = 0; i < 2; ++i) {
        const Point e = rig.eyes[i];
        const double outer = i == 0 ? -1 : 1, rx = rig.eye_rx, ry = rig.eye_ry;
        cairo_move_to(cr, e.x - outer * rx * 1.05, e.y);
        // The wing value moves the outer end both outwards and up. At 0.6 it lies 1.7 half widths
        // from the middle of the eye and 0.9 half heights above it.
        cairo_curve_to(cr, e.x - outer * rx * 0.9, e.y + ry * height * 1.3, e.x + outer * rx * 0.6,
                       e.y + ry * height * 1.4, e.x + outer * rx * (1.1 + wing),
                       e.y + ry * (0.3 + wing));
        cairo_curve_to(cr, e.x + outer * rx * 0.9, e.y, e.x + outer * rx * 0.5, e.y,
                       e.x - outer * rx * 1.05, e.y);
        cairo_close_path(cr);
        // The same limit as for the iris: on a small rig a pattern would not be readable, so the
        // plain colour is used.
        if (u < 0.5) {
            fill(cr, look.colour);
        } else {
            fill_item(cr, look, 12 * u);
        }
        cairo_new_path(cr);
        if (look.style >= 5) {  // a deeper tone along the lashes
            ellipse(cr, e.x + outer * rx * 0.2, e.y + ry * 0.35, rx * 0.95, ry * 0.55);
            fill(cr, with_alpha(shade(look.colour, -0.3), 0.7));
            cairo_new_path(cr);
        }
    }
    // The open eye stays clear of colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = 0; i < 2; ++i) {
        eye_opening(cr, rig, i);
        cairo_fill(cr);
    }
    // Ending the group also restores the drawing state saved at its start, so the clear operator
    // is gone before the paint below.
    cairo_pop_group_to_source(cr);
    // One transparency for the finished layer lets the skin show through evenly, also where the
    // deeper tone overlaps the base colour.
    cairo_paint_with_alpha(cr, 0.85);
}

void draw_lashes(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    for (int i = 0; i < 2; ++i) {
        one_lash_set(cr, rig, i, look);
    }
}

void draw_lips(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    const Rgba line = shade(look.colour, -0.35);
    // The lower lip is painted first, so the upper lip and its outline lie over the shared edge.
    for (const bool upper : {false, true}) {
        lip_shapes(cr, rig, upper);
        fill_item(cr, look, 9 * u);
        stroke(cr, line, 2.5 * u);
    }
    ellipse(cr, rig.mouth.x + 8 * u, rig.mouth.y - 15 * u, rig.mouth_half * 0.3, 4 * u);
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.5));
    cairo_new_path(cr);
    // Drawn last, because the fills and the gloss would cover it. It stops at 90 percent of the
    // mouth's half width, short of the corners.
    cairo_move_to(cr, rig.mouth.x - rig.mouth_half * 0.9, rig.mouth.y);
    cairo_curve_to(cr, rig.mouth.x - rig.mouth_half * 0.4, rig.mouth.y - 3 * u,
                   rig.mouth.x + rig.mouth_half * 0.4, rig.mouth.y - 3 * u,
                   rig.mouth.x + rig.mouth_half * 0.9, rig.mouth.y);
    stroke(cr, line, 2.5 * u);
}

// Each cheek is painted flat into its own group and then laid down through a round mask centred on
// that cheek, so even a stamp such as a heart fades towards its edge.
void draw_blush(cairo_t* cr, const Rig& rig, const ItemLook& look) {
    const double u = rig.unit;
    for (const Point& c : rig.cheeks) {
        cairo_push_group(cr);
        blush_shape(cr, look.style, c.x, c.y, 54 * u, 34 * u);
        fill(cr, look.colour);
        cairo_new_path(cr);
        cairo_pop_group_to_source(cr);
        // A soft edge: the colour fades out from the middle of the cheek.
        cairo_pattern_t* fade = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 58 * u);
        // Only the alpha of these stops counts in a mask. It falls from 0.8 in the middle to 0.6
        // at about 38 units and 0.15 at 58, and stays at 0.15 beyond that, so shapes that reach
        // further keep a faint edge.
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.8);
        cairo_pattern_add_color_stop_rgba(fade, 0.65, 0, 0, 0, 0.6);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.15);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
    }
}

// Draws a single eye on a patch of skin, without a body. The eye index must be 0 or 1, and a null
// look gives a grey iris.
void draw_eye_closeup(cairo_t* cr, const Rig& rig, int eye, const ItemLook* look) {
    const double u = rig.unit;
    const Point e = rig.eyes[eye];
    ellipse(cr, e.x, e.y, rig.eye_rx + 14 * u, rig.eye_ry + 14 * u);
    fill(cr, kSkin);
    cairo_new_path(cr);
    cairo_save(cr);
    eye_opening(cr, rig, eye);
    // With no body to hide the overflow, the white and the iris are clipped to the opening
    // instead. The clip is lifted again before the lids, whose lines lie half outside it.
    cairo_clip(cr);
    ellipse(cr, e.x, e.y, rig.eye_rx + 6 * u, rig.eye_ry + 6 * u);
    fill_gradient(cr, parse_colour("#dfe4ee"), parse_colour("#ffffff"));
    cairo_new_path(cr);
    // A grey iris keeps the card's colour the lashes' own.
    iris(cr, rig, eye, look, parse_colour("#5b5f6e"));
    cairo_restore(cr);
    // The lid helper draws both eyes, so a copy of the rig gets the other eye moved far out of the
    // picture. The caller's rig stays as it was.
    Rig one = rig;
    one.eyes[1 - eye] = {-1e5, -1e5};
    lids(cr, one);
}

// A simpler face that needs no group and no eye layers beneath it: the eyes are solid dark ovals
// painted on top of the skin.
void draw_simple_face(cairo_t* cr, const Rig& rig) {
    const double u = rig.unit;
    neck(cr, rig);
    head(cr, rig);
    for (const Point& e : rig.eyes) {
        ellipse(cr, e.x, e.y - 4 * u, 16 * u, 20 * u);
        fill(cr, parse_colour("#3b2520"));
        cairo_new_path(cr);
    }
    cairo_move_to(cr, rig.mouth.x - 36 * u, rig.mouth.y + 6 * u);
    // The control points are 26 units below the ends, so the middle of the mouth hangs about 19.5
    // units lower than its corners and reads as a smile. The width is fixed at 72 units and does
    // not follow the rig's mouth width.
    cairo_curve_to(cr, rig.mouth.x - 12 * u, rig.mouth.y - 20 * u, rig.mouth.x + 12 * u,
                   rig.mouth.y - 20 * u, rig.mouth.x + 36 * u, rig.mouth.y + 6 * u);
    stroke(cr, parse_colour("#e0607a"), 8 * u);
}

}  // namespace art
