#include "art/generator/face_painters.h"

#include <algorithm>

#include "art/generator/character_job.h"
#include "art/generator/face_parts.h"
#include "art/generator/shapes.h"
#include "art/generator/wear_parts.h"

namespace art {
namespace {

// A name that is neither robe nor figure, including an empty one, gives the bust.
BodyKind body_kind(const std::string& name) {
    if (name == "robe") {
        return BodyKind::robe;
    }
    return name == "figure" ? BodyKind::figure : BodyKind::bust;
}

}  // namespace

void paint_body(const PaintJob& job) {
    enter_scene(job);
    draw_body(job.cr, job_rig(job), body_kind(job.param("body")));
}

void paint_eye_white(const PaintJob& job) {
    enter_scene(job);
    draw_eye_whites(job.cr, job_rig(job));
}

void paint_eye_ball(const PaintJob& job) {
    enter_scene(job);
    draw_natural_irises(job.cr, job_rig(job));
}

void paint_lens(const PaintJob& job) {
    enter_scene(job);
    draw_lenses(job.cr, job_rig(job), job_look(job));
}

void paint_shadow(const PaintJob& job) {
    enter_scene(job);
    draw_shadow(job.cr, job_rig(job), job_look(job));
}

void paint_lashes(const PaintJob& job) {
    enter_scene(job);
    draw_lashes(job.cr, job_rig(job), job_look(job));
}

void paint_lips(const PaintJob& job) {
    enter_scene(job);
    draw_lips(job.cr, job_rig(job), job_look(job));
}

void paint_blush(const PaintJob& job) {
    enter_scene(job);
    draw_blush(job.cr, job_rig(job), item_look("blush", job.number));
}

void paint_portrait(const PaintJob& job) {
    // The dress-up figure, from the feet to the top of the hair, fitted into the picture. The
    // home screen puts the picture's centre 77 points right of the screen's middle at 0.9: the
    // figure stands at 29 % of the width, so it lands in the middle of the screen.
    constexpr double kTop = 1016, kBottom = 130, kHalfWidth = 190, kFigureX = 0.29;
    const Rig& rig = dress_rig();
    const double k = std::min(job.height / (kTop - kBottom), job.width / (2 * kHalfWidth));
    cairo_t* cr = job.cr;
    // A soft light behind the figure and a round stage under it, so it stands out of the pink
    // of the home screen.
    const double gx = job.width * kFigureX, gy = job.height * 0.48;
    cairo_pattern_t* glow = cairo_pattern_create_radial(gx, gy, 0, gx, gy, job.width * 0.29);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_matrix_t tall;
    cairo_matrix_init_translate(&tall, gx, gy);
    cairo_matrix_scale(&tall, 1, 0.38);
    cairo_matrix_translate(&tall, -gx, -gy);
    cairo_pattern_set_matrix(glow, &tall);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ellipse(cr, gx, job.height - 22, job.width * 0.26, 16);
    fill_gradient(cr, parse_colour("#fff3fa"), parse_colour("#c9a7ff"));
    stroke(cr, parse_colour("#ffffff"), 3);
    cairo_translate(cr, gx, job.height / 2.0);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -rig.figure.center_x, -(kTop + kBottom) / 2);
    draw_eye_whites(cr, rig);
    draw_lenses(cr, rig, item_look(3));
    draw_body(cr, rig, BodyKind::figure);
    draw_shadow(cr, rig, item_look(2));
    draw_lashes(cr, rig, item_look(2));
    draw_blush(cr, rig, item_look("blush", 1));
    draw_lips(cr, rig, item_look(1));
    for (int side = 0; side < 2; ++side) {
        draw_shoe(cr, item_look(2), rig.figure.feet[side], 1, side == 0 ? -1 : 1);
    }
    // The blue tutu, not a pink dress on the pink screen.
    draw_dress(cr, rig.figure, item_look(3));
    draw_necklace(cr, item_look(4), rig.neck_base, rig.chain_half, rig.jewel_unit);
    draw_hair(cr, rig, item_look("hair", 6));
    for (const Point& lobe : rig.lobes) {
        draw_earring(cr, item_look(4), lobe, rig.jewel_unit);
    }
}

}  // namespace art
