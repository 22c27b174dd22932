#include "art/generator/wear_painters.h"

#include "art/generator/character_job.h"
#include "art/generator/wear_parts.h"

namespace art {

void paint_hair(const PaintJob& job) {
    enter_scene(job);
    draw_hair(job.cr, job_rig(job), item_look("hair", job.number));
}

void paint_earrings(const PaintJob& job) {
    enter_scene(job);
    const Rig& rig = job_rig(job);
    for (const Point& lobe : rig.lobes) {
        draw_earring(job.cr, job_look(job), lobe, rig.jewel_unit);
    }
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
