/*
 * Paints the scenery pictures: full-canvas backdrops, plus separate pictures of a cloud, a tree, a
 * bird, a walking child and a loading bar. A backdrop is chosen by style name from a table, and
 * its painter lays opaque and translucent layers from back to front, so the order of calls decides
 * what hides what. Small helpers add outlines to the cairo path that the job's context holds; the
 * caller then fills or strokes them and must drop the path before the next shape. Scattered
 * details come from seeded random numbers, so a picture repeats exactly from run to run.
 * Coordinates are picture pixels with y down.
 */
#include "art/generator/scenery_painters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/generator/random.h"
#include "art/generator/shapes.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite = parse_colour("#ffffff");

// Covers the whole canvas with a gradient, so it has to come before anything else in a backdrop.
void sky(const PaintJob& job, Rgba top, Rgba bottom) {
    cairo_rectangle(job.cr, 0, 0, job.width, job.height);
    fill_gradient(job.cr, top, bottom);
    cairo_new_path(job.cr);
}

// Collects `count` outlines in one path and fills them once, so overlapping shapes in a
// translucent colour don't build up darker patches. `shape` must therefore only add to the path,
// not paint or clear it.
void scatter(const PaintJob& job, int count, double lo, double hi, Rgba c,
             void (*shape)(cairo_t*, double, double, double)) {
    // The seed joins the row's pattern and the item number, so numbered pictures of one row
    // differ. Two calls for the same picture replay the same numbers: their i-th shapes share a
    // centre, and only the shape, size range and colour set them apart.
    Random random(job.entry->pattern + std::to_string(job.number));
    for (int i = 0; i < count; ++i) {
        const double x = random.range(0, job.width), y = random.range(0, job.height);
        shape(job.cr, x, y, random.range(lo, hi));
    }
    fill(job.cr, c);
    cairo_new_path(job.cr);
}

void dot(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo_arc would draw a line from the previous dot's end to this one's
    // start, and the fill would take in the sliver between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}
void heart_at(cairo_t* cr, double x, double y, double r) {
    // Shapes given to scatter take a radius-like r, while heart takes a full size, hence the
    // doubling.
    heart(cr, x, y, 2 * r);
}
void star_at(cairo_t* cr, double x, double y, double r) {
    star(cr, x, y, r, r * 0.45, 5);
}
void sparkle_at(cairo_t* cr, double x, double y, double r) {
    motif(cr, Motif::sparkle, x, y, r);
}
// Three bars through the centre, turned by 0, 60 and 120 degrees, make six arms. With r = 10 a bar
// is 20 long and 2.4 thick.
void flake_at(cairo_t* cr, double x, double y, double r) {
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, k * kPi / 3);
        cairo_rectangle(cr, -r, -r * 0.12, 2 * r, r * 0.24);
        // Restoring brings back only the transformation. The rectangle stays in the path where it
        // was placed, because cairo transforms points as they are added.
        cairo_restore(cr);
    }
}

void flower_at(cairo_t* cr, double x, double y, double r) {
    motif(cr, Motif::flower, x, y, r);
}

// A photo to keep: the child stands on a spot of the scene's own ground under a soft shadow,
// and the picture has a white border with the scene's charms round it, like a framed print.
struct Keepsake {
    // `ground` fills the spot under the feet, `rim` outlines both that spot and the inside of the
    // border, and `charm` fills the border's charms.
    Rgba ground, rim, charm;
    void (*charm_shape)(cairo_t*, double, double, double);
};

void photo_spot(const PaintJob& job, const Keepsake& k) {
    cairo_t* cr = job.cr;
    // Where the photo scene's figure stands.
    const double x = 392, y = job.height - 150;
    // The shadow is drawn second, smaller and two pixels higher, so it lies on top of the spot and
    // well inside its rim.
    ellipse(cr, x, y, 150, 30);
    fill(cr, k.ground);
    stroke(cr, k.rim, 5);
    ellipse(cr, x, y - 2, 70, 12);
    fill(cr, with_alpha(parse_colour("#3a2440"), 0.18));
    cairo_new_path(cr);
}

void photo_border(const PaintJob& job, const Keepsake& k) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height, edge = 20;
    // With the even-odd rule the area inside both outlines counts as outside, so only the band
    // between them turns white and the scene stays visible in the middle.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    rounded_rect(cr, edge, edge, w - 2 * edge, h - 2 * edge, 26);
    fill(cr, kWhite);
    cairo_new_path(cr);
    // The rule is part of the context's state and must go back to winding, or overlapping parts of
    // the charms and of later shapes would be left as holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, edge, edge, w - 2 * edge, h - 2 * edge, 26);
    stroke(cr, k.rim, 4);
    // Charms along the bottom edge and up the sides, clear of the buttons at the top.
    for (double x = 60; x < w - 40; x += 108) {
        // Charms are centred on the border's inner edge, half over the scene. In a 768 wide
        // picture they stand at x = 60, 168 and so on up to 708, seven in a row.
        k.charm_shape(cr, x, h - edge, 20);
    }
    // Both sides share the same heights. In a 1024 high picture they run from 430 in steps of 120
    // to 910, five to a side, stopping short of the bottom row.
    for (double y = h * 0.42; y < h - 80; y += 120) {
        k.charm_shape(cr, edge, y, 17);
        k.charm_shape(cr, w - edge, y, 17);
    }
    fill(cr, k.charm);
    stroke(cr, kWhite, 3);
}

// The photo scenes call this last: the spot has to lie over their ground, and the border has to
// cover whatever reaches the picture's edges.
void keepsake(const PaintJob& job, const Keepsake& k) {
    photo_spot(job, k);
    photo_border(job, k);
}

// `y` is where the ridge meets the left edge; the right end is half of `height` higher. With y =
// 700 and height = 90 the curve is pulled towards 610, then 736, and ends at 655. The shape runs
// down to the bottom edge, so nearer hills must be drawn after farther ones.
void hill(cairo_t* cr, const PaintJob& job, double y, double height, Rgba c) {
    const double w = job.width, h = job.height;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y - height, w * 0.6, y + height * 0.4, w, y - height * 0.5);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fill_gradient(cr, shade(c, 0.15), shade(c, -0.1));
    cairo_new_path(cr);
}

// Twelve rays, 30 degrees apart, run from 1.25 to 1.6 radii and leave a gap round the disc. The
// sun therefore needs about 1.6 r of room: with r = 30 at (56, 56) the rays reach 48 from the
// centre, 8 short of the edge.
void sun(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
        cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
    }
    stroke(cr, parse_colour("#ffe066"), r * 0.12);
    ellipse(cr, x, y, r, r);
    fill(cr, parse_colour("#ffd43b"));
    stroke(cr, parse_colour("#ffffff"), r * 0.08);
}

void meadow(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, job.colour(0, "#7fd0ff"), job.colour(1, "#d9f4ff"));
    // Small and in the corner, clear of the title that drops in below it.
    sun(cr, 56, 56, 30);
    hill(cr, job, job.height * 0.7, 90, parse_colour("#a8e08a"));
    // The nearer hill starts lower and covers the foot of the first one.
    hill(cr, job, job.height * 0.82, 60, job.colour(2, "#6cc84c"));
    scatter(job, 70, 4, 8, parse_colour("#ffffff"), dot);
    // A fixed seed, unlike scatter's, gives the same run of flowers whatever the row or number.
    // They stay in the lowest 14% of the picture, on the near hill.
    Random random("flowers");
    for (int i = 0; i < 30; ++i) {
        motif(cr, Motif::flower, random.range(0, job.width),
              random.range(job.height * 0.86, job.height), random.range(7, 12));
    }
    fill(cr, parse_colour("#ff8cc6"));
    cairo_new_path(cr);
}

void wallpaper_stripes(const PaintJob& job, Rgba c, double width) {
    // The step is twice the stripe's width, so stripes and gaps are equal: a width of 40 paints 0
    // to 40, 80 to 120 and so on. A translucent colour keeps the wall's gradient visible.
    for (double x = 0; x < job.width; x += 2 * width) {
        cairo_rectangle(job.cr, x, 0, width, job.height);
    }
    fill(job.cr, c);
    cairo_new_path(job.cr);
}

void floor_band(const PaintJob& job, double top, Rgba c) {
    cairo_rectangle(job.cr, 0, top, job.width, job.height - top);
    fill_gradient(job.cr, shade(c, 0.2), shade(c, -0.15));
    cairo_new_path(job.cr);
}

void curtains(const PaintJob& job, Rgba c) {
    cairo_t* cr = job.cr;
    for (const double side : {0.0, 1.0}) {
        const double x0 = side * job.width;
        // `dir` points into the picture from either side, so one set of offsets draws both
        // curtains as mirror images: 150 wide at the rail and 60 at the hem, 90% of the way down.
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + dir * 150, 0);
        cairo_curve_to(cr, x0 + dir * 90, job.height * 0.3, x0 + dir * 40, job.height * 0.4,
                       x0 + dir * 60, job.height * 0.9);
        cairo_line_to(cr, x0, job.height * 0.9);
        cairo_close_path(cr);
        fill_gradient(cr, shade(c, 0.1), shade(c, -0.25));
        stroke(cr, shade(c, -0.4), 3);
    }
    rounded_rect(cr, -10, 0, job.width + 20, 46, 20);
    fill(cr, shade(c, -0.2));
    cairo_new_path(cr);
    for (double x = 20; x < job.width; x += 46) {
        // The circles are centred just below the rail's lower edge at 46 and share its colour, so
        // the two merge into a scalloped trim.
        motif(cr, Motif::circle, x, 52, 12);
    }
    fill(cr, shade(c, -0.2));
    cairo_new_path(cr);
}

void hearts_room(const PaintJob& job) {
    sky(job, job.colour(0, "#ffd1e8"), job.colour(1, "#ff9ccc"));
    scatter(job, 30, 40, 120, with_alpha(kWhite, 0.18), dot);
    scatter(job, 40, 10, 24, with_alpha(job.colour(2, "#ffffff"), 0.7), heart_at);
    // The floor comes after the scattered shapes and hides those that fell in the lowest fifth.
    floor_band(job, job.height * 0.8, parse_colour("#ffb3d6"));
}

void hub(const PaintJob& job) {
    sky(job, job.colour(0, "#d7c6ff"), job.colour(1, "#9f86ff"));
    scatter(job, 24, 50, 140, with_alpha(kWhite, 0.14), dot);
    scatter(job, 50, 6, 16, with_alpha(job.colour(2, "#fff59d"), 0.9), star_at);
}

void spa_room(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, job.colour(0, "#bff1ec"), job.colour(1, "#8fdcd5"));
    // Each 64 pixel cell holds a 58 pixel tile, which leaves joints of 6. The last row can run
    // past the wall's lower end; the floor painted next covers the excess.
    for (double y = 0; y < job.height * 0.72; y += 64) {
        for (double x = 0; x < job.width; x += 64) {
            rounded_rect(cr, x + 3, y + 3, 58, 58, 10);
        }
    }
    fill(cr, with_alpha(kWhite, 0.35));
    cairo_new_path(cr);
    floor_band(job, job.height * 0.72, job.colour(2, "#f6d7b0"));
    scatter(job, 26, 8, 22, with_alpha(kWhite, 0.6), dot);
    for (const double side : {0.0, 1.0}) {
        for (int k = 0; k < 5; ++k) {
            // The five leaves are tall overlapping ellipses. The absolute values turn the angles
            // into distances from the side edge and heights above the floor line: k = 0 gives
            // about 57 in and 55 up, k = 4 about 49 in and 69 up. The sign mirrors the plant at
            // the right edge.
            const double a = kPi * (0.9 + 0.3 * k / 4);
            const double x = side * job.width, y = job.height * 0.72;
            ellipse(cr, x + (side == 0 ? 1 : -1) * std::fabs(std::cos(a)) * 60,
                    y - std::fabs(std::sin(a)) * 50 - 40, 22, 60);
        }
    }
    fill(cr, parse_colour("#4fbf7a"));
    cairo_new_path(cr);
}

void vanity(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, job.colour(0, "#ffe3d1"), job.colour(1, "#ffc2a8"));
    wallpaper_stripes(job, with_alpha(kWhite, 0.2), 40);
    // The mirror has a fixed size in pixels; only its centre follows the picture. With the frame's
    // extra 24, a 768 by 1024 picture leaves 51 pixels at the left and about 4 at the top, so a
    // smaller one would cut the frame.
    const double cx = job.width / 2 - 9, cy = job.height * 0.35, rx = 300, ry = 330;
    ellipse(cr, cx, cy, rx + 24, ry + 24);
    fill(cr, parse_colour("#f3b23c"));
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    fill_gradient(cr, parse_colour("#e8f7ff"), parse_colour("#bfe3f5"));
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * 2 * kPi / 16;
        // The bulbs sit on the middle line of the 24 wide frame, 12 out from the glass.
        ellipse(cr, cx + std::cos(a) * (rx + 12), cy + std::sin(a) * (ry + 12), 11, 11);
    }
    fill(cr, parse_colour("#fff6c7"));
    stroke(cr, parse_colour("#ffffff"), 3);
    floor_band(job, job.height * 0.84, job.colour(2, "#e89bb8"));
}

void boutique(const PaintJob& job) {
    sky(job, job.colour(0, "#eadcff"), job.colour(1, "#cdb6f5"));
    wallpaper_stripes(job, with_alpha(kWhite, 0.22), 34);
    floor_band(job, job.height * 0.86, job.colour(2, "#ffb8d8"));
    // The curtains come last because their hems, at 90% of the height, hang over the floor that
    // starts at 86%.
    curtains(job, parse_colour("#ff7fb6"));
}

// Like the other photo scenes, this one uses fixed colours, so colours given in the manifest row
// have no effect on it.
void beach(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, parse_colour("#5cc8ff"), parse_colour("#c8f0ff"));
    sun(cr, job.width * 0.78, job.height * 0.14, 56);
    cairo_rectangle(cr, 0, job.height * 0.55, job.width, job.height * 0.2);
    fill_gradient(cr, parse_colour("#2f9fe8"), parse_colour("#7fd3ff"));
    cairo_new_path(cr);
    hill(cr, job, job.height * 0.78, 40, parse_colour("#ffe0a3"));
    scatter(job, 14, 10, 18, with_alpha(kWhite, 0.8), sparkle_at);
    keepsake(job,
             {parse_colour("#ff8fb8"), parse_colour("#ffffff"), parse_colour("#ffb347"), star_at});
}

void garden(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, parse_colour("#a6e8ff"), parse_colour("#e8fbff"));
    hill(cr, job, job.height * 0.62, 70, parse_colour("#8fd96b"));
    Random random("garden");
    for (int i = 0; i < 60; ++i) {
        motif(cr, Motif::flower, random.range(0, job.width),
              random.range(job.height * 0.66, job.height), random.range(10, 22));
        // The colours alternate, so each flower is filled by itself and its path dropped;
        // otherwise the next fill would repaint the earlier flowers in its own colour.
        fill(cr, i % 2 ? parse_colour("#ff7fb6") : parse_colour("#ffd43b"));
        cairo_new_path(cr);
    }
    keepsake(job, {parse_colour("#c98a5a"), parse_colour("#8fd96b"), parse_colour("#ff7fb6"),
                   flower_at});
}

void city(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, parse_colour("#1c1f5c"), parse_colour("#6b4fc2"));
    scatter(job, 60, 2, 5, parse_colour("#fff7c2"), dot);
    Random random("city");
    // One random sequence supplies heights, widths, lit windows and the step to the next building,
    // in that order. Changing how many numbers a building uses reshapes every building after it.
    // Starting at -20 lets the first one run off the left edge.
    for (double x = -20; x < job.width; x += random.range(70, 120)) {
        const double bh = random.range(220, 520), bw = random.range(70, 110);
        cairo_rectangle(cr, x, job.height - bh, bw, bh);
        fill(cr, parse_colour("#2d2a6e"));
        cairo_new_path(cr);
        for (double wy = job.height - bh + 20; wy < job.height - 30; wy += 36) {
            // Windows keep clear of the walls: in a building 70 wide they start 12 and 36 from its
            // left side, as a third at 60 would fail the limit of 54. About six in ten are lit,
            // and only those are drawn.
            for (double wx = x + 12; wx < x + bw - 16; wx += 24) {
                if (random.next() < 0.6) {
                    cairo_rectangle(cr, wx, wy, 12, 18);
                }
            }
        }
        fill(cr, parse_colour("#ffd86b"));
        cairo_new_path(cr);
    }
    keepsake(job,
             {parse_colour("#e8304f"), parse_colour("#ffd86b"), parse_colour("#ffd86b"), star_at});
}

void party(const PaintJob& job) {
    cairo_t* cr = job.cr;
    sky(job, parse_colour("#ff9ad5"), parse_colour("#b47bff"));
    Random random("party");
    for (int i = 0; i < 9; ++i) {
        const double x = random.range(30, job.width - 30), y = random.range(60, 420);
        cairo_move_to(cr, x, y + 60);
        cairo_curve_to(cr, x - 10, y + 120, x + 10, y + 160, x, y + 220);
        stroke(cr, with_alpha(kWhite, 0.8), 2);
        ellipse(cr, x, y, 42, 54);
        fill(cr, parse_colour(i % 3 == 0 ? "#ffd43b" : i % 3 == 1 ? "#3fb6ff" : "#ff5fa2"));
        cairo_new_path(cr);
    }
    // Drawn after the balloons, so the stars float in front of them.
    scatter(job, 120, 4, 9, parse_colour("#fff59d"), star_at);
    keepsake(job,
             {parse_colour("#ffd43b"), parse_colour("#ffffff"), parse_colour("#ff5fa2"), heart_at});
}

void snow(const PaintJob& job) {
    sky(job, parse_colour("#9fd3ff"), parse_colour("#eef8ff"));
    hill(job.cr, job, job.height * 0.75, 60, parse_colour("#ffffff"));
    scatter(job, 90, 6, 16, kWhite, flake_at);
    keepsake(job, {parse_colour("#bfe6ff"), parse_colour("#ffffff"), parse_colour("#7fc8ff"),
                   sparkle_at});
}

struct BackdropRow {
    const char* style;
    void (*paint)(const PaintJob&);
};

// Names a row can use for its style. A new backdrop needs its painter and an entry here; the
// lookup takes the first match.
constexpr BackdropRow kBackdrops[] = {
    {"meadow", meadow}, {"hearts", hearts_room}, {"hub", hub},     {"spa", spa_room},
    {"vanity", vanity}, {"boutique", boutique},  {"beach", beach}, {"garden", garden},
    {"city", city},     {"party", party},        {"snow", snow},
};

}  // namespace

// A numbered picture takes its own entry of `styles`, an unnumbered one the single `style`. An
// unknown name, or a list too short for the number, matches no backdrop and ends in the plain
// gradient below.
void paint_backdrop(const PaintJob& job) {
    const std::string style = job.number > 0 ? job.list_entry("styles") : job.param("style");
    for (const BackdropRow& row : kBackdrops) {
        if (style == row.style) {
            row.paint(job);
            return;
        }
    }
    sky(job, job.colour(0, "#ffffff"), job.colour(1, "#dddddd"));
}

void paint_cloud(const PaintJob& job) {
    cairo_t* cr = job.cr;
    // Puffs in a box two units wide and one high, all of each inside it, so no edge of the
    // picture cuts a puff; the blue underside shows below the white.
    constexpr double kPuffs[][3] = {
        {0.42, 0.6, 0.3}, {0.8, 0.42, 0.36}, {1.22, 0.4, 0.36}, {1.58, 0.6, 0.3}, {1.0, 0.62, 0.3}};
    constexpr double kUnderside = 0.05;
    // The largest 2 by 1 box that fits, centred by the translation. A 300 by 100 picture gives
    // unit = min(150, 100) = 100, a box 200 wide and a margin of 50 on either side.
    const double unit = std::min(job.width / 2.0, job.height * 1.0);
    cairo_translate(cr, (job.width - 2 * unit) / 2, (job.height - unit) / 2);
    auto puffs = [&](double dy, Rgba colour) {
        for (const auto& p : kPuffs) {
            ellipse(cr, p[0] * unit, (p[1] + dy) * unit, p[2] * unit, p[2] * unit);
        }
        fill(cr, colour);
        cairo_new_path(cr);
    };
    // The underside goes first, shifted down by 0.05. The lowest puff then ends at 0.62 + 0.3 +
    // 0.05 = 0.97 of the box, so a larger shift or puff may leave it.
    puffs(kUnderside, parse_colour("#cfe8ff"));
    puffs(0, parse_colour("#ffffff"));
}

void paint_tree(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    const Rgba leaves = job.colour(0, "#4fbf5a"), trunk = job.colour(1, "#9a6a3d");
    cairo_move_to(cr, w * 0.42, h);
    cairo_curve_to(cr, w * 0.45, h * 0.7, w * 0.44, h * 0.55, w * 0.46, h * 0.42);
    cairo_line_to(cr, w * 0.54, h * 0.42);
    cairo_curve_to(cr, w * 0.56, h * 0.55, w * 0.55, h * 0.7, w * 0.58, h);
    cairo_close_path(cr);
    fill(cr, trunk);
    stroke(cr, shade(trunk, -0.3), 3);
    // Each row is a centre and a radius. x and the radius are fractions of the width, y of the
    // height, so the blobs stay round in a picture of any proportions.
    constexpr double kBlobs[][3] = {{0.5, 0.22, 0.3},  {0.28, 0.36, 0.24}, {0.72, 0.36, 0.24},
                                    {0.38, 0.5, 0.22}, {0.62, 0.5, 0.22},  {0.5, 0.38, 0.28}};
    // The top blob stays inside the picture, outline and all, however squat the tree.
    auto blob_y = [&](const double* b) { return std::max(h * b[1], w * b[2] + 4); };
    for (const auto& b : kBlobs) {
        ellipse(cr, w * b[0], blob_y(b), w * b[2], w * b[2]);
    }
    fill(cr, leaves);
    stroke(cr, shade(leaves, -0.3), 4);
    for (const auto& b : kBlobs) {
        // The stroke above also outlined the blobs where they overlap. Filling them again 4 pixels
        // smaller hides those inner lines and leaves only the outline round the whole crown.
        ellipse(cr, w * b[0], blob_y(b), w * b[2] - 4, w * b[2] - 4);
    }
    fill(cr, leaves);
    cairo_new_path(cr);
    for (const auto& b : kBlobs) {
        motif(cr, Motif::circle, w * (b[0] + 0.05), blob_y(b) + h * 0.02, w * 0.035);
    }
    fill(cr, job.colour(2, "#ff5a5f"));
    cairo_new_path(cr);
}

void paint_bird(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    const int frames = static_cast<int>(job.value("frames", 5));
    // Frame 1 starts at phase 0 and the frame after the last would equal it, so the cycle loops
    // without a jump. Five frames give flaps of about 0, 0.86, 0.53, -0.53 and -0.86.
    const double phase = 2 * kPi * (job.number - 1) / frames;
    const double flap = std::sin(phase) * 0.9;
    const Rgba body = job.colour(0, "#ff7a59"), wing = job.colour(1, "#ffb38a");
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w * 0.45, h * 0.55);
        // A positive flap lifts the wing, since y runs down: the tip is at h * (0.5 - 0.5 * flap),
        // about 0.07 h for 0.86 and 0.93 h for -0.86. The wings are painted before the body, which
        // covers the place where they join.
        cairo_curve_to(cr, w * (0.45 + side * 0.1), h * (0.55 - 0.4 * flap - 0.1),
                       w * (0.45 + side * 0.35), h * (0.5 - 0.45 * flap), w * (0.45 + side * 0.4),
                       h * (0.5 - 0.5 * flap));
        cairo_curve_to(cr, w * (0.45 + side * 0.25), h * (0.62 - 0.2 * flap),
                       w * (0.45 + side * 0.1), h * 0.65, w * 0.45, h * 0.6);
        cairo_close_path(cr);
    }
    fill(cr, wing);
    stroke(cr, shade(body, -0.3), 2);
    ellipse(cr, w * 0.45, h * 0.6, w * 0.22, h * 0.16);
    ellipse(cr, w * 0.7, h * 0.5, w * 0.11, w * 0.11);
    fill(cr, body);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.79, h * 0.46);
    cairo_line_to(cr, w * 0.95, h * 0.52);
    cairo_line_to(cr, w * 0.79, h * 0.56);
    cairo_close_path(cr);
    fill(cr, parse_colour("#ffc933"));
    cairo_new_path(cr);
    ellipse(cr, w * 0.72, h * 0.46, w * 0.025, w * 0.025);
    fill(cr, parse_colour("#222222"));
    cairo_new_path(cr);
}

void paint_walker(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    const int frames = static_cast<int>(job.value("frames", 10));
    // Half a step past each frame, so that no two frames in a row show the same pose.
    const double phase = 2 * kPi * (job.number - 0.5) / frames;
    // The swing is an angle in radians, up to about 26 degrees. The body is lifted most when the
    // legs pass each other and not at all at the widest stride.
    const double swing = std::sin(phase) * 0.45, bob = std::fabs(std::cos(phase)) * h * 0.015;
    const bool girl = job.param("who") == "girl";
    const Rgba shirt = job.colour(0, "#3fb6ff"), legs = job.colour(1, "#3b5bdb");
    const Rgba hair = job.colour(2, "#6b3f2a");
    const Rgba skin = parse_colour("#ffdcc8"), line = parse_colour("#c98a6c");
    cairo_save(cr);
    if (job.param("facing") == "left") {
        // Together these map x to w - x, so the figure, laid out facing right, is mirrored in
        // place. The restore at the end undoes this and the bob.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_translate(cr, 0, -bob);
    // The feet stay a little inside the picture at the widest stride.
    const double hip_y = h * 0.6, foot_y = h * 0.92, leg = foot_y - hip_y;
    for (const double s : {-1.0, 1.0}) {  // the far limb first
        // The legs turn about the hip by opposite angles. The far one is darker and drawn first,
        // so the near one passes in front of it.
        const double a = s * swing;
        cairo_move_to(cr, w * 0.5, hip_y);
        cairo_line_to(cr, w * 0.5 + std::sin(a) * leg, hip_y + std::cos(a) * leg);
        stroke(cr, s < 0 ? shade(legs, -0.2) : legs, w * 0.13);
        ellipse(cr, w * 0.5 + std::sin(a) * leg + w * 0.05, hip_y + std::cos(a) * leg, w * 0.1,
                w * 0.05);
        fill(cr, parse_colour("#5a3b2e"));
        cairo_new_path(cr);
    }
    // The skirt takes the colour of the legs. It is drawn over their tops and before the shirt,
    // which overlaps its waist and is half as long as the other figure's.
    if (girl) {
        cairo_move_to(cr, w * 0.28, h * 0.66);
        cairo_line_to(cr, w * 0.72, h * 0.66);
        cairo_line_to(cr, w * 0.62, h * 0.42);
        cairo_line_to(cr, w * 0.38, h * 0.42);
        cairo_close_path(cr);
        fill(cr, legs);
        stroke(cr, shade(legs, -0.3), 2);
    }
    rounded_rect(cr, w * 0.46, h * 0.26, w * 0.1, h * 0.1, w * 0.03);  // the neck
    fill(cr, skin);
    stroke(cr, line, 1.5);
    rounded_rect(cr, w * 0.36, h * 0.34, w * 0.28, h * (girl ? 0.14 : 0.28), w * 0.08);
    fill(cr, shirt);
    stroke(cr, shade(shirt, -0.3), 2);
    const double arm = h * 0.2;
    cairo_move_to(cr, w * 0.5, h * 0.37);
    // The minus sign swings the arm against the near leg, as in a natural walk.
    cairo_line_to(cr, w * 0.5 - std::sin(swing) * arm, h * 0.37 + std::cos(swing) * arm);
    stroke(cr, skin, w * 0.09);
    ellipse(cr, w * 0.5 - std::sin(swing) * arm * 1.05, h * 0.37 + std::cos(swing) * arm * 1.05,
            w * 0.07, w * 0.07);
    fill(cr, skin);
    stroke(cr, line, 1.5);
    ellipse(cr, w * 0.52, h * 0.2, w * 0.2, w * 0.2);
    fill(cr, skin);
    stroke(cr, line, 2);
    // With y down, this arc runs from the back of the head over the top to the front, and closing
    // it cuts straight across, so the hair covers the crown and leaves the face free.
    cairo_arc(cr, w * 0.5, h * 0.19, w * 0.21, kPi * 1.0, kPi * 1.85);
    cairo_close_path(cr);
    fill(cr, hair);
    cairo_new_path(cr);
    if (girl) {
        ellipse(cr, w * 0.3, h * 0.22, w * 0.08, h * 0.07);
        fill(cr, hair);
        cairo_new_path(cr);
        heart(cr, w * 0.36, h * 0.12, w * 0.12);
        fill(cr, parse_colour("#ff5fa2"));
        cairo_new_path(cr);
    }
    ellipse(cr, w * 0.62, h * 0.2, w * 0.025, w * 0.03);
    fill(cr, parse_colour("#3b2520"));
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.6, h * 0.24, w * 0.05, 0.1 * kPi, 0.8 * kPi);
    stroke(cr, parse_colour("#e0607a"), 2);
    cairo_restore(cr);
}

void paint_loading_bar(const PaintJob& job) {
    cairo_t* cr = job.cr;
    const double w = job.width, h = job.height;
    // `frames` is a double, so the division keeps its fraction: four frames fill 0.25, 0.5, 0.75
    // and 1 of the bar.
    const double frames = job.value("frames", 4), part = job.number / frames;
    const Rgba track = job.colour(0, "#ffffff"), bar = job.colour(1, "#ff5fa2");
    const double bh = h * 0.8, by = h * 0.1, r = bh / 2;
    rounded_rect(cr, 4, by, w - 8, bh, r);
    fill(cr, track);
    stroke(cr, shade(bar, -0.3), 4);
    cairo_save(cr);
    // The bar is inset by 6 at the top and bottom, so its corner radius is smaller by 6 as well
    // and its ends stay half circles like the track's.
    rounded_rect(cr, 10, by + 6, (w - 20) * part, bh - 12, r - 6);
    // The clip holds the slanted stripes inside the filled part; preserving the path lets the
    // gradient fill the same outline.
    cairo_clip_preserve(cr);
    fill_gradient(cr, shade(bar, 0.3), bar);
    cairo_new_path(cr);
    // The stripes move 8 pixels to the right with each frame, so they seem to run along the bar.
    // They start left of the picture because they lean right towards the top.
    for (double x = -bh + job.number * 8; x < w; x += bh * 0.8) {
        cairo_move_to(cr, x, by + bh);
        cairo_line_to(cr, x + bh * 0.4, by + bh);
        cairo_line_to(cr, x + bh * 0.8, by);
        cairo_line_to(cr, x + bh * 0.4, by);
        cairo_close_path(cr);
    }
    fill(cr, with_alpha(parse_colour("#ffffff"), 0.3));
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace art
