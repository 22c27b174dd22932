/*
 * Shapes single lines of text with HarfBuzz and paints their outlines with cairo, reading the same
 * font files through FreeType. shape() chooses one font for the whole string and returns positions
 * in em, so measuring and drawing only multiply by the size. Fonts are opened when a thread first
 * needs them and stay open until that thread ends.
 */
#include "art/generator/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {
namespace {

// The order must match kLatin and kCjk, which index this list and FontSet's fonts.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
constexpr int kLatin = 0;
constexpr int kCjk = 1;

// Handles on one font file. HarfBuzz picks glyph numbers and cairo draws them, so both must use
// the same face of the same file. `cairo` wraps `ft` without owning it.
struct Font {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    hb_font_t* hb = nullptr;
    double units_per_em = 1000;
    double ascender = 0, descender = 0;  ///< in em
};

// FreeType faces must not be shared between threads, so each painting thread has its own.
class FontSet {
  public:
    FontSet() {
        FT_Init_FreeType(&library_);
        for (int i = 0; i < 2; ++i) {
            open(kFontFiles[i], fonts_[i]);
        }
    }
    // The cairo face goes before the FreeType face it wraps, and the library goes last because the
    // faces belong to it.
    ~FontSet() {
        for (Font& f : fonts_) {
            hb_font_destroy(f.hb);
            cairo_font_face_destroy(f.cairo);
            FT_Done_Face(f.ft);
        }
        FT_Done_FreeType(library_);
    }
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const Font& get(int which) const { return fonts_[which]; }

  private:
    void open(const char* path, Font& font) {
        if (FT_New_Face(library_, path, 0, &font.ft) != 0) {
            std::fprintf(stderr, "art: cannot open font %s\n", path);
            std::exit(1);
        }
        font.cairo = cairo_ft_font_face_create_for_ft_face(font.ft, 0);
        hb_blob_t* blob = hb_blob_create_from_file(path);
        hb_face_t* face = hb_face_create(blob, 0);
        font.hb = hb_font_create(face);
        font.units_per_em = hb_face_get_upem(face);
        // With the scale equal to the units per em, HarfBuzz reports positions in font units;
        // dividing by units_per_em then gives em.
        hb_font_set_scale(font.hb, static_cast<int>(font.units_per_em),
                          static_cast<int>(font.units_per_em));
        hb_font_extents_t extents;
        hb_font_get_h_extents(font.hb, &extents);
        font.ascender = extents.ascender / font.units_per_em;
        font.descender = extents.descender / font.units_per_em;
        // The font holds its own reference to the face, and the face to the blob, so these local
        // ones can go.
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }

    FT_Library library_ = nullptr;
    Font fonts_[2];
};

const FontSet& fonts() {
    thread_local FontSet set;
    return set;
}

bool is_cjk(hb_codepoint_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x1100 && c <= 0x11FF);
}

// `font` points into the calling thread's FontSet, so a Shaped must be used on the thread that
// made it.
struct Shaped {
    const Font* font;
    std::vector<cairo_glyph_t> glyphs;  ///< at 1 px per em, from the pen's start
    double advance = 0;                 ///< in em
};

Shaped shape(const std::string& text) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    int which = kLatin;
    for (unsigned int i = 0; i < count; ++i) {
        // Must run before hb_shape, which replaces the code points with glyph numbers. A single
        // match switches the whole line to the CJK font, Latin letters included.
        if (is_cjk(infos[i].codepoint)) {
            which = kCjk;
        }
    }
    Shaped out{&fonts().get(which), {}, 0};
    hb_shape(out.font->hb, buffer, nullptr, 0);
    infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double em = out.font->units_per_em;
    double pen = 0;
    for (unsigned int i = 0; i < count; ++i) {
        // HarfBuzz offsets point up and cairo's y points down, hence the minus. With 2048 units
        // per em, a pen at 1024 becomes x = 0.5.
        out.glyphs.push_back(
            {infos[i].codepoint, (pen + positions[i].x_offset) / em, -positions[i].y_offset / em});
        pen += positions[i].x_advance;
    }
    out.advance = pen / em;
    hb_buffer_destroy(buffer);
    return out;
}

}  // namespace

double text_width(const std::string& text, double size) {
    return shape(text).advance * size;
}

double fit_size(const std::string& text, double max_size, double max_width) {
    const double width = text_width(text, max_size);
    // Width grows in proportion to size, so one measurement is enough: 300 wide at size 40 with
    // room for 150 gives 20. Empty text measures 0 and keeps max_size, avoiding a division by
    // zero.
    return width <= max_width ? max_size : max_size * max_width / width;
}

void draw_text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    Shaped shaped = shape(text);
    const double x0 = cx - shaped.advance * style.size / 2;
    // Centres the span from ascender to descender on cy. The descender is normally negative: 0.9
    // and -0.2 at size 40 put the baseline 14 px below cy.
    const double baseline = cy + (shaped.font->ascender + shaped.font->descender) / 2 * style.size;
    for (cairo_glyph_t& g : shaped.glyphs) {
        g.x = x0 + g.x * style.size;
        g.y = baseline + g.y * style.size;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, shaped.font->cairo);
    cairo_set_font_size(cr, style.size);
    cairo_new_path(cr);
    cairo_glyph_path(cr, shaped.glyphs.data(), static_cast<int>(shaped.glyphs.size()));
    if (style.outline_width > 0) {
        cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b,
                              style.outline.a);
        cairo_set_line_width(cr, style.outline_width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept for the fill, which then covers the inner half of the outline: a width
        // of 8 shows about 4 px round opaque letters.
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
