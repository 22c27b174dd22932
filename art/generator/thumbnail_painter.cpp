/*
 * Paints one item panel thumbnail: a tinted card first, then the chosen item over it. The category
 * and item number give the look, whose colours tint the card and the item alike. Most categories
 * use frame_box to put the shared scene-space drawing code onto the card, while shadow and blush
 * are drawn straight in card pixels as a make-up compact. A category that content does not know
 * leaves the bare card.
 */
#include "art/generator/thumbnail_painter.h"

#include <algorithm>
#include <string_view>

#include "art/generator/face_parts.h"
#include "art/generator/shapes.h"
#include "art/generator/wear_parts.h"

namespace art {
namespace {

constexpr double kInset = 0.14;  ///< share of the card each side left around the item

// Maps a box of scene space (y up) onto the card's inner area.
void frame_box(const PaintJob& job, double cx, double cy, double w, double h) {
    const double inner_w = job.width * (1 - 2 * kInset), inner_h = job.height * (1 - 2 * kInset);
    // The smaller ratio keeps the box's shape and fits it whole. On a 200 by 200 card the inner
    // side is 144, so a 130 unit box is scaled by about 1.11.
    const double k = std::min(inner_w / w, inner_h / h);
    cairo_translate(job.cr, job.width / 2.0, job.height / 2.0);
    // The negative y scale turns scene space, where y goes up, onto the picture, where y goes
    // down. Reading the calls backwards, the box centre moves to the origin, is scaled, then lands
    // mid-card.
    cairo_scale(job.cr, k, -k);
    cairo_translate(job.cr, -cx, -cy);
}

void card(const PaintJob& job, const ItemLook& look) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, r = std::min(w, h) * 0.2;
    rounded_rect(cr, 4, 4, w - 8, h - 8, r);
    fill_gradient(cr, parse_colour("#ffffff"), mix(parse_colour("#ffffff"), look.colour, 0.18));
    stroke(cr, look.colour, 6);
    rounded_rect(cr, 10, 10, w - 20, h - 20, r * 0.7);
    stroke(cr, with_alpha(look.accent, 0.9), 2);
}

void compact(const PaintJob& job, const ItemLook& look, bool round) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    // Half the inner side: on a 200 pixel card s is 72, which leaves the 28 pixel inset all round.
    const double cx = w / 2, cy = h / 2, s = std::min(w, h) * (0.5 - kInset);
    if (round) {
        ellipse(cr, cx, cy, s, s);
    } else {
        rounded_rect(cr, cx - s, cy - s, 2 * s, 2 * s, s * 0.3);
    }
    fill(cr, parse_colour("#f6e8f1"));
    stroke(cr, parse_colour("#c69bb8"), 3);
    ellipse(cr, cx, cy, s * 0.72, s * 0.72);
    fill_item(cr, look, s * 0.35);
    stroke(cr, shade(look.colour, -0.35), 2.5);
    gloss(cr, cx - s * 0.72, cy - s * 0.72, s * 1.44, s * 1.44);
    if (round) {  // a little brush across the blush
        cairo_move_to(cr, cx + s * 0.2, cy + s * 0.2);
        cairo_line_to(cr, cx + s * 1.0, cy + s * 1.0);
        stroke(cr, parse_colour("#d9d4e0"), s * 0.14);
        ellipse(cr, cx + s * 0.15, cy + s * 0.15, s * 0.16, s * 0.16);
        fill(cr, parse_colour("#f9d7c8"));
        cairo_new_path(cr);
    }
}

void dress_card(const PaintJob& job, const ItemLook& look) {
    const Figure& f = dress_rig().figure;
    double top, hem, half;
    dress_extent(f, look.style, top, hem, half);
    // The style sets the extent, so long and short dresses both fill the card, with 8 units to
    // spare on each side.
    frame_box(job, f.center_x, (top + hem) / 2, 2 * half + 16, top - hem + 16);
    draw_dress(job.cr, f, look);
}

void content(const PaintJob& job, std::string_view category, const ItemLook& look) {
    cairo_t* cr = job.cr;
    const Rig& rig = makeup_rig();
    const Point eye = rig.eyes[0];
    if (category == "lens" || category == "lashes") {
        const bool lens = category == "lens";
        frame_box(job, eye.x, eye.y + (lens ? 0 : 12), 130, 130);
        // Lashes pass no lens look, and their box sits 12 units higher to make room above the eye.
        draw_eye_closeup(cr, rig, 0, lens ? &look : nullptr);
        if (!lens) {
            draw_lashes(cr, rig, look);
        }
    } else if (category == "shadow" || category == "blush") {
        compact(job, look, category == "blush");
    } else if (category == "hair") {
        frame_box(job, rig.face.x, rig.face.y - 40, rig.face_rx * 2.9, rig.face_ry * 2.9);
        draw_simple_face(cr, rig);
        draw_hair(cr, rig, look);
    } else if (category == "lips") {
        frame_box(job, rig.mouth.x, rig.mouth.y - 4, rig.mouth_half * 2.3, rig.mouth_half * 2.3);
        draw_lips(cr, rig, look);
    } else if (category == "earrings") {
        frame_box(job, 0, 0, 100, 100);
        for (const double x : {-24.0, 24.0}) {
            draw_earring(cr, look, {x, 44}, 1.2);
        }
    } else if (category == "necklace") {
        frame_box(job, 0, -8, 150, 150);
        draw_necklace(cr, look, {0, 50}, 62, 1.3);
    } else if (category == "dress") {
        dress_card(job, look);
    } else if (category == "shoes") {
        // The pair fills the card: a child sees the shoe's shape, not two beans.
        frame_box(job, 0, 14, 80, 80);
        for (const double toward : {-1.0, 1.0}) {
            draw_shoe(cr, look, {20 * toward, 0}, 1, toward);
        }
    }
}

}  // namespace

void paint_thumbnail(const PaintJob& job) {
    const std::string category = job.param("category");
    const ItemLook look = item_look(category, job.number);
    // A card smaller than its picture stays inside the item panel at the panel's scale.
    const double k = job.value("card", 1);
    // Shifts by half the space saved so the card stays centred: at 0.9 on a 200 pixel picture, 10
    // pixels stay clear on each side.
    cairo_translate(job.cr, job.width * (1 - k) / 2, job.height * (1 - k) / 2);
    cairo_scale(job.cr, k, k);
    card(job, look);
    // content may leave a flipped scene transform behind, so it is undone afterwards.
    cairo_save(job.cr);
    content(job, category, look);
    cairo_restore(job.cr);
}

}  // namespace art
