#include "art/generator/wear_painters.h"

#include <algorithm>
#include <cmath>

#include "art/generator/character_job.h"
#include "art/generator/wear_parts.h"

namespace art {

void paint_hair(const PaintJob& job) {
    enter_scene(job);
    draw_hair(job.cr, job_rig(job), item_look("hair", job.number));
}

void paint_earrings(const PaintJob& job) {
    enter_scene(job);
    cairo_t* cr = job.cr;
    const Rig& rig = job_rig(job);
    const double u = rig.jewel_unit * rig.earring_grow;
    cairo_push_group(cr);
    for (const Point& lobe : rig.lobes) {
        draw_earring(cr, job_look(job), lobe, u);
    }
    cairo_pattern_t* earrings = cairo_pop_group(cr);
    // A white edge keeps the dark ones clear of dark hair; two points wide at least, to show on
    // the small figure.
    constexpr int kSteps = 8;
    const double edge = std::max(2.5 * u, 2.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    for (int k = 0; k < kSteps; ++k) {
        const double a = k * 6.283185307179586 / kSteps;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * edge, std::sin(a) * edge);
        cairo_mask(cr, earrings);
        cairo_restore(cr);
    }
    cairo_set_source(cr, earrings);
    cairo_paint(cr);
    cairo_pattern_destroy(earrings);
}

void paint_necklace(const PaintJob& job) {
    enter_scene(job);
    const Rig& rig = job_rig(job);
    draw_necklace(job.cr, job_look(job), rig.neck_base, rig.chain_half, rig.jewel_unit);
}

void paint_dress(const PaintJob& job) {
    enter_scene(job);
    // The photo shows the dress 6 points left and 3 up of where dress-up does: drawn half-way
    // between, it sits on the body within 3 points in both scenes.
    cairo_translate(job.cr, 3, -1.5);
    draw_dress(job.cr, dress_rig().figure, job_look(job));
}

void paint_shoes(const PaintJob& job) {
    enter_scene(job);
    const Figure& figure = dress_rig().figure;
    for (int side = 0; side < 2; ++side) {
        draw_shoe(job.cr, job_look(job), figure.feet[side], 1, side == 0 ? -1 : 1);
    }
}

void paint_towel(const PaintJob& job) {
    enter_scene(job);
    draw_towel(job.cr, job_rig(job));
}

}  // namespace art
