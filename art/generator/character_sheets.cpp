/*
 * Composes pack pictures into mock game screens and lines them up on three captioned PNG sheets.
 * Each constexpr layer table is a back-to-front list; Screen paints its pictures on a design-sized
 * surface, and Sheet copies a scaled crop of that surface into one of its columns. Painting
 * happens at once, so the order of the add and put calls decides what covers what and what a
 * column shows. A picture that cannot be read clears a shared flag: the sheet is still written
 * without it, and the failure is returned at the end.
 */
#include "art/generator/character_sheets.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "art/catalog.h"
#include "art/generator/shapes.h"
#include "art/generator/text.h"

namespace art {
namespace {

// Design space has y growing upwards from the bottom edge, while Cairo's y grows downwards from
// the top, so the placing methods below subtract y from kDesignHeight.
constexpr int kDesignWidth = 768, kDesignHeight = 1024;

/// One picture of a scene where the scene puts it: "%d" names take the item number.
struct Layer {
    const char* file;
    double x, y;
    double scale = 1;
    // The fraction of the picture's height, from its bottom, that sits on y: 0.5 centres it, 1
    // hangs it from y. The home title has y 1014.17 and anchor 1, so its top edge is 1024 -
    // 1014.17 = 9.83 below the top of the screen.
    double anchor_y = 0.5;
};

// The eye white and the lens come before the character picture and so show only where that picture
// is see-through; the clothes come after it and cover it.
constexpr Layer kDressUp[] = {
    {"Dress_I Pad Size.png", 384, 512},
    {"dress_Eye-White-Part.png", 395.979919, 919.330933},
    {"Lence-1_Use.png", 395.979919, 917.334229},
    {"dress_Character.png", 384, 520},
    {"Eye-Shadow-1_Use.png", 395.979919, 919.330933},
    {"Eye Lash 1_Use.png", 395.979919, 916.335876, 0.25},
    {"Blusher-1_Use.png", 397.976654, 889.380188},
    {"Lips 1_Use.png", 395.979919, 878.398193, 0.25},
    {"Shoe %d_use.png", 462.870026, 138.613297},
    {"Dress %d_Use.png", 403.978241, 448.106598},
    {"Neckless-%d_Use.png", 401.970062, 790.54248},
    {"Hair-%d_Use.png", 399.973328, 873.406433},
    {"Earing-%d_Use.png", 396.978241, 875.403137},
};

constexpr Layer kPhoto[] = {
    {"Background-1.png", 384, 512},
    {"dress_Eye-White-Part.png", 395.979919, 919.330933},
    {"Lence-1_Use.png", 395.979919, 917.334229},
    {"dress_Character.png", 384, 520},
    {"Eye-Shadow-1_Use.png", 395.979919, 919.330933},
    {"Eye Lash 1_Use.png", 397.976654, 916.335876, 0.25},
    {"Blusher-1_Use.png", 397.976654, 889.380188},
    {"Lips 1_Use.png", 395.979919, 878.398193, 0.25},
    {"Shoe %d_use.png", 462.870026, 138.613297},
    {"video_ads_button.png", 720.430603, 968.25061, 0.8},
    {"Dress %d_Use.png", 397.976654, 451.100067},
    {"Neckless-%d_Use.png", 401.970062, 790.54248},
    {"Hair-%d_Use.png", 399.973328, 873.406433},
    {"Earing-%d_Use.png", 396.978241, 875.403137},
};

// Kept apart from kPhoto because the popup's small photo is taken without these buttons.
constexpr Layer kPhotoButtons[] = {
    {"Camera-Button.png", 85, 750},
    {"Bg-Change-Button.png", 85, 550},
    {"Setting-Button.png", 60, 960, 1.2},
};

// The popup is split into two lists because the photo between them is a drawn surface and not a
// file of the pack.
constexpr Layer kPopupUnder[] = {
    {"black_bg.png", 384, 512},
    {"Menu-Button.png", 100, 900, 0.8},
    {"PopUp_Close.png", 610, 950, 0.5},
};

constexpr Layer kPopupOver[] = {
    {"IPhone_6S_Rose_Gold.png", 384, 550, 0.55},
    {"FaceBook_sharing.png", 260, 280, 0.8},
    {"video_ads_button.png", 390, 280, 0.8},
    {"Twitter_sharing.png", 510, 280, 0.8},
};

constexpr Layer kHome[] = {
    {"main_bg.png", 384, 512},
    {"Language_title_3.png", 379.008209, 1014.173584, 1, 1},
    {"Character-1.png", 460.873535, 359.251404, 0.9},
    {"Play-Button.png", 134.410797, 103.672005},
    {"video_ads_button.png", 60, 965, 0.9},
    {"Multi_Button.png", 713.457764, 965.254089},
    {"Setting-Button.png", 700, 200, 1.2},
};

constexpr Layer kMakeup[] = {
    {"makeup_I-Pad-Size.png", 384, 512},
    {"Eye-White-Part.png", 375.014343, 676.729431},
    {"Lence %d_Use.png", 373.017639, 674.732727},
    {"makeup_Character.png", 375, 523},
    {"Eye Shadow %d_Use.png", 375.014343, 688.709717},
    {"Eye Lash %d_Use.png", 372.020905, 675.727844},
    {"Neckless %d_Use.png", 369.024658, 193.524109},
    {"Blusher %d_Use.png", 377.006134, 553.931152},
    {"makeupHair %d_Use.png", 384.99469, 507.009827},
    {"Earing %d_Use.png", 380.004486, 520.980286},
    {"Lips %d_Use.png", 375.014343, 524.978699},
    {"Bottom-Penall.png", 384, 140.637901},
    {"Lence-Tool-Penal.png", 150, 180},
    {"Eye-Lash-Tool-Penal.png", 600, 210},
    {"down_panal_next_button.png", 735.422363, 270.334534, 0.8},
};

/// A screen being put together from pack pictures, in design space.
class Screen {
  public:
    // The flag is held by reference and only ever set to false, so one flag gathers the failures
    // of several screens; it must outlive the Screen.
    Screen(const std::string& pack_dir, bool& ok) : pack_dir_(pack_dir), ok_(ok) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kDesignWidth, kDesignHeight);
        cr_ = cairo_create(surface_);
    }
    ~Screen() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // Copying is barred because the destructor releases the two Cairo handles, and a copy would
    // release them a second time.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    template <size_t N>
    void add(const Layer (&layers)[N], int item) {
        for (const Layer& layer : layers) {
            place(layer, item);
        }
    }
    /// Another surface drawn with its centre at a design point, scaled on each axis.
    void add_surface(cairo_surface_t* picture, double x, double y, double sx, double sy) {
        cairo_save(cr_);
        // The picture is taken to be of design size. For the popup's photo at (384, 540) with
        // scales 0.5 and 0.68, the left edge is 384 - 192 = 192 and the top edge 1024 - 540 -
        // 348.16 = 135.84.
        cairo_translate(cr_, x - kDesignWidth * sx / 2, kDesignHeight - y - kDesignHeight * sy / 2);
        cairo_scale(cr_, sx, sy);
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    cairo_surface_t* surface() const { return surface_; }

  private:
    void place(const Layer& layer, int item) {
        const std::string name = expand_name(layer.file, item);
        cairo_surface_t* picture =
            cairo_image_surface_create_from_png((pack_dir_ + "/" + name).c_str());
        // Cairo returns an error surface, not null, for a file it cannot read, so the status has
        // to be asked; the destroy below takes either kind.
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art: cannot read %s\n", name.c_str());
            ok_ = false;
        } else {
            const double w = cairo_image_surface_get_width(picture) * layer.scale;
            const double h = cairo_image_surface_get_height(picture) * layer.scale;
            cairo_save(cr_);
            cairo_translate(cr_, layer.x - w / 2,
                            kDesignHeight - layer.y - (1 - layer.anchor_y) * h);
            cairo_scale(cr_, layer.scale, layer.scale);
            cairo_set_source_surface(cr_, picture, 0, 0);
            cairo_paint(cr_);
            cairo_restore(cr_);
        }
        cairo_surface_destroy(picture);
    }

    std::string pack_dir_;
    bool& ok_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

/// A sheet of screens side by side, each a crop of the design space at a scale, captioned.
class Sheet {
  public:
    Sheet(int columns, double crop_x, double crop_w, double scale, const std::string& title)
        : columns_(columns), crop_x_(crop_x), crop_w_(crop_w), scale_(scale) {
        // The crops side by side give the width: 10 columns of 340 at 0.75 make 2550 pixels, and
        // the height is 50 + 768 + 34 = 852.
        const int width = static_cast<int>(columns * crop_w * scale);
        const int height = static_cast<int>(kTitle + kDesignHeight * scale + kCaption);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cr_ = cairo_create(surface_);
        set_colour(cr_, {1, 1, 1, 1});
        cairo_paint(cr_);
        draw_text(cr_, title, width / 2.0, kTitle / 2, {26, {0.3, 0.2, 0.5, 1}, {}, 0});
    }
    ~Sheet() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    void put(int column, const Screen& screen, const std::string& caption) {
        const double x = column * crop_w_ * scale_;
        cairo_save(cr_);
        cairo_rectangle(cr_, x, kTitle, crop_w_ * scale_, kDesignHeight * scale_);
        // The clip keeps what lies outside the crop from running into the neighbouring columns.
        cairo_clip(cr_);
        // Shifts the screen so that design x crop_x_ lands on the column's left edge. Dress-up's
        // column 2 starts at 510, the shift is 510 - 230 * 0.75 = 337.5, and the crop's edge falls
        // at 337.5 + 172.5 = 510.
        cairo_translate(cr_, x - crop_x_ * scale_, kTitle);
        cairo_scale(cr_, scale_, scale_);
        cairo_set_source_surface(cr_, screen.surface(), 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
        draw_text(cr_, caption, x + crop_w_ * scale_ / 2, kTitle + kDesignHeight * scale_ + 16,
                  {14, {0.15, 0.12, 0.2, 1}, {}, 0});
    }
    bool write(const std::string& path) const {
        const bool ok = cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
        if (!ok) {
            std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
        }
        return ok;
    }
    int columns() const { return columns_; }

  private:
    static constexpr double kTitle = 50, kCaption = 34;
    int columns_;
    double crop_x_, crop_w_, scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

bool write_dressup_sheet(const std::string& pack_dir, const std::string& path) {
    bool ok = true;
    Sheet sheet(10, 230, 340, 0.75, "dress-up: item n of every category worn");
    for (int n = 1; n <= sheet.columns(); ++n) {
        Screen screen(pack_dir, ok);
        screen.add(kDressUp, n);
        sheet.put(n - 1, screen, "items " + std::to_string(n));
    }
    // The write stands first in the condition so that the sheet is saved even when a picture was
    // missing; the other order would skip it.
    return sheet.write(path) && ok;
}

bool write_makeup_sheet(const std::string& pack_dir, const std::string& path) {
    bool ok = true;
    Sheet sheet(10, 40, 690, 0.5, "makeup: item n of every category on the face");
    for (int n = 1; n <= sheet.columns(); ++n) {
        Screen screen(pack_dir, ok);
        screen.add(kMakeup, n);
        sheet.put(n - 1, screen, "items " + std::to_string(n));
    }
    return sheet.write(path) && ok;
}

bool write_scenes_sheet(const std::string& pack_dir, const std::string& path) {
    bool ok = true;
    Sheet sheet(5, 0, kDesignWidth, 0.5, "the character in the photo, at home and in makeup");
    Screen photo(pack_dir, ok);
    photo.add(kPhoto, 1);
    Screen popup(pack_dir, ok);
    popup.add(kPhoto, 1);
    popup.add(kPhotoButtons, 1);
    popup.add(kPopupUnder, 1);
    // Copies the photo as it stands now. Its own buttons are added only below, since adding them
    // earlier would put them into the popup's small photo too.
    popup.add_surface(photo.surface(), 384, 540, 0.5, 0.68);
    popup.add(kPopupOver, 1);
    photo.add(kPhotoButtons, 1);
    sheet.put(0, photo, "photo");
    sheet.put(1, popup, "photo popup");
    Screen home(pack_dir, ok);
    home.add(kHome, 1);
    sheet.put(2, home, "home");
    for (const int n : {1, 8}) {
        Screen makeup(pack_dir, ok);
        makeup.add(kMakeup, n);
        sheet.put(n == 1 ? 3 : 4, makeup, "makeup, items " + std::to_string(n));
    }
    return sheet.write(path) && ok;
}

}  // namespace

bool write_character_sheets(const std::string& pack_dir, const std::string& out_dir) {
    // The three results are taken before they are joined, so a failed sheet does not keep the
    // later ones from being written.
    const bool dressup = write_dressup_sheet(pack_dir, out_dir + "/sheet-character-dressup.png");
    const bool makeup = write_makeup_sheet(pack_dir, out_dir + "/sheet-character-makeup.png");
    const bool scenes = write_scenes_sheet(pack_dir, out_dir + "/sheet-character-scenes.png");
    return dressup && makeup && scenes;
}

}  // namespace art
