/*
 * Paints the interface pictures: buttons, panels, titles, tiles, badges, particles and a phone
 * frame. Each painter reads its sizes, colours and options from the job, with defaults for the
 * colours, and works in picture pixels with y down, laying shapes from back to front. Sizes are
 * mostly shares of the width and height, so one painter serves many picture sizes. The painters
 * share the cairo context's current path: fill leaves it in place for a stroke to follow, so a
 * shape that is only filled is followed by cairo_new_path before the next one begins.
 */
#include "art/generator/ui_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "art/generator/glyphs.h"
#include "art/generator/item_look.h"
#include "art/generator/shapes.h"
#include "art/generator/text.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Splits at commas. A piece that is not a number, or is empty, becomes 0, and empty text gives an
// empty list, so callers must check the count themselves.
std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        out.push_back(std::atof(part.c_str()));
    }
    return out;
}

// A raised rounded shape: a darker lip below, a gradient face, a white rim and a gloss.
void raised(cairo_t* cr, double x, double y, double w, double h, double r, Rgba face) {
    // The lip reaches the full height while the face stops at 92% of it, so a dark band of 8%
    // shows along the bottom.
    rounded_rect(cr, x, y + h * 0.06, w, h * 0.94, r);
    fill(cr, shade(face, -0.3));
    cairo_new_path(cr);
    rounded_rect(cr, x, y, w, h * 0.92, r);
    fill_gradient(cr, shade(face, 0.35), face);
    // The rim is 4.5% of the shorter side but at least 2.5 pixels, so small buttons keep a visible
    // edge.
    stroke(cr, parse_colour("#ffffff"), std::max(2.5, std::min(w, h) * 0.045));
    gloss(cr, x, y, w, h * 0.92);
}

TextStyle label_style(double size, Rgba ink, Rgba face) {
    // The outline is the face colour darkened, so the word stands out whatever the ink. It is 16%
    // of the size, about 3.8 pixels at size 24, and never under 1.5.
    return {size, ink, shade(face, -0.5), std::max(1.5, size * 0.16)};
}

// A disc the same way up and upside down, for a button that turns half round: a rim round a
// face that is lighter at its middle, with no lip, gloss or shadow to give it a top.
void turning_disc(cairo_t* cr, double cx, double cy, double r, Rgba face) {
    ellipse(cr, cx, cy, r, r);
    fill(cr, shade(face, -0.3));
    cairo_new_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.86);
    const Rgba light = shade(face, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, face.r, face.g, face.b);
    ellipse(cr, cx, cy, r * 0.86, r * 0.86);
    cairo_set_source(cr, g);
    // Preserving the path lets the rim stroke below follow the same circle. The context holds its
    // own reference to the gradient, so it can be released before that.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, parse_colour("#ffffff"), std::max(2.5, r * 0.09));
}

void glyph_with_shadow(cairo_t* cr, const std::string& name, double cx, double cy, double size,
                       Rgba ink) {
    // The shadow goes first, a little right and down, so that the glyph covers most of it.
    draw_glyph(cr, name, cx + size * 0.04, cy + size * 0.05, size, with_alpha({0, 0, 0, 1}, 0.25));
    draw_glyph(cr, name, cx, cy, size, ink);
}

void scallops(cairo_t* cr, double x, double y, double w, double r, Rgba c) {
    // Circles stand edge to edge, one every 2r. A width of 288 with r 16 gives nine. Only the
    // centre is tested against the right end, so the last circle may reach past it by less than r.
    for (double cx = x + r; cx < x + w; cx += 2 * r) {
        // Without a new sub-path cairo would join each circle to the one before with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, y, r, 0, 2 * kPi);
    }
    fill(cr, c);
    cairo_new_path(cr);
}

}  // namespace

void paint_fill(const PaintJob& job) {
    set_colour(job.cr, job.colour(0, "#000000"));
    cairo_paint(job.cr);
}

void paint_button(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, m = std::min(w, h) * 0.05;
    // A button drawn smaller than its picture keeps clear of a neighbour drawn over it.
    const double disc = job.value("disc", 1);
    // Shrinks about the picture's centre. The later sums still use the full width and height, as
    // the transform does the scaling.
    cairo_translate(cr, w * (1 - disc) / 2, h * (1 - disc) / 2);
    cairo_scale(cr, disc, disc);
    const Rgba face = job.colour(0, "#ff6fa8"), ink = job.colour(1, "#ffffff");
    const std::string glyph = job.param("glyph"), word = job.label();
    // A turning button shows its glyph alone, without word or shadow, and skips the layouts below.
    if (job.param("turns") == "1") {
        const double r = std::min(w, h) / 2 - m;
        turning_disc(cr, w / 2, h / 2, r, face);
        draw_glyph(cr, glyph, w / 2, h / 2, r * 1.1, ink);
        return;
    }
    // Nearly square counts as round: 200 by 180 differs by 20, under the limit of 30, and gets a
    // corner radius of half its width.
    const bool round = std::abs(w - h) < 0.15 * std::max(w, h);
    raised(cr, m, m, w - 2 * m, h - 2 * m, round ? (w - 2 * m) / 2 : std::min(w, h) * 0.3, face);
    // The 0.92 leaves the lip out of the room for glyph and word.
    const double inner_w = w - 4 * m, inner_h = h * 0.92 - 4 * m;
    // An icon alone: a child reads the picture, not the word.
    if (word.empty()) {
        const double g = std::min(inner_w, inner_h) * (round ? 0.66 : 0.8);
        glyph_with_shadow(cr, glyph, w / 2, 2 * m + inner_h / 2, g, ink);
        return;
    }
    if (w > 1.6 * h) {  // wide: glyph on the left, word on the right
        const double g = inner_h * 0.8;
        glyph_with_shadow(cr, glyph, 2 * m + g * 0.7, h * 0.45, g, ink);
        // The glyph's column is 1.4 times its size and the word gets the rest. At 300 by 100, g is
        // 57.6, the column 80.6 and the room about 199, which ends 10 pixels from the right edge.
        const double room = inner_w - g * 1.4;
        const double size = fit_size(word, inner_h * 0.62, room);
        draw_text(cr, word, 2 * m + g * 1.4 + room / 2, h * 0.45, label_style(size, ink, face));
        return;
    }
    const double g = std::min(inner_w, inner_h) * 0.58;
    // The word sits low, where a round face is narrower, so it gets less width there than on a
    // square one.
    const double word_size = fit_size(word, inner_h * 0.2, inner_w * (round ? 0.78 : 0.95));
    glyph_with_shadow(cr, glyph, w / 2, 2 * m + inner_h * 0.4, g, ink);
    draw_text(cr, word, w / 2, 2 * m + inner_h * 0.84, label_style(word_size, ink, face));
}

void paint_panel(const PaintJob& job) {
    cairo_t* cr = job.cr;
    // A panel standing past the screen edge leaves that part of its picture clear.
    const double w = job.width - job.value("clear_right", 0), h = job.height, m = 6;
    const Rgba face = job.colour(0, "#c9a7ff"), rim = job.colour(1, "#ffffff");
    const Rgba ribbon = job.colour(2, "#ff6fa8");
    const double r = std::min(w, h) * 0.12;
    rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, r);
    fill_gradient(cr, shade(face, 0.25), face);
    stroke(cr, rim, 8);
    rounded_rect(cr, m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 28, r * 0.7);
    stroke(cr, with_alpha(rim, 0.45), 3);
    const std::string decor = job.param("decor", "none");
    if (decor == "scallops") {
        scallops(cr, m, m + 4, w - 2 * m, 16, with_alpha(rim, 0.8));
    } else if (decor == "stars") {
        for (int i = 0; i < 5; ++i) {
            // Angles run from 27 to 153 degrees, so the stars form an arch. The middle one, at 90
            // degrees, is the highest and is drawn larger.
            const double a = kPi * (0.15 + 0.175 * i);
            star(cr, w / 2 - std::cos(a) * w * 0.3, h * 0.2 - std::sin(a) * h * 0.08,
                 h * (i == 2 ? 0.07 : 0.05), h * (i == 2 ? 0.03 : 0.022), 5);
        }
        fill(cr, parse_colour("#ffd84a"));
        stroke(cr, parse_colour("#ffffff"), 3);
    }
    // A ribbon at the top carries the panel's icon.
    const std::string glyph = job.param("glyph");
    if (!glyph.empty()) {
        // The ribbon grows with the panel up to 90 pixels, reached at a height of about 818. It is
        // painted after the decor and so covers any part it meets.
        const double rh = std::min(90.0, h * 0.11), rw = w * 0.62, ry = m + 24;
        rounded_rect(cr, (w - rw) / 2, ry, rw, rh, rh / 2);
        fill(cr, ribbon);
        stroke(cr, rim, 5);
        glyph_with_shadow(cr, glyph, w / 2, ry + rh / 2, rh * 0.72, rim);
    }
}

void paint_title(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    const Rgba letters = job.colour(0, "#ffffff"), outline = job.colour(1, "#ff4f9a");
    const Rgba ribbon = job.colour(2, "#8a5cff");
    const std::string word = job.param("label");
    const std::string sub = job.param("sub", job.list_entry("labels"));
    // The ribbon is dropped when it would be empty or only repeat the big word, which then grows
    // and moves to the middle.
    const bool has_ribbon = !sub.empty() && sub != word;
    const double big_h = has_ribbon ? h * 0.58 : h * 0.8;
    const double size = fit_size(word, big_h, w * 0.9);
    // With a ribbon the word takes at most 58% of the height around 34%, so it ends near 63%, just
    // above the ribbon's top at 66%.
    const double y = has_ribbon ? h * 0.34 : h * 0.5;
    // The shadow's outline is wider than the word's own, so it still shows round the letters.
    draw_text(cr, word, w / 2 + size * 0.04, y + size * 0.05,
              {size, with_alpha({0, 0, 0, 1}, 0.25), with_alpha({0, 0, 0, 1}, 0.25), size * 0.2});
    draw_text(cr, word, w / 2, y, {size, letters, outline, size * 0.16});
    if (has_ribbon) {
        const double rh = h * 0.3, rw = w * 0.8, ry = h * 0.66;
        // The tails are one darker shape behind the ribbon, 24 pixels longer at each end. The
        // notches reach 10 pixels inside the ribbon's ends, so each tail shows as two separate
        // points.
        cairo_move_to(cr, (w - rw) / 2 - 24, ry + rh * 0.15);
        cairo_line_to(cr, (w - rw) / 2 + 10, ry + rh * 0.5);
        cairo_line_to(cr, (w - rw) / 2 - 24, ry + rh * 0.85);
        cairo_line_to(cr, (w + rw) / 2 + 24, ry + rh * 0.85);
        cairo_line_to(cr, (w + rw) / 2 - 10, ry + rh * 0.5);
        cairo_line_to(cr, (w + rw) / 2 + 24, ry + rh * 0.15);
        cairo_close_path(cr);
        fill(cr, shade(ribbon, -0.3));
        cairo_new_path(cr);
        rounded_rect(cr, (w - rw) / 2, ry, rw, rh, rh * 0.3);
        fill(cr, ribbon);
        stroke(cr, parse_colour("#ffffff"), 4);
        const double sub_size = fit_size(sub, rh * 0.62, rw * 0.88);
        draw_text(cr, sub, w / 2, ry + rh / 2, label_style(sub_size, letters, ribbon));
    }
}

void paint_language(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, m = 6;
    // The colour follows the job's number, so no colour parameter is read here.
    const Rgba face = item_look(job.number).colour;
    raised(cr, m, m, w - 2 * m, h - 2 * m, h * 0.3, face);
    const std::string name = job.label();
    const double size = fit_size(name, h * 0.36, w * 0.82);
    draw_text(cr, name, w / 2, h * 0.42, label_style(size, parse_colour("#ffffff"), face));
    // The code is small and has no outline, so it stays secondary to the name above it.
    draw_text(cr, job.list_entry("codes"), w / 2, h * 0.74,
              {h * 0.15, with_alpha(parse_colour("#ffffff"), 0.9), {}, 0});
}

void paint_tile(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, m = 8;
    const Rgba top = job.colour(0, "#ff9ad5"), bottom = job.colour(1, "#ff5fa2");
    // The lip has the face's size but sits 6 pixels lower, so just that strip shows below.
    rounded_rect(cr, m, m + 6, w - 2 * m, h - 2 * m - 6, w * 0.12);
    fill(cr, shade(bottom, -0.3));
    cairo_new_path(cr);
    rounded_rect(cr, m, m, w - 2 * m, h - 2 * m - 6, w * 0.12);
    fill_gradient(cr, top, bottom);
    stroke(cr, parse_colour("#ffffff"), 8);
    for (int i = 0; i < 6; ++i) {
        // The remainder runs 0, 1, 2, 0, 1, 2, which puts the sparkles at 14%, 19% and 24% of the
        // height in turn.
        const double x = w * (0.18 + 0.13 * i), y = h * (0.14 + 0.05 * ((i * 7) % 3));
        star(cr, x, y, w * 0.025, w * 0.01, 4);
    }
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.8));
    cairo_new_path(cr);
    glyph_with_shadow(cr, job.param("glyph"), w / 2, h * 0.54, std::min(w, h) * 0.56,
                      parse_colour("#ffffff"));
}

// A padlock badge in the lower right corner: the middle of the picture stays clear, so the
// item it stands on shows through.
void paint_lock(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    // The 3 pixels leave room for half the white rim. On a 100 pixel picture r is 22 and the
    // centre 75, so the disc ends at 97 and its rim at about 98.5.
    const double r = std::min(w, h) * 0.22, cx = w - r - 3, cy = h - r - 3;
    ellipse(cr, cx, cy + r * 0.08, r, r);
    fill(cr, with_alpha(parse_colour("#5a3a00"), 0.35));
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r);
    fill_gradient(cr, parse_colour("#b58cff"), parse_colour("#7b4bd6"));
    stroke(cr, parse_colour("#ffffff"), r * 0.14);
    const double s = r * 0.5;
    // With y down, the arc from pi to two pi is the upper half circle. Its ends stop at the top of
    // the lock's body, which is drawn next and covers them.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.55, kPi, 2 * kPi);
    stroke(cr, parse_colour("#ffffff"), s * 0.26);
    rounded_rect(cr, cx - s * 0.85, cy - s * 0.15, s * 1.7, s * 1.25, s * 0.25);
    fill_gradient(cr, parse_colour("#ffe27a"), parse_colour("#f0a500"));
    stroke(cr, parse_colour("#a86d00"), s * 0.12);
    ellipse(cr, cx, cy + s * 0.4, s * 0.17, s * 0.17);
    fill(cr, parse_colour("#6b4400"));
    cairo_new_path(cr);
}

void paint_star(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, r = std::min(w, h) * 0.48;
    // A five-pointed star with a point up reaches further above its centre than below, so the
    // centre is set slightly under the middle.
    star(cr, w / 2, h * 0.53, r, r * 0.45, 5);
    fill_gradient(cr, shade(job.colour(0, "#ff3b3b"), 0.3), job.colour(0, "#ff3b3b"));
    stroke(cr, job.colour(1, "#ffffff"), r * 0.08);
}

void paint_particle_sprite(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, r = std::min(w, h) / 2;
    const std::string shape = job.param("shape");
    if (shape == "puff") {
        // White fades from solid through 55% to clear at the edge. Past its last stop the gradient
        // stays clear, so painting the whole picture leaves the corners empty.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        return;
    }
    if (shape == "drop") {
        motif(cr, Motif::drop, w / 2, h * 0.55, r * 0.9);
    } else if (shape == "spark") {
        motif(cr, Motif::sparkle, w / 2, h / 2, r * 0.85);
    } else if (shape == "heart") {
        heart(cr, w / 2, h / 2, r * 1.9);
    } else {
        // Any other shape name, or none, gives a star.
        star(cr, w / 2, h * 0.53, r * 0.95, r * 0.42, 5);
    }
    fill(cr, parse_colour("#ffffff"));
    cairo_new_path(cr);
}

void paint_phone_frame(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    const std::vector<double> hole = numbers(job.param("hole"));
    // Fewer than four numbers make at() throw std::out_of_range; extra ones are ignored.
    const double hx = hole.at(0), hy = hole.at(1), hw = hole.at(2), hh = hole.at(3);
    rounded_rect(cr, 4, 4, w - 8, h - 8, w * 0.14);
    fill_gradient(cr, parse_colour("#f7d3c8"), parse_colour("#e1a692"));
    stroke(cr, parse_colour("#c4806c"), 6);
    rounded_rect(cr, hx - 14, hy - 14, hw + 28, hh + 28, 16);
    fill(cr, parse_colour("#1e1a22"));
    cairo_new_path(cr);
    rounded_rect(cr, w / 2 - w * 0.1, hy * 0.45 - 7, w * 0.2, 14, 7);
    ellipse(cr, w / 2 - w * 0.17, hy * 0.45, 10, 10);
    fill(cr, parse_colour("#5b4c50"));
    cairo_new_path(cr);
    // Halfway between the screen's bottom and the picture's. With a height of 600 and a screen
    // ending at 480, the button is centred at 540 with a radius of 36.
    const double home_y = (hy + hh + h) / 2;
    ellipse(cr, w / 2, home_y, (h - hy - hh) * 0.3, (h - hy - hh) * 0.3);
    fill(cr, parse_colour("#f2c2b4"));
    stroke(cr, parse_colour("#c4806c"), 5);
    cairo_save(cr);
    // The clear operator erases to transparent, so this must come last or later shapes could cover
    // the screen. The restore brings back normal drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, hx, hy, hw, hh);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
