/*
 * Connects manifest rows to the functions that paint them. A constant table pairs each kind with
 * its painter, and find_painter searches it; the PaintJob accessors then give the painter the
 * row's colours, labels and numbers, with fallbacks for missing ones. enter_scene sets the Cairo
 * transform for a painter that works in scene coordinates.
 */
#include "art/generator/painter.h"

#include <cstdlib>
#include <sstream>

#include "art/generator/face_painters.h"
#include "art/generator/scenery_painters.h"
#include "art/generator/spa_painters.h"
#include "art/generator/thumbnail_painter.h"
#include "art/generator/ui_painters.h"
#include "art/generator/wear_painters.h"

namespace art {
namespace {

struct PainterRow {
    std::string_view kind;
    Painter painter;
};

// The pack writer treats a kind as a picture exactly when it is listed here, so a new painter
// needs a row to be reached.
constexpr PainterRow kPainters[] = {
    {"fill", paint_fill},
    {"backdrop", paint_backdrop},
    {"cloud", paint_cloud},
    {"tree", paint_tree},
    {"bird", paint_bird},
    {"walker", paint_walker},
    {"loading_bar", paint_loading_bar},
    {"button", paint_button},
    {"panel", paint_panel},
    {"title", paint_title},
    {"language", paint_language},
    {"tile", paint_tile},
    {"lock", paint_lock},
    {"star", paint_star},
    {"sprite", paint_particle_sprite},
    {"phone_frame", paint_phone_frame},
    {"body", paint_body},
    {"eye_white", paint_eye_white},
    {"eye_ball", paint_eye_ball},
    {"lens", paint_lens},
    {"shadow", paint_shadow},
    {"lashes", paint_lashes},
    {"lips", paint_lips},
    {"blush", paint_blush},
    {"portrait", paint_portrait},
    {"hair", paint_hair},
    {"earrings", paint_earrings},
    {"necklace", paint_necklace},
    {"dress", paint_dress},
    {"shoes", paint_shoes},
    {"thumbnail", paint_thumbnail},
    {"towel", paint_towel},
    {"face_cover", paint_face_cover},
    {"dark_circle", paint_dark_circle},
    {"stray_hair", paint_stray_hair},
    {"pimple", paint_pimple},
    {"water_drop", paint_water_drop},
    {"cucumber", paint_cucumber},
    {"tool", paint_tool},
};

}  // namespace

Rgba PaintJob::colour(size_t i, const char* fallback) const {
    return parse_colour(i < entry->colours.size() ? entry->colours[i] : fallback);
}

std::string PaintJob::label() const {
    const std::string single = entry->param("label");
    return single.empty() ? list_entry("labels") : single;
}

// Entries count from 1 and keep any spaces: with "a,b,c", number 2 gives "b", while number 0 or 4
// gives an empty string.
std::string PaintJob::list_entry(const std::string& key) const {
    std::istringstream in(entry->param(key));
    std::string item;
    for (int i = 1; std::getline(in, item, ','); ++i) {
        if (i == number) {
            return item;
        }
    }
    return "";
}

std::string PaintJob::param(const std::string& key, const std::string& fallback) const {
    return entry->param(key, fallback);
}

double PaintJob::value(const std::string& key, double fallback) const {
    return entry->number(key, fallback);
}

Painter find_painter(std::string_view kind) {
    for (const PainterRow& row : kPainters) {
        if (row.kind == kind) {
            return row.painter;
        }
    }
    return nullptr;
}

void enter_scene(const PaintJob& job) {
    const std::string at = job.param("at", "0,0");
    const size_t comma = at.find(',');
    // Without a comma, substr takes the whole text as x, and y is 0.
    const double x = std::atof(at.substr(0, comma).c_str());
    const double y = comma == std::string::npos ? 0 : std::atof(at.substr(comma + 1).c_str());
    const double scale = job.value("scale", 1);
    // Cairo applies the last transform to a point first, so these calls read backwards: subtract
    // `at`, scale and flip y, then move to the picture's centre. In a 200 by 100 picture with
    // at=300,400 and scale 2, the point (320, 410) becomes (20, 10), then (10, -5), and lands on
    // pixel (110, 45).
    cairo_translate(job.cr, job.width / 2.0, job.height / 2.0);
    cairo_scale(job.cr, 1 / scale, -1 / scale);
    cairo_translate(job.cr, -x, -y);
}

}  // namespace art
