/*
 * Paints beauty-care pictures from a PaintJob: treatments laid over a face, hand tools, and small
 * items such as a drop or a cucumber slice. The two painters that work on the face enter the scene
 * first and take their positions from the shared spa_rig(), so their output lines up with the same
 * eyes and mouth. Tools switch to a centred space with y up and are picked by name from a table;
 * the remaining painters draw straight in the picture's own width and height. Cairo's current path
 * is the state to watch throughout: fill and fill_gradient keep it, stroke and cairo_clip clear
 * it, so a shape that ends in a fill needs cairo_new_path before the next one.
 */
#include "art/generator/spa_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/generator/random.h"
#include "art/generator/rig.h"
#include "art/generator/shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads the working end of a tool from "x,y" in tool space, so "-30,42" gives a point 30 left of
// the centre and 42 above it. Without a comma the whole text is x and y becomes 0; text that is
// not a number counts as 0 because atof reports no errors.
Point tip_of(const PaintJob& job) {
    const std::string tip = job.param("tip", "0,0");
    const size_t comma = tip.find(',');
    return {std::atof(tip.substr(0, comma).c_str()),
            comma == std::string::npos ? 0 : std::atof(tip.substr(comma + 1).c_str())};
}

// Adds the eye and mouth outlines, each with a margin of 12 at the sides, to whatever path is
// already there. They become holes only when the caller fills or clips with the even-odd rule.
// cairo_new_sub_path drops the current point, so no line can join an eye to the shape before it.
void face_holes(cairo_t* cr, const Rig& r) {
    for (const Point& e : r.eyes) {
        cairo_new_sub_path(cr);
        ellipse(cr, e.x, e.y, r.eye_rx + 12, r.eye_ry + 12);
    }
    ellipse(cr, r.mouth.x, r.mouth.y - 6, r.mouth_half + 12, 30);
}

// Leaves the mask outline and its holes as one path and paints nothing itself. Under the even-odd
// rule a point inside both the face ellipse and one hole is crossed twice and stays bare; two
// overlapping holes would cover their common part again.
void cover_shape(cairo_t* cr, const Rig& r) {
    // Low enough to cover the spot on the chin.
    ellipse(cr, r.face.x, r.face.y - 4, r.face_rx * 0.9, r.face_ry * 0.96);
    face_holes(cr, r);
}

// Scatters count ellipses with radii between lo and hi inside the face. The square root evens out
// the density: a draw of 0.25 becomes 0.5, so a quarter of the range serves the inner half of the
// radius, which is a quarter of the area. The factor 0.85 keeps the centres off the rim.
void speckles(const PaintJob& job, int count, double lo, double hi, Rgba c) {
    const Rig& r = spa_rig();
    Random random(job.entry->pattern);
    for (int i = 0; i < count; ++i) {
        const double a = random.range(0, 2 * kPi), d = std::sqrt(random.next()) * 0.85;
        ellipse(job.cr, r.face.x + std::cos(a) * r.face_rx * d,
                r.face.y + std::sin(a) * r.face_ry * d, random.range(lo, hi), random.range(lo, hi));
    }
    // One fill for all the dots means that overlapping translucent ones do not darken each other.
    // The path must then be dropped, or a second call would paint the first call's dots again in
    // its own colour.
    fill(job.cr, c);
    cairo_new_path(job.cr);
}

// Tools are drawn with y up and the origin at the picture's centre.
void enter_tool_space(const PaintJob& job) {
    // The move must come before the flip, while y still runs down. In a 200 by 200 picture the
    // tool point (-30,42) then lands on pixel (70,58).
    cairo_translate(job.cr, job.width / 2.0, job.height / 2.0);
    cairo_scale(job.cr, 1, -1);
}

// Strokes the line twice, first 5 units wider in a darker shade, which leaves a 2.5 unit edge on
// both sides. The line is added again because stroke clears the path.
void handle(cairo_t* cr, Point from, Point to, double width, Rgba c) {
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    stroke(cr, shade(c, -0.35), width + 5);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    stroke(cr, c, width);
}

// The end a hand holds: the lower right corner, away from the tip.
Point grip_of(const PaintJob& job) {
    // Half the height is negated because y points up here: a 200 by 200 picture gives (78,-78).
    return {job.width / 2.0 - 22, -job.height / 2.0 + 22};
}

// A flat mask brush held upright: a long handle, a metal ferrule and a wide fan of bristles
// whose ends are dipped in the green clay.
void applier(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    const double bottom = -job.height / 2.0 + 4;
    // Everything but the handle's lower end is measured from the tip, so the picture's height
    // changes only the handle's length. A tip at y 40 puts the ferrule between 4 and 26 and the
    // bristle ends at 74, with the tip itself among the bristles.
    const double hilt = tip.y - 36, neck = tip.y - 14, ends = tip.y + 34;
    cairo_move_to(cr, tip.x - 9, hilt);
    cairo_curve_to(cr, tip.x - 13, hilt - 20, tip.x - 13, bottom + 10, tip.x - 9, bottom + 2);
    cairo_line_to(cr, tip.x + 9, bottom + 2);
    cairo_curve_to(cr, tip.x + 13, bottom + 10, tip.x + 13, hilt - 20, tip.x + 9, hilt);
    cairo_close_path(cr);
    fill(cr, c);
    stroke(cr, shade(c, -0.4), 3);
    rounded_rect(cr, tip.x - 17, hilt - 2, 34, neck - hilt + 4, 5);
    fill_gradient(cr, parse_colour("#eef2f6"), parse_colour("#a9b4c2"));
    stroke(cr, parse_colour("#6f7c8c"), 2.5);
    for (const double y : {hilt + 7, hilt + 14}) {
        cairo_move_to(cr, tip.x - 16, y);
        cairo_line_to(cr, tip.x + 16, y);
    }
    stroke(cr, parse_colour("#6f7c8c"), 1.5);
    // The bristles fan out from the ferrule to a rounded edge.
    const auto fan = [&]() {
        cairo_move_to(cr, tip.x - 16, neck);
        cairo_curve_to(cr, tip.x - 28, neck + 16, tip.x - 38, ends - 14, tip.x - 36, ends - 5);
        cairo_curve_to(cr, tip.x - 18, ends + 5, tip.x + 18, ends + 5, tip.x + 36, ends - 5);
        cairo_curve_to(cr, tip.x + 38, ends - 14, tip.x + 28, neck + 16, tip.x + 16, neck);
        cairo_close_path(cr);
    };
    // The fan is added three times: to fill, to clip and to outline. The outline waits until the
    // clip is lifted, since the clip would cut away the outer half of its stroke.
    fan();
    fill(cr, parse_colour("#fff3e2"));
    cairo_new_path(cr);
    cairo_save(cr);
    fan();
    cairo_clip(cr);
    for (int k = -4; k <= 4; ++k) {
        cairo_move_to(cr, tip.x + k * 3, neck + 2);
        cairo_line_to(cr, tip.x + k * 8, ends);
    }
    stroke(cr, with_alpha(parse_colour("#b89a7a"), 0.7), 1.3);
    // Wider than the fan on purpose: the clip trims this band to the bristles' sides and rounded
    // end, leaving only its lower edge straight.
    cairo_rectangle(cr, tip.x - 40, ends - 18, 80, 26);
    fill(cr, parse_colour("#9fe3c1"));
    cairo_new_path(cr);
    cairo_restore(cr);
    fan();
    stroke(cr, parse_colour("#5fae8c"), 3);
}

// The handle goes first so that the head hides its end, which lies about 20 units from the head's
// centre, well within the radius of 33.
void shower(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    handle(cr, {tip.x + 20, tip.y - 20}, grip_of(job), 22, c);
    ellipse(cr, tip.x + 6, tip.y - 6, 33, 33);
    fill(cr, parse_colour("#e6eef5"));
    stroke(cr, parse_colour("#7f93a6"), 5);
    Random random("shower holes");
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        ellipse(cr, tip.x + 6 + std::cos(a) * 19, tip.y - 6 + std::sin(a) * 19, 3.5, 3.5);
    }
    fill(cr, parse_colour("#4a90c2"));
    cairo_new_path(cr);
}

void roller(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    handle(cr, {tip.x + 20, tip.y - 18}, grip_of(job), 14, parse_colour("#d9d9e3"));
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, kPi / 4);
    rounded_rect(cr, -34, -16, 68, 32, 16);
    // The path is not part of the state that cairo saves, so the turned outline survives the
    // restore. Filling afterwards keeps the gradient vertical on the picture instead of turning it
    // with the roller.
    cairo_restore(cr);
    fill_gradient(cr, shade(c, 0.3), c);
    stroke(cr, shade(c, -0.35), 4);
}

// Draws two arms from one grip that bow apart halfway and nearly meet at the tip. With the grip at
// (78,-78) and the tip at (-60,60) the middle is (9,-9), so the arms pass through (-1,-19) and
// (19,1) and end 2 units to either side of the tip on each axis.
void tweezer(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    const Point grip = grip_of(job);
    for (const double spread : {-10.0, 10.0}) {
        cairo_move_to(cr, grip.x, grip.y);
        cairo_line_to(cr, (grip.x + tip.x) / 2 + spread, (grip.y + tip.y) / 2 + spread);
        cairo_line_to(cr, tip.x + spread * 0.2, tip.y + spread * 0.2);
        stroke(cr, shade(c, -0.35), 12);
        cairo_move_to(cr, grip.x, grip.y);
        cairo_line_to(cr, (grip.x + tip.x) / 2 + spread, (grip.y + tip.y) / 2 + spread);
        cairo_line_to(cr, tip.x + spread * 0.2, tip.y + spread * 0.2);
        stroke(cr, c, 7);
    }
}

// A blemish remover a child's hand can hold: a fat grip with ridges, a metal stem and a wide
// open loop at the working end.
void extractor(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    // The hand end sits 40 below the tip but no lower than 18 above the bottom edge. At a height
    // of 200, a tip at y 40 gives 0, while a tip at -60 gives -82 instead of -100.
    const Point end{job.width / 2.0 - 22, std::max(tip.y - 40, -job.height / 2.0 + 18)};
    const double dx = end.x - tip.x, dy = end.y - tip.y, length = std::hypot(dx, dy);
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    // From here x runs from the loop at 0 to the hand at length, so stem, grip and ridges need no
    // trigonometry. For a length of 120 the stem spans 12 to 66, the grip 66 to 130, and the
    // ridges fall at 78, 89, 100 and 111.
    cairo_rotate(cr, std::atan2(dy, dx));
    const double grip = length * 0.45;
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, length - grip, 0);
    stroke(cr, shade(c, -0.45), 11);
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, length - grip, 0);
    stroke(cr, c, 6);
    rounded_rect(cr, length - grip, -12, grip + 10, 24, 12);
    fill(cr, parse_colour("#ff8fc7"));
    stroke(cr, parse_colour("#d2528f"), 3);
    for (double x = length - grip + 12; x < length; x += 11) {
        cairo_move_to(cr, x, -8);
        cairo_line_to(cr, x, 8);
    }
    stroke(cr, with_alpha(parse_colour("#ffffff"), 0.8), 3);
    cairo_restore(cr);
    // Drawn after the stem so that the loop's band covers the stem's start. The path is empty at
    // this point, which matters because cairo_arc would otherwise draw a line from the current
    // point.
    cairo_arc(cr, tip.x, tip.y, 13, 0, 2 * kPi);
    stroke(cr, shade(c, -0.45), 9);
    cairo_arc(cr, tip.x, tip.y, 13, 0, 2 * kPi);
    stroke(cr, parse_colour("#eef2f6"), 4.5);
}

// The job's colour tints only the bud; the stick is always white with a darker edge.
void swab(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    handle(cr, tip, {job.width / 2.0 - 16, -job.height / 2.0 + 18}, 8, parse_colour("#ffffff"));
    ellipse(cr, tip.x, tip.y, 16, 11);
    fill(cr, c);
    stroke(cr, shade(c, -0.3), 3);
}

// A cream spatula held at a slant: a slim stick from the hand to a flat paddle, with a swirl
// of cream on the paddle's end.
void spatula(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    const Point grip{job.width / 2.0 - 16, -job.height / 2.0 + 14};
    const double angle = std::atan2(tip.y - grip.y, tip.x - grip.x);
    const double length = std::hypot(tip.x - grip.x, tip.y - grip.y);
    const Rgba stick = parse_colour("#9fd9d3"), edge = shade(stick, -0.4);
    cairo_save(cr);
    // The axis runs the opposite way to the extractor's: the hand is at 0 and the tip at length.
    // The paddle reaches from 30 before the tip to 34 past it, so the cream sits around the tip.
    cairo_translate(cr, grip.x, grip.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -4, -5);
    cairo_line_to(cr, length - 30, -6);
    cairo_curve_to(cr, length - 20, -17, length + 30, -18, length + 34, 0);
    cairo_curve_to(cr, length + 30, 18, length - 20, 17, length - 30, 6);
    cairo_line_to(cr, -4, 5);
    cairo_curve_to(cr, -10, 5, -10, -5, -4, -5);
    cairo_close_path(cr);
    fill(cr, stick);
    stroke(cr, edge, 2.5);
    // The cream: a dab that curls to a peak, lighter where the light falls.
    cairo_move_to(cr, length - 8, -11);
    cairo_curve_to(cr, length - 16, 0, length - 6, 12, length + 6, 10);
    cairo_curve_to(cr, length + 4, 20, length + 22, 22, length + 20, 8);
    cairo_curve_to(cr, length + 30, 2, length + 26, -12, length + 14, -12);
    cairo_close_path(cr);
    fill(cr, c);
    stroke(cr, shade(c, -0.3), 2.5);
    ellipse(cr, length + 8, 0, 5, 3);
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.8));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Ignores the tip and scales with the picture; w and h are half sizes. At 200 by 200 the body
// spans y -70 to 50 and the lid 44 to 74, the overlap hiding the body's upper edge.
void jar(cairo_t* cr, const PaintJob& job, Point, Rgba c) {
    const double w = job.width * 0.42, h = job.height * 0.3;
    rounded_rect(cr, -w, -h - 10, 2 * w, 2 * h, 16);
    fill_gradient(cr, shade(c, 0.3), c);
    stroke(cr, shade(c, -0.35), 4);
    rounded_rect(cr, -w - 6, h - 16, 2 * w + 12, 30, 10);
    fill(cr, parse_colour("#ffffff"));
    stroke(cr, shade(c, -0.35), 4);
    heart(cr, 0, -10, w * 0.6);
    fill(cr, parse_colour("#ffffff"));
    cairo_new_path(cr);
}

// A facial steamer: a tall water tank on a wide foot, with a water window and two knobs,
// and an arm from its side up to a wide nozzle at the tip, puffing steam.
void steamer(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    const double w = job.width, h = job.height, base = -h / 2.0 + 8;
    // The tank takes the room between the tip and the right edge, so tip.x must stay below w / 2 -
    // 44 for it to have any width. With w 240 and a tip at (-60,60) it spans x -30 to 106 and its
    // top is at 94.
    const double left = tip.x + 30, right = w / 2.0 - 14, top = tip.y + 34;
    const double mid = (left + right) / 2, half = (right - left) / 2;
    const Rgba line = shade(c, -0.4);
    rounded_rect(cr, left - 16, base, right - left + 28, 16, 8);
    fill(cr, shade(c, -0.35));
    cairo_new_path(cr);
    rounded_rect(cr, left, base + 10, right - left, top - base - 10, 26);
    fill_gradient(cr, c, shade(c, 0.4));
    stroke(cr, line, 4);
    // The window shows the water inside.
    const double win_h = (top - base) * 0.34, win = top - 24 - win_h;
    rounded_rect(cr, mid - half * 0.6, win, half * 1.2, win_h, 10);
    fill(cr, parse_colour("#e6f7ff"));
    cairo_new_path(cr);
    cairo_move_to(cr, mid - half * 0.6, win + win_h * 0.55);
    cairo_curve_to(cr, mid - half * 0.2, win + win_h * 0.7, mid + half * 0.2, win + win_h * 0.4,
                   mid + half * 0.6, win + win_h * 0.55);
    cairo_line_to(cr, mid + half * 0.6, win + 4);
    cairo_line_to(cr, mid - half * 0.6, win + 4);
    cairo_close_path(cr);
    fill(cr, parse_colour("#5fb8ff"));
    cairo_new_path(cr);
    // The window's outline is added again and stroked last, over the edges of the water.
    rounded_rect(cr, mid - half * 0.6, win, half * 1.2, win_h, 10);
    stroke(cr, line, 3);
    const Rgba knobs[] = {parse_colour("#ff8fc7"), parse_colour("#ffe066")};
    for (int k = 0; k < 2; ++k) {
        ellipse(cr, mid + (k * 2 - 1) * half * 0.4, base + 34, 8, 8);
        fill(cr, knobs[k]);
        stroke(cr, line, 2);
    }
    ellipse(cr, mid, top, half * 0.7, 9);
    fill(cr, parse_colour("#f1f3f5"));
    stroke(cr, line, 3);
    // The arm leaves the tank's side and bends up to the nozzle.
    const Point from{left + 4, top - 30}, mouth{tip.x + 12, tip.y - 12};
    // The wide pass leaves a 3 unit edge around the narrow one. The first control point is level
    // with the start, so the arm leaves the tank sideways; the second lies below the mouth, so the
    // arm arrives rising.
    for (const bool outline : {true, false}) {
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, from.x - 24, from.y, mouth.x + 14, mouth.y - 22, mouth.x, mouth.y);
        stroke(cr, parse_colour(outline ? "#7f93a6" : "#f1f3f5"), outline ? 19 : 13);
    }
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, -14, -22);
    cairo_line_to(cr, 12, -9);
    cairo_line_to(cr, 12, 9);
    cairo_line_to(cr, -14, 22);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill(cr, parse_colour("#f1f3f5"));
    stroke(cr, parse_colour("#7f93a6"), 4);
    // Each row is an offset from the tip and a radius. The puffs reach 75 to the left and about 68
    // above, so the tip needs that much room, plus the outline, to avoid being cut off.
    constexpr double kPuffs[][3] = {{-22, 24, 13}, {-40, 42, 16}, {-62, 58, 13}};
    for (const auto& p : kPuffs) {
        ellipse(cr, tip.x + p[0], tip.y + p[1], p[2], p[2] * 0.8);
    }
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.9));
    stroke(cr, with_alpha(parse_colour("#9fc7e8"), 0.9), 3);
}

void plate(cairo_t* cr, const PaintJob& job, Point, Rgba c) {
    ellipse(cr, 0, 0, job.width * 0.47, job.height * 0.42);
    fill(cr, c);
    stroke(cr, shade(c, -0.3), 4);
    ellipse(cr, 0, 2, job.width * 0.34, job.height * 0.26);
    stroke(cr, with_alpha(shade(c, -0.2), 0.6), 3);
}

// Ties a value of the "tool" parameter to its drawing function. paint_tool calls draw with tool
// space already set up and the tip given in that space; a function may ignore the tip.
struct ToolRow {
    const char* name;
    void (*draw)(cairo_t*, const PaintJob&, Point, Rgba);
};

constexpr ToolRow kTools[] = {
    {"applier", applier},     {"shower", shower}, {"roller", roller},   {"tweezer", tweezer},
    {"extractor", extractor}, {"swab", swab},     {"spatula", spatula}, {"jar", jar},
    {"steamer", steamer},     {"plate", plate},
};

// Paints discs from the largest to the smallest: for r 50 the radii are 50, 44 and 30, with seeds
// on a ring of 20. Each path is dropped after its fill, or the next colour would flood the larger
// disc too.
void slice(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    fill(cr, parse_colour("#3f9b3a"));
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.88, r * 0.88);
    fill(cr, parse_colour("#c9f2a0"));
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.6, r * 0.6);
    fill(cr, parse_colour("#e6fbc8"));
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        ellipse(cr, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, r * 0.06, r * 0.1);
    }
    fill(cr, parse_colour("#9ccf6a"));
    cairo_new_path(cr);
}

}  // namespace

void paint_face_cover(const PaintJob& job) {
    enter_scene(job);
    cairo_t* cr = job.cr;
    const Rig& r = spa_rig();
    const std::string cover = job.param("cover");
    // Nothing lies on the towel: the cover ends below its front edge.
    const double towel_front = r.eyes[0].y + r.brow_lift + 44;
    // Only the upper edge is meant to cut: the box is twice as wide as the face. The clip stays in
    // force for the rest of the painter, dirt included.
    cairo_rectangle(cr, r.face.x - 2 * r.face_rx, 0, 4 * r.face_rx, towel_front);
    cairo_clip(cr);
    const Rgba main = job.colour(0, "#9fe3c1"), dots = job.colour(1, "#6cc9a0");
    if (cover == "dirt") {
        // Dirt has no mask and no holes: large faint blotches go down first, then small stronger
        // specks, both straight over the face.
        speckles(job, 18, 8, 22, with_alpha(main, 0.22));
        speckles(job, 60, 1.5, 3.5, with_alpha(dots, 0.7));
        return;
    }
    // The group gives the mask a layer of its own and also saves the state, so the even-odd rule
    // and the inner clip end when it is popped.
    cairo_push_group(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cover_shape(cr, r);
    fill(cr, main);
    // Relies on fill having kept the mask's path. The clip takes the holes with it, so speckles
    // cannot stray over the eyes or mouth.
    cairo_clip(cr);
    // Cream gets 30 large dabs; any other cover, an unknown name included, gets 90 small dots.
    speckles(job, cover == "cream" ? 30 : 90, cover == "cream" ? 8 : 2, cover == "cream" ? 20 : 5,
             dots);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// Lays a soft shadow just below one eye. The eye parameter is used directly as an index into the
// rig's eyes, so it must be a valid one; it defaults to 0.
void paint_dark_circle(const PaintJob& job) {
    enter_scene(job);
    const Rig& r = spa_rig();
    const Point e = r.eyes[static_cast<int>(job.value("eye", 0))];
    const Point c{e.x, e.y - r.eye_ry - 4};
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 44);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.3, 0.45, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.45, 0.3, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.3, 0.45, 0);
    cairo_matrix_t squash;
    cairo_matrix_init_translate(&squash, c.x, c.y);
    // A pattern matrix maps picture points to pattern points, hence a stretch in order to flatten.
    // A point 15 below the centre is looked up at 44, where the gradient has faded out; without
    // this the ellipse would end in a visible edge.
    cairo_matrix_scale(&squash, 1, 44.0 / 15.0);
    cairo_matrix_translate(&squash, -c.x, -c.y);
    cairo_pattern_set_matrix(g, &squash);
    cairo_set_source(job.cr, g);
    ellipse(job.cr, c.x, c.y, 44, 15);
    cairo_fill(job.cr);
    // Gives up only this function's reference; cairo holds its own while the pattern is the
    // source.
    cairo_pattern_destroy(g);
}

void paint_stray_hair(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, bend = job.value("bend", 0.5);
    // The bend sways the hair to one side, then the other, and a negative value mirrors it. With w
    // 40 and bend 0.5 the curve starts at x 20, is pulled towards 30 and then 14, and ends at 26;
    // a bend of 0 gives a straight line.
    cairo_move_to(cr, w / 2, h - 3);
    cairo_curve_to(cr, w / 2 + bend * w * 0.5, h * 0.6, w / 2 - bend * w * 0.3, h * 0.3,
                   w / 2 + bend * w * 0.3, 3);
    stroke(cr, parse_colour("#4a2c20"), 3.5);
}

void paint_pimple(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, r = std::min(w, h) / 2;
    if (job.param("mark") == "1") {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.93, 0.32, 0.32, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.65, 0.96, 0.45, 0.42, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.96, 0.5, 0.45, 0);
        cairo_set_source(cr, g);
        // Painting the whole surface is enough: past the radius a cairo gradient repeats its last
        // stop, which is fully transparent here, so the corners stay clear.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        return;
    }
    // The factor 0.92 leaves room for the outline: with r 10 the disc ends at 9.2 and its stroke
    // at 9.95.
    ellipse(cr, w / 2, h / 2, r * 0.92, r * 0.92);
    fill_gradient(cr, parse_colour("#ff9a8a"), parse_colour("#e0574f"));
    stroke(cr, parse_colour("#c2413d"), 1.5);
    ellipse(cr, w / 2, h * 0.45, r * 0.35, r * 0.35);
    fill(cr, parse_colour("#fff7d6"));
    cairo_new_path(cr);
}

void paint_water_drop(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    motif(cr, Motif::drop, w / 2, h * 0.55, std::min(w * 0.6, h * 0.44));
    fill_gradient(cr, parse_colour("#d8f3ff"), parse_colour("#5ab8f0"));
    stroke(cr, parse_colour("#2f8fd0"), 2);
    ellipse(cr, w * 0.4, h * 0.62, w * 0.1, h * 0.12);
    fill(cr, parse_colour("#ffffff"));
    cairo_new_path(cr);
}

void paint_cucumber(const PaintJob& job) {
    const double w = job.width, h = job.height;
    const int count = static_cast<int>(job.value("count", 1));
    // Two slices sit 0.7 r apart and so span 2.7 r, hence the smaller share of the width. A 120 by
    // 100 picture gives a radius of 47 for one slice and about 32 for two. Any count other than 2
    // draws a single slice.
    const double r = std::min(w / (count == 2 ? 1.7 : 1.0), h) / 2 - 3;
    if (count == 2) {
        slice(job.cr, w / 2 - r * 0.35, h / 2 + 4, r);
        slice(job.cr, w / 2 + r * 0.35, h / 2 - 4, r);
    } else {
        slice(job.cr, w / 2, h / 2, r);
    }
}

// Looks the name up by exact match and draws with the first row that fits; an unknown name paints
// nothing. A new tool needs only a function with the shared signature and a row in kTools.
void paint_tool(const PaintJob& job) {
    const std::string tool = job.param("tool");
    enter_tool_space(job);
    for (const ToolRow& row : kTools) {
        if (tool == row.name) {
            row.draw(job.cr, job, tip_of(job), job.colour(0, "#ff9ad5"));
            return;
        }
    }
}

}  // namespace art
