/*
 * Draws overview sheets of the pack, one per manifest family, with a labelled thumbnail for each
 * PNG. write_contact_sheets first loads the pictures and groups them by family, then has
 * write_sheet lay out each group in a grid, and last adds the character sheets. A picture that
 * cannot be read or a sheet that cannot be written is reported and makes the result false, but the
 * work goes on.
 */
#include "art/generator/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "art/generator/character_sheets.h"
#include "art/generator/shapes.h"
#include "art/generator/text.h"

namespace art {
namespace {

constexpr int kColumns = 6;
constexpr double kCell = 220, kThumb = 190, kCaption = 44, kTitle = 60;

// Does not free its picture; write_contact_sheets does so once the family's sheet is done.
struct Shot {
    std::string file;
    cairo_surface_t* picture;
};

// Lets the transparent parts of a picture show. A square is dark when its column and row add up to
// an odd number.
void checkerboard(cairo_t* cr, double x, double y, double size) {
    constexpr double kSquare = 10;
    for (double j = 0; j < size; j += kSquare) {
        for (double i = 0; i < size; i += kSquare) {
            const bool dark = static_cast<int>(i / kSquare + j / kSquare) % 2;
            cairo_rectangle(cr, x + i, y + j, kSquare, kSquare);
            set_colour(cr, dark ? Rgba{0.8, 0.8, 0.82, 1} : Rgba{0.95, 0.95, 0.96, 1});
            cairo_fill(cr);
        }
    }
}

void draw_shot(cairo_t* cr, const Shot& shot, double x, double y) {
    const double w = cairo_image_surface_get_width(shot.picture);
    const double h = cairo_image_surface_get_height(shot.picture);
    const double ox = x + (kCell - kThumb) / 2, oy = y + 6;
    checkerboard(cr, ox, oy, kThumb);
    // Shrinks to fit but does not enlarge: 768 x 1024 gets k = 190 / 1024 and is drawn 142.5 x
    // 190, while a 50 x 50 picture keeps its size.
    const double k = std::min(1.0, kThumb / std::max(w, h));
    cairo_save(cr);
    cairo_translate(cr, ox + (kThumb - w * k) / 2, oy + (kThumb - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, shot.picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    const Rgba ink{0.15, 0.12, 0.2, 1};
    draw_text(cr, shot.file, x + kCell / 2, oy + kThumb + 13,
              {fit_size(shot.file, 13, kCell - 8), ink, {}, 0});
    const std::string size =
        std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h));
    draw_text(cr, size, x + kCell / 2, oy + kThumb + 31, {12, {0.45, 0.4, 0.5, 1}, {}, 0});
}

bool write_sheet(const std::string& family, const std::vector<Shot>& shots,
                 const std::string& path) {
    // Rounds up: 13 pictures give 18 / 6 = 3 rows, and with 246 per row the sheet is 60 + 738 =
    // 798 high.
    const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
    const int width = static_cast<int>(kColumns * kCell);
    const int height = static_cast<int>(kTitle + rows * (kThumb + kCaption + 12));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    set_colour(cr, {1, 1, 1, 1});
    cairo_paint(cr);
    const std::string title = family + " (" + std::to_string(shots.size()) + " pictures)";
    draw_text(cr, title, width / 2.0, kTitle / 2, {28, {0.3, 0.2, 0.5, 1}, {}, 0});
    for (size_t i = 0; i < shots.size(); ++i) {
        // The row step must match the one in the height above. Picture 7 lands in column 1 of row
        // 1, at 220, 306.
        draw_shot(cr, shots[i], (i % kColumns) * kCell,
                  kTitle + (i / kColumns) * (kThumb + kCaption + 12));
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

bool write_contact_sheets(const Manifest& manifest, const std::string& pack_dir,
                          const std::string& out_dir) {
    std::map<std::string, std::vector<Shot>> families;
    bool ok = true;
    for (const ManifestEntry& e : manifest.entries) {
        for (const std::string& file : e.files()) {
            // The length is tested first because size() - 4 would wrap around for a shorter name.
            if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) {
                continue;
            }
            const std::string path = pack_dir + "/" + file;
            cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
            if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "art: cannot read %s\n", path.c_str());
                cairo_surface_destroy(picture);
                ok = false;
                continue;
            }
            families[e.family].push_back({file, picture});
        }
    }
    // With an error code the call does not throw; if the folder cannot be made, the writes below
    // fail and report it.
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    for (auto& [family, shots] : families) {
        const std::string path = out_dir + "/sheet-" + family + ".png";
        if (!write_sheet(family, shots, path)) {
            std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
            ok = false;
        }
        for (Shot& shot : shots) {
            cairo_surface_destroy(shot.picture);
        }
    }
    // The call stands before ok so that the character sheets are written even after an earlier
    // failure.
    return write_character_sheets(pack_dir, out_dir) && ok;
}

}  // namespace art
