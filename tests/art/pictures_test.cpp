/*
 * Loads pictures from the art pack and judges them by their pixels: against the sizes in the
 * manifest, against one another, and against the colour of the item they show. The helpers reduce
 * a picture, or a pair of them, to one answer, such as whether anything is visible or what the
 * mean colour is. The tests take file names from the manifest, from fixed lists or from numbered
 * patterns filled in by art::expand_name, load the pictures and compare those answers. The tests
 * share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "art/asset_names.h"
#include "tests/art/pack_reader.h"

namespace {

using art_test::load_picture;
using art_test::Picture;

// The length is tested first because s.size() - n is unsigned and would wrap round for a name
// shorter than the tail.
bool ends_with(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool has_visible_pixel(const Picture& p) {
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (p.alpha(x, y) > 0) {
                return true;
            }
        }
    }
    return false;
}

// Pictures of different sizes count as different, and the early return lets the loop use one width
// and height for both.
bool same_pixels(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        // Each row is found through its own surface's pitch, since rows may be padded and the two
        // pitches may differ. Only width * 4 bytes are compared, four to a pixel, so padding never
        // decides the result.
        const auto* ra = static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch;
        const auto* rb = static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch;
        if (std::memcmp(ra, rb, a.width() * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST(PackPictures, EveryPictureDecodesAtItsManifestSizeAndShowsSomething) {
    for (const art::ManifestEntry& entry : art::pack_manifest().entries) {
        for (const std::string& file : entry.files()) {
            if (!ends_with(file, ".png")) {
                continue;
            }
            const Picture p = load_picture(file);
            // This is an ASSERT because the checks below look into the picture; a file that did
            // not load has to end the test here.
            ASSERT_TRUE(p.surface) << file << ": " << IMG_GetError();
            EXPECT_EQ(p.width(), entry.width) << file;
            EXPECT_EQ(p.height(), entry.height) << file;
            EXPECT_TRUE(has_visible_pixel(p)) << file;
        }
    }
}

TEST(PackPictures, BackgroundsCoverTheWholeDesignSpace) {
    const std::vector<std::string> backgrounds = {
        "Loading_Background.png", "main_bg.png",           "level_Background.png",
        "spa_I Pad Size.png",     "makeup_I-Pad-Size.png", "Dress_I Pad Size.png",
        "Background-1.png",       "Background-2.png",      "Background-3.png",
        "Background-4.png",       "Background-5.png",      "black_bg.png"};
    for (const std::string& name : backgrounds) {
        const Picture p = load_picture(name);
        ASSERT_EQ(p.width(), 768) << name;
        ASSERT_EQ(p.height(), 1024) << name;
        // Backgrounds must be fully opaque, so nothing behind them shows through. The black one
        // may be translucent, but no sampled point of it may be fully clear.
        const int min_alpha = name == "black_bg.png" ? 1 : 255;
        // A step of 7 both ways samples 110 columns by 147 rows, about 16,000 points instead of
        // 786,432.
        for (int y = 0; y < p.height(); y += 7) {
            for (int x = 0; x < p.width(); x += 7) {
                ASSERT_GE(p.alpha(x, y), min_alpha) << name << " at " << x << "," << y;
            }
        }
    }
}

struct Animation {
    const char* pattern;
    int frames;
};

TEST(PackPictures, AnimationFramesChangeFromFrameToFrame) {
    constexpr Animation kAnimations[] = {
        {"Bird-%d.png", 5}, {"Loading-%d.png", 4}, {"boy%d.png", 10}, {"girl%d.png", 10}};
    for (const Animation& a : kAnimations) {
        for (int n = 1; n <= a.frames; ++n) {
            // Wraps round, so the last frame is compared with the first: with 5 frames, n = 4
            // gives 5 and n = 5 gives 1.
            const int next = n % a.frames + 1;
            const Picture here = load_picture(art::expand_name(a.pattern, n));
            const Picture there = load_picture(art::expand_name(a.pattern, next));
            // Width needs its own check, because same_pixels also answers false for pictures of
            // unequal size and would let a wrongly sized frame pass the next line.
            EXPECT_EQ(here.width(), there.width()) << a.pattern;
            EXPECT_FALSE(same_pixels(here, there)) << a.pattern << " frames " << n << ", " << next;
        }
    }
}

TEST(PackPictures, EveryLanguageHasItsOwnTitleAndButton) {
    for (const char* pattern : {"Language_%d.png", "Language_title_%d.png"}) {
        std::vector<Picture> pictures;
        for (int n = 1; n <= 11; ++n) {
            pictures.push_back(load_picture(art::expand_name(pattern, n)));
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a picture with itself: 11
            // pictures make 55 pairs.
            for (size_t k = i + 1; k < pictures.size(); ++k) {
                EXPECT_FALSE(same_pixels(pictures[i], pictures[k]))
                    << pattern << " " << i + 1 << " and " << k + 1;
            }
        }
    }
}

// The mean colour of a picture's strongly coloured, opaque pixels: the item's own colour,
// without skin, whites, greys and outlines.
struct Colour {
    double r = 0, g = 0, b = 0;
};

// Pixels are weighted by their alpha, so soft edges count for less. A solid pixel with red 200 and
// a half transparent one with red 100 give (200 + 50) / 1.5, about 167.
Colour item_colour(const Picture& p) {
    Colour sum;
    double weight = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const int r = p.channel(x, y, 0), g = p.channel(x, y, 1), b = p.channel(x, y, 2);
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            const double a = p.alpha(x, y) / 255.0;
            // The spread between the highest and lowest channel must exceed 45% of the highest.
            // (200, 100, 90) passes, as 110 > 90; a skin tone like (220, 180, 160) does not, as 60
            // < 99.
            if (a > 0.4 && hi > 90 && hi - lo > 0.45 * hi) {
                sum.r += a * r;
                sum.g += a * g;
                sum.b += a * b;
                weight += a;
            }
        }
    }
    // If no pixel qualified the weight is 0, and black is returned instead of dividing by it.
    return weight > 0 ? Colour{sum.r / weight, sum.g / weight, sum.b / weight} : Colour{};
}

double distance(Colour a, Colour b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// Both patterns are filled in with the same number, which is what ties a thumbnail to its worn
// picture.
struct ItemPair {
    const char* thumbnail;
    const char* worn;
};

// A child picks an item by its thumbnail: the worn picture of item n must look like
// thumbnail n more than like any other thumbnail of its category. (Jewellery is left out:
// its gold chains and hooks outweigh the item's colour in so few pixels.)
TEST(PackPictures, ThumbnailOfItemNLooksLikeItemNWorn) {
    constexpr ItemPair kPairs[] = {
        {"Lence %d_Penal.png", "Lence %d_Use.png"},
        {"Hair %d_Penal.png", "makeupHair %d_Use.png"},
        {"Hair %d_Penal.png", "Hair-%d_Use.png"},
        {"Eye Shadow %d_Penal.png", "Eye Shadow %d_Use.png"},
        {"Lip %d_Penal.png", "Lips %d_Use.png"},
        {"Eye Lash %d_Penal.png", "Eye Lash %d_Use.png"},
        {"Blusher %d_Penal.png", "Blusher %d_Use.png"},
        {"Dress %d_Penal.png", "Dress %d_Use.png"},
        {"Shoe_panel_%d.png", "Shoe %d_use.png"},
    };
    for (const ItemPair& pair : kPairs) {
        std::vector<Colour> thumbs;
        for (int n = 1; n <= 10; ++n) {
            thumbs.push_back(item_colour(load_picture(art::expand_name(pair.thumbnail, n))));
        }
        for (int n = 1; n <= 10; ++n) {
            const Colour worn = item_colour(load_picture(art::expand_name(pair.worn, n)));
            // thumbs counts from 0 and the items from 1, hence nearest + 1 below. The strict
            // comparison keeps the lower number on a tie.
            int nearest = 0;
            for (int k = 1; k < 10; ++k) {
                if (distance(worn, thumbs[k]) < distance(worn, thumbs[nearest])) {
                    nearest = k;
                }
            }
            EXPECT_EQ(nearest + 1, n) << art::expand_name(pair.worn, n);
        }
    }
}

}  // namespace
