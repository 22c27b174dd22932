/*
 * Renders a line of text into a texture. The font file is loaded and sized once per file and pixel
 * size and then cached; the text is decoded to code points, the glyphs are placed along a pen
 * position, and their coverage becomes the alpha of one image. Glyph positions are worked out
 * before painting because the image size depends on all of them. The FreeType library and the open
 * faces are shared state that lasts until close_fonts(), after which the next call starts afresh.
 */
#include "stage/assets/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "stage/assets/files.h"
#include "stage/assets/texture.h"
#include "stage/base/log.h"

// Text is laid out and rasterised with FreeType, which builds from source with the Android NDK
// as on any desktop, so every platform draws the same glyphs.

namespace stage {
namespace {

using FontKey = std::pair<std::string, int>;

// A face sized to one pixel size; FreeType reads the file's bytes in place, so they stay here.
struct Font {
    std::string bytes;
    // There is no destructor to free it: close_fonts() releases it by hand, before the bytes it
    // reads.
    FT_Face face = nullptr;
};

struct Fonts {
    FT_Library library = nullptr;
    std::map<FontKey, std::unique_ptr<Font>> open;  // null: the font could not be opened
};

Fonts& fonts() {
    static Fonts all;
    return all;
}

// FreeType positions here count 64 units to a pixel. Flooring matters for negative values: -70
// becomes -2, where integer division would give -1.
int to_pixels_floor(FT_Pos value) {
    return static_cast<int>(std::floor(value / 64.0));
}

int to_pixels_ceil(FT_Pos value) {
    return static_cast<int>(std::ceil(value / 64.0));
}

std::unique_ptr<Font> open_font(const std::string& file, int pixel_size) {
    Fonts& all = fonts();
    if (!all.library && FT_Init_FreeType(&all.library) != 0) {
        // Left null so that the next font to be opened tries the start again.
        all.library = nullptr;
        log_once("freetype", "cannot start the font renderer");
        return nullptr;
    }
    // The bytes go into the heap object before the face is made, because FreeType keeps pointing
    // at them. Moving the unique_ptr into the cache later does not move the string.
    auto font = std::make_unique<Font>();
    std::optional<std::string> bytes = load_asset(file);
    if (bytes)
        font->bytes = std::move(*bytes);
    if (!bytes ||
        FT_New_Memory_Face(all.library, reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                           static_cast<FT_Long>(font->bytes.size()), 0, &font->face) != 0) {
        log_once(file, "missing font: %s", file.c_str());
        return nullptr;
    }
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        FT_Done_Face(font->face);
        log_once(file, "missing font: %s", file.c_str());
        return nullptr;
    }
    return font;
}

Font* font_for(const std::string& file, float size) {
    // Sizes are rounded and kept at 1 or more, so 23.5 and 24 share one face and 0.2 becomes 1.
    const FontKey key{file, std::max(1, static_cast<int>(std::lround(size)))};
    auto& open = fonts().open;
    const auto known = open.find(key);
    if (known != open.end())
        return known->second.get();
    // A failed open is stored as null too, so a missing font is not loaded again for each text.
    // The returned pointer stays valid until close_fonts().
    return open.emplace(key, open_font(file, key.second)).first->second.get();
}

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        // The shift leaves the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07
        // for four. For C3 A9 that is 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = next >> 6 == 2;
            point = point << 6 | (next & 0x3f);
        }
        points.push_back(whole ? point : 0xfffd);
        // After a broken sequence just one byte is skipped, so a valid character right behind it
        // is still read.
        i += whole ? length : 1;
    }
    return points;
}

// One glyph's coverage, placed on the line: `left` from the line's start, `top` above the
// baseline, both in pixels.
struct PlacedGlyph {
    int left, top, width, rows;
    std::vector<std::uint8_t> coverage;
};

// Lays the text out on one line; `extent` receives the pen's final position in pixels.
std::vector<PlacedGlyph> place_glyphs(FT_Face face, const std::string& text, int& extent) {
    std::vector<PlacedGlyph> glyphs;
    // The pen stays in 1/64 pixel units throughout, so fractions of advances and kerning add up
    // instead of being rounded at each glyph.
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (const char32_t point : code_points(text)) {
        const FT_UInt index = FT_Get_Char_Index(face, point);
        // Index 0 means the font lacks the character, so no pair with it is kerned.
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
            pen += kerning.x;
        }
        previous = index;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            // A glyph that cannot be loaded or rendered takes no room: the pen stays where it is.
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        PlacedGlyph glyph{to_pixels_floor(pen) + slot->bitmap_left,
                          slot->bitmap_top,
                          static_cast<int>(bitmap.width),
                          static_cast<int>(bitmap.rows),
                          {}};
        // The coverage is copied because the face has a single glyph slot, which the next load
        // overwrites. Rows are copied one by one, since the bitmap's pitch may be larger than its
        // width.
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y) {
            std::copy_n(bitmap.buffer + y * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + y * glyph.width);
        }
        glyphs.push_back(std::move(glyph));
        pen += slot->advance.x;
    }
    extent = to_pixels_ceil(pen);
    return glyphs;
}

// The line as a picture in the colour, each pixel's alpha the glyphs' coverage.
Image paint_line(FT_Face face, const std::vector<PlacedGlyph>& glyphs, int extent, Color3B color) {
    // The height comes from the font, not from the glyphs, so texts in one font and size are
    // equally tall. The descender is negative: 18.3 and -4.5 pixels round outwards to 19 and -5, a
    // height of 24.
    const int ascent = to_pixels_ceil(face->size->metrics.ascender);
    const int descent = to_pixels_floor(face->size->metrics.descender);
    // Glyphs may reach left of the start or beyond the pen's end, so the box is widened to hold
    // them.
    int left = 0, right = extent;
    for (const PlacedGlyph& g : glyphs) {
        left = std::min(left, g.left);
        right = std::max(right, g.left + g.width);
    }
    Image line(right - left, ascent - descent);
    for (int y = 0; y < line.height(); ++y) {
        for (int x = 0; x < line.width(); ++x)
            line.set_pixel(x, y, {color.r, color.g, color.b, 0});
    }
    for (const PlacedGlyph& g : glyphs) {
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Image rows count downwards from the ascent: with an ascent of 19, a glyph whose
                // top is 15 starts at row 4.
                const int px = g.left - left + x, py = ascent - g.top + y;
                const std::uint8_t cover = g.coverage[y * g.width + x];
                const std::uint8_t before = line.pixel(px, py).a;
                // Where glyph boxes overlap the stronger coverage wins, so a box's empty corner
                // does not erase its neighbour.
                line.set_pixel(px, py, {color.r, color.g, color.b, std::max(before, cover)});
            }
        }
    }
    return line;
}

}  // namespace

std::shared_ptr<Texture> render_text(const std::string& text, const std::string& font_file,
                                     float size, Color3B color) {
    Font* font = font_for(font_file, size);
    // Null stands for both an unusable font and an empty text, so callers have to expect it.
    if (!font || text.empty())
        return nullptr;
    int extent = 0;
    const std::vector<PlacedGlyph> glyphs = place_glyphs(font->face, text, extent);
    return Texture::from_image(paint_line(font->face, glyphs, extent, color));
}

void close_fonts() {
    Fonts& all = fonts();
    // Order matters: faces go first, while their bytes and the library still exist. Clearing the
    // map also forgets failed fonts, which are then tried again.
    for (const auto& entry : all.open) {
        if (entry.second)
            FT_Done_Face(entry.second->face);
    }
    all.open.clear();
    if (all.library)
        FT_Done_FreeType(all.library);
    all.library = nullptr;
}

}  // namespace stage
