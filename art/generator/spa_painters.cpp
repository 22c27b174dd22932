/*
 * Paints the spa game's face layers, skin details and tools. The face cover and dark circles enter
 * the shared scene and take their positions from the rig, while hairs, pimples, drops and cucumber
 * slices are sized from the picture's own width and height. Tools are looked up by name in a table
 * and drawn in a centred space with y up, around a tip given by the job. Shapes are layered from
 * back to front, and the path must be emptied between layers because a fill keeps it.
 */
#include "art/generator/spa_painters.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "art/generator/random.h"
#include "art/generator/rig.h"
#include "art/generator/shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// "10,-4" gives (10, -4). Without a comma the whole text is x and y is 0; text that is not a
// number counts as 0.
Point tip_of(const PaintJob& job) {
    const std::string tip = job.param("tip", "0,0");
    const size_t comma = tip.find(',');
    return {std::atof(tip.substr(0, comma).c_str()),
            comma == std::string::npos ? 0 : std::atof(tip.substr(comma + 1).c_str())};
}

// Adds the openings to the current path without cutting anything itself. They become holes only
// under the even-odd fill rule, and only while they lie inside the cover and do not overlap each
// other.
void face_holes(cairo_t* cr, const Rig& r) {
    for (const Point& e : r.eyes) {
        cairo_new_sub_path(cr);
        ellipse(cr, e.x, e.y, r.eye_rx + 12, r.eye_ry + 12);
    }
    ellipse(cr, r.mouth.x, r.mouth.y - 6, r.mouth_half + 12, 30);
}

void cover_shape(cairo_t* cr, const Rig& r) {
    // Low enough to cover the spot on the chin.
    ellipse(cr, r.face.x, r.face.y - 4, r.face_rx * 0.9, r.face_ry * 0.96);
    face_holes(cr, r);
}

// Scatters ellipses over the face. The entry's pattern seeds the generator, so the same entry gets
// the same speckles on every run. The path must be empty on entry, or its contents are filled as
// well.
void speckles(const PaintJob& job, int count, double lo, double hi, Rgba c) {
    const Rig& r = spa_rig();
    Random random(job.entry->pattern);
    for (int i = 0; i < count; ++i) {
        // The square root spreads the speckles evenly over the area instead of crowding them in
        // the middle. A draw of 0.25 lands at 0.5 * 0.85 = 0.425 of the face radius.
        const double a = random.range(0, 2 * kPi), d = std::sqrt(random.next()) * 0.85;
        ellipse(job.cr, r.face.x + std::cos(a) * r.face_rx * d,
                r.face.y + std::sin(a) * r.face_ry * d, random.range(lo, hi), random.range(lo, hi));
    }
    // One fill for all speckles, so translucent ones do not build up where they overlap.
    fill(job.cr, c);
    cairo_new_path(job.cr);
}

// Tools are drawn with y up and the origin at the picture's centre.
void enter_tool_space(const PaintJob& job) {
    cairo_translate(job.cr, job.width / 2.0, job.height / 2.0);
    cairo_scale(job.cr, 1, -1);
}

// Draws the line twice, the wider outline first, which leaves a rim of 2.5 on each side. The path
// is built again because the stroke clears it.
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
    return {job.width / 2.0 - 22, -job.height / 2.0 + 22};
}

void applier(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    // The stick goes first so that the pad covers its upper end.
    handle(cr, tip, {tip.x, -job.height / 2.0 + 14}, 14, parse_colour("#c98bff"));
    ellipse(cr, tip.x, tip.y + 8, 40, 32);
    fill(cr, c);
    stroke(cr, shade(c, -0.35), 4);
    ellipse(cr, tip.x - 10, tip.y + 16, 12, 8);
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.6));
    cairo_new_path(cr);
}

void shower(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    handle(cr, {tip.x + 20, tip.y - 20}, grip_of(job), 22, c);
    ellipse(cr, tip.x + 6, tip.y - 6, 33, 33);
    fill(cr, parse_colour("#e6eef5"));
    stroke(cr, parse_colour("#7f93a6"), 5);
    Random random("shower holes");
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        // Twelve holes at 30 degree steps on a ring of radius 19, well inside the head's radius of
        // 33. They gather in one path and are filled together below.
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
    // Restored before painting, so the path stays tilted while the gradient still runs straight
    // down the picture.
    cairo_restore(cr);
    fill_gradient(cr, shade(c, 0.3), c);
    stroke(cr, shade(c, -0.35), 4);
}

void tweezer(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    const Point grip = grip_of(job);
    // The arms share the grip, bow apart by 10 each way at the middle and nearly meet at the tip,
    // where the offset shrinks to 2. Each arm is stroked wide and then narrow to give it an
    // outline.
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

void extractor(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    // The handle starts 14 from the tip, just where the ring's outer edge lies: radius 11 plus
    // half its line width of 6.
    handle(cr, {tip.x + 14, tip.y}, {job.width / 2.0 - 18, tip.y - 4}, 14, c);
    cairo_arc(cr, tip.x, tip.y, 11, 0, 2 * kPi);
    // Only stroked, so the loop stays open in the middle.
    stroke(cr, parse_colour("#7f93a6"), 6);
    rounded_rect(cr, job.width / 2.0 - 90, tip.y - 14, 50, 20, 8);
    fill(cr, parse_colour("#ff8fc7"));
    cairo_new_path(cr);
}

void swab(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    // The stick is drawn first, and the bud then hides its end at the tip.
    handle(cr, tip, {job.width / 2.0 - 16, -job.height / 2.0 + 18}, 8, parse_colour("#ffffff"));
    ellipse(cr, tip.x, tip.y, 16, 11);
    fill(cr, c);
    stroke(cr, shade(c, -0.3), 3);
}

void spatula(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    handle(cr, tip, {tip.x + 8, -job.height / 2.0 + 14}, 16, parse_colour("#9fd9d3"));
    ellipse(cr, tip.x, tip.y + 6, 40, 26);
    fill(cr, parse_colour("#9fd9d3"));
    // Without this the blade would still be in the path and would be painted again in the cream's
    // colour.
    cairo_new_path(cr);
    ellipse(cr, tip.x, tip.y + 14, 30, 18);
    fill(cr, c);
    stroke(cr, shade(c, -0.2), 3);
}

// Ignores the tip, since a jar is not pointed at anything; the parameter is there to fit the
// table's signature.
void jar(cairo_t* cr, const PaintJob& job, Point, Rgba c) {
    const double w = job.width * 0.42, h = job.height * 0.3;
    rounded_rect(cr, -w, -h - 10, 2 * w, 2 * h, 16);
    fill_gradient(cr, shade(c, 0.3), c);
    stroke(cr, shade(c, -0.35), 4);
    // The lid overlaps the body by 6 so that no gap shows. In a 100 by 100 picture the body spans
    // y from -40 to 20 and the lid from 14 to 44.
    rounded_rect(cr, -w - 6, h - 16, 2 * w + 12, 30, 10);
    fill(cr, parse_colour("#ffffff"));
    stroke(cr, shade(c, -0.35), 4);
    heart(cr, 0, -10, w * 0.6);
    fill(cr, parse_colour("#ffffff"));
    cairo_new_path(cr);
}

// A facial steamer: a round tank with a water window on a foot, an arm up to a funnel at the
// tip, and puffs of steam coming out of it.
void steamer(cairo_t* cr, const PaintJob& job, Point tip, Rgba c) {
    // The parts of the stand are measured up from `base`, 10 above the bottom edge, so they keep
    // their proportions when the height changes. The arm and the steam follow the tip instead.
    const double w = job.width, h = job.height, base = -h / 2.0 + 10;
    rounded_rect(cr, -w * 0.3, base, w * 0.6, 14, 7);
    fill(cr, shade(c, -0.3));
    cairo_new_path(cr);
    ellipse(cr, 0, base + h * 0.2, w * 0.3, h * 0.19);
    fill_gradient(cr, shade(c, 0.35), c);
    stroke(cr, shade(c, -0.35), 4);
    ellipse(cr, 0, base + h * 0.18, w * 0.15, h * 0.1);
    fill(cr, parse_colour("#e6f7ff"));
    stroke(cr, shade(c, -0.35), 3);
    ellipse(cr, 0, base + h * 0.14, w * 0.12, h * 0.05);
    fill(cr, parse_colour("#5fb8ff"));
    cairo_new_path(cr);
    handle(cr, {0, base + h * 0.36}, {tip.x + 14, tip.y - 14}, 14, parse_colour("#f1f3f5"));
    // The funnel opens towards the face, up and to the left.
    cairo_save(cr);
    cairo_translate(cr, tip.x, tip.y);
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, -10, -18);
    cairo_line_to(cr, 10, -10);
    cairo_line_to(cr, 10, 10);
    cairo_line_to(cr, -10, 18);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill(cr, parse_colour("#f1f3f5"));
    stroke(cr, parse_colour("#7f93a6"), 4);
    // Each row is an offset from the tip and a radius. The puffs drift up and to the left, and a
    // shared fill keeps their overlaps from turning denser.
    constexpr double kPuffs[][3] = {{-22, 24, 13}, {-40, 40, 16}, {-60, 56, 12}};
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
    // The inner ring is only stroked, which leaves the plate's colour showing inside it.
    ellipse(cr, 0, 2, job.width * 0.34, job.height * 0.26);
    stroke(cr, with_alpha(shade(c, -0.2), 0.6), 3);
}

// Ties a tool's name to its painter. The painters need this exact signature, including those that
// ignore the tip.
struct ToolRow {
    const char* name;
    void (*draw)(cairo_t*, const PaintJob&, Point, Rgba);
};

// Names are compared exactly with the job's tool parameter, so a new tool needs a row here as well
// as a painter.
constexpr ToolRow kTools[] = {
    {"applier", applier},     {"shower", shower}, {"roller", roller},   {"tweezer", tweezer},
    {"extractor", extractor}, {"swab", swab},     {"spatula", spatula}, {"jar", jar},
    {"steamer", steamer},     {"plate", plate},
};

// Discs go from the largest to the smallest, each covering the middle of the one before and
// leaving a ring. The seeds sit at 0.4 r, inside the core of 0.6 r.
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
    cairo_rectangle(cr, r.face.x - 2 * r.face_rx, 0, 4 * r.face_rx, towel_front);
    // This clip stays in force for everything painted below, dirt included.
    cairo_clip(cr);
    const Rgba main = job.colour(0, "#9fe3c1"), dots = job.colour(1, "#6cc9a0");
    // Dirt is two translucent layers of speckles straight on the skin: 18 large faint smudges,
    // then 60 small darker specks. It has no solid base and no holes for the eyes and mouth.
    if (cover == "dirt") {
        speckles(job, 18, 8, 22, with_alpha(main, 0.22));
        speckles(job, 60, 1.5, 3.5, with_alpha(dots, 0.7));
        return;
    }
    // The cover is built on a separate layer. Popping it also drops the fill rule and the inner
    // clip set below.
    cairo_push_group(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cover_shape(cr, r);
    fill(cr, main);
    // The clip follows the even-odd rule too, so speckles cannot spill into the eye and mouth
    // holes. It also empties the path for them.
    cairo_clip(cr);
    // Cream gets 30 large blobs with radii of 8 to 20; other covers get 90 grains of 2 to 5.
    speckles(job, cover == "cream" ? 30 : 90, cover == "cream" ? 8 : 2, cover == "cream" ? 20 : 5,
             dots);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void paint_dark_circle(const PaintJob& job) {
    enter_scene(job);
    const Rig& r = spa_rig();
    // The value is used directly as an index, so it must be 0 or 1.
    const Point e = r.eyes[static_cast<int>(job.value("eye", 0))];
    const Point c{e.x, e.y - r.eye_ry - 4};
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 44);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.3, 0.45, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.45, 0.3, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.45, 0.3, 0.45, 0);
    // A pattern matrix maps the picture to the gradient, so flattening the gradient takes a factor
    // above 1. A point 15 above the centre maps to 44, where the colour has faded out, which
    // matches the ellipse's edge.
    cairo_matrix_t squash;
    cairo_matrix_init_translate(&squash, c.x, c.y);
    cairo_matrix_scale(&squash, 1, 44.0 / 15.0);
    cairo_matrix_translate(&squash, -c.x, -c.y);
    cairo_pattern_set_matrix(g, &squash);
    cairo_set_source(job.cr, g);
    ellipse(job.cr, c.x, c.y, 44, 15);
    cairo_fill(job.cr);
    cairo_pattern_destroy(g);
}

// An S-curve from the middle of the bottom edge, mirrored when `bend` changes sign. With w = 40
// and bend = 0.5 it ends at x = 26. The 3 left at each end makes room for the round caps.
void paint_stray_hair(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, bend = job.value("bend", 0.5);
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
        // Painting the whole picture is enough: beyond r the gradient keeps its last stop, which
        // is fully transparent.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        return;
    }
    // Slightly smaller than the picture, to leave room for the outline.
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
    // The drop is 0.75 of this radius wide on each side, so when the width is the limit it reaches
    // 0.45 w and leaves a margin for the outline.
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
    // Two slices overlap and span 2.7 radii, so each may take only part of the width. At 170 by
    // 100, r is 47 and the centres sit 16.45 either side of the middle. Any count other than 2
    // draws one slice.
    const double r = std::min(w / (count == 2 ? 1.7 : 1.0), h) / 2 - 3;
    if (count == 2) {
        slice(job.cr, w / 2 - r * 0.35, h / 2 + 4, r);
        slice(job.cr, w / 2 + r * 0.35, h / 2 - 4, r);
    } else {
        slice(job.cr, w / 2, h / 2, r);
    }
}

// An unknown tool name matches no row and paints nothing.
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
