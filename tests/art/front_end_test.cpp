// The pictures of the loading, home, hub and games screens where those screens put them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/asset_names.h"
#include "tests/art/pack_reader.h"
#include "tests/art/placed.h"

namespace {

using art_test::box_of;
using art_test::load_picture;
using art_test::Picture;
using art_test::Placed;
using stage::Rect;
using stage::Vec2;

constexpr double kPi = 3.14159265358979323846;
const Rect kScreen{0, 0, 768, 1024};

// The rows and columns that hold a visible pixel: the drawing's own box in the picture.
struct Drawn {
    // These defaults describe an empty box: right lies left of left and bottom above top, so no
    // pixel is inside it.
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive, y down
};

// Scans the whole picture and widens the box at each pixel with any alpha, so even the faintest
// edge pixel counts. The box starts inside out, so the first visible pixel sets all four sides. A
// picture with nothing visible keeps left at its width and right at -1, so callers should load a
// picture that shows something.
Drawn drawn_box(const Picture& p) {
    Drawn d{p.width(), p.height(), -1, -1};
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (p.alpha(x, y) > 0) {
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
        }
    }
    return d;
}

// A drawing counts as whole when at least one fully transparent row or column separates it from
// the picture's edge. In a picture 100 pixels wide, the last visible column may be 98 at most,
// since 99 is the edge itself.
TEST(FrontEnd, CloudsTreesAndTheTitleAreNotCutByTheirPictureEdges) {
    struct Whole {
        const char* file;
        bool stands_on_bottom;  // a trunk ends at the bottom edge by design
    };
    for (const Whole& w :
         {Whole{"Cloud-1.png", false}, Whole{"Cloud-2.png", false}, Whole{"Cloud-3.png", false},
          Whole{"Tree-1.png", true}, Whole{"Tree-2.png", true}, Whole{"Tree-3.png", true},
          Whole{"Quillora_Loading_Title.png", false}}) {
        const Picture p = load_picture(w.file);
        ASSERT_TRUE(p.surface) << w.file;
        const Drawn d = drawn_box(p);
        EXPECT_GT(d.top, 0) << w.file << ": cut at the top";
        EXPECT_GT(d.left, 0) << w.file << ": cut at the left";
        EXPECT_LT(d.right, p.width() - 1) << w.file << ": cut at the right";
        if (!w.stands_on_bottom) {
            EXPECT_LT(d.bottom, p.height() - 1) << w.file << ": cut at the bottom";
        }
    }
}

TEST(FrontEnd, LoadingBarIsClearOfTheSwayingTrees) {
    // Two degrees in radians, as std::sin expects.
    constexpr double kSway = 2 * kPi / 180;
    const Placed bar{"Loading-1.png", {384, 480}};
    const float bar_bottom = box_of(bar).min_y();
    struct Tree {
        const char* file;
        Vec2 at;  // bottom centre
    };
    for (const Tree& t : {Tree{"Tree-1.png", {252.216034f, 108.498505f}},
                          Tree{"Tree-2.png", {396.978241f, 135.454239f}},
                          Tree{"Tree-3.png", {528.761841f, 133.45752f}}}) {
        const Picture p = load_picture(t.file);
        // Pixel rows count down but design points count up from the trunk's foot, so the height
        // above the foot is the picture's height less its first visible row. With a height of 300,
        // a first row of 10 and a foot at 108.5, the treetop is at 398.5.
        const double top = t.at.y + p.height() - drawn_box(p).top;
        // Turning about the bottom centre lifts a top corner by at most half the width times the
        // sine: about 3.5 points for a width of 200. The slight loss of height from the cosine is
        // left out, so the estimate errs on the high side.
        const double swing = p.width() / 2.0 * std::sin(kSway);
        EXPECT_LT(top + swing, bar_bottom) << t.file;
    }
}

// The design-space box that a drawing covers while it swings `degrees` either way about the
// picture's centre, placed at `at`.
Rect swept_box(const Picture& p, Vec2 at, double degrees) {
    const Drawn d = drawn_box(p);
    // Edges are measured from the picture's centre. The right column is inclusive, so its outer
    // edge is one further: columns 10 to 89 of a 100 pixel picture give -40 and 40.
    const double xs[] = {d.left - p.width() / 2.0, d.right + 1 - p.width() / 2.0};
    // The same for rows, turned to y up: rows 5 to 49 of a 60 pixel picture give 25 and -20.
    const double ys[] = {p.height() / 2.0 - d.top, p.height() / 2.0 - d.bottom - 1};
    double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
    // The upright pose is needed besides the two ends of the swing, because a long flat drawing
    // reaches furthest sideways when it is level.
    for (const double a : {-degrees, 0.0, degrees}) {
        const double c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
        for (const double x : xs) {
            for (const double y : ys) {
                // Turns the corner clockwise for a positive angle. The direction does not affect
                // the result, since both signs are tried.
                const double rx = x * c + y * s, ry = -x * s + y * c;
                lo_x = std::min(lo_x, rx), hi_x = std::max(hi_x, rx);
                lo_y = std::min(lo_y, ry), hi_y = std::max(hi_y, ry);
            }
        }
    }
    return {static_cast<float>(at.x + lo_x), static_cast<float>(at.y + lo_y),
            static_cast<float>(hi_x - lo_x), static_cast<float>(hi_y - lo_y)};
}

TEST(FrontEnd, LoadingTitleIsClearOfTheSun) {
    const Rect title = swept_box(load_picture("Quillora_Loading_Title.png"), {384, 800}, 5);
    // The sun is the only yellow of the background's upper half.
    const Picture sky = load_picture("Loading_Background.png");
    int sun_pixels = 0;
    for (int y = 0; y < sky.height() / 2; ++y) {
        for (int x = 0; x < sky.width(); ++x) {
            // Low blue rules out white and pale clouds, which also have high red and green; high
            // red rules out the blue of the sky.
            const bool yellow = sky.channel(x, y, 0) > 230 && sky.channel(x, y, 1) > 190 &&
                                sky.channel(x, y, 2) < 120;
            if (!yellow)
                continue;
            ++sun_pixels;
            // The centre of the pixel in design points, taking one pixel as one point and flipping
            // y: row 0 of a picture 1024 high lies at 1023.5.
            const Vec2 design{x + 0.5f, sky.height() - y - 0.5f};
            EXPECT_FALSE(title.contains_point(design))
                << "the sun at (" << design.x << ", " << design.y << ") lies behind the title";
        }
    }
    // Without a single yellow pixel the loop above would check nothing and pass, so a repainted
    // sky must still match the colour test.
    EXPECT_GT(sun_pixels, 0) << "no sun in the sky";
}

TEST(FrontEnd, ButtonsStayOnTheScreenAtTheirLargestPulse) {
    // The hub tiles are placed by the middle of their top edge, so their boxes extend downwards
    // from the given y.
    const Vec2 top{0.5f, 1.0f};
    const std::vector<Placed> placed = {
        {"Play-Button.png", {134.410797f, 103.672005f}},
        {"video_ads_button.png", {60, 965}},
        {"Multi_Button.png", {713.457764f, 965.254089f}, 1.1f, 1.1f},
        {"Setting-Button.png", {700, 200}, 1.2f, 1.2f},
        {"Rate-Us.png", {700, 680}},
        {"Setting-Button.png", {60, 960}, 1.2f, 1.2f},
        {"More.png", {540, 960}},
        {"Home-Button.png", {60, 950}},
        {"Level-1.png", {185.325928f, 379.218109f}, 1, 1, top},
        {"Level-2.png", {519.77655f, 584.88031f}, 1, 1, top},
        {"Level-3.png", {146.391083f, 664.748596f}, 1, 1, top},
        {"Level-4.png", {539.743774f, 985.222839f}, 1, 1, top},
        {"Previous.png", {100, 958}},
        {"video_ads_button.png", {700.430603f, 958.25061f}, 0.9f, 0.9f},
    };
    for (const Placed& p : placed) {
        const Rect box = box_of(p);
        EXPECT_TRUE(box.min_x() >= kScreen.min_x() && box.max_x() <= kScreen.max_x() &&
                    box.min_y() >= kScreen.min_y() && box.max_y() <= kScreen.max_y())
            << p.file << " at (" << p.at.x << ", " << p.at.y << ") reaches past the screen";
    }
}

TEST(FrontEnd, HomeSettingsStackHidesUnderItsButtonWhileClosed) {
    const Rect settings = box_of({"Setting-Button.png", {700, 200}, 1.2f, 1.2f});
    for (const char* file : {"Rate-Us.png", "Sound-On.png", "main_Share-Button.png", "More.png"}) {
        // Placed at the same point as the settings button but at scale 1 against its 1.2; if
        // either position changes in the scene, both must change here.
        const Rect under = box_of({file, {700, 200}});
        EXPECT_TRUE(under.min_x() >= settings.min_x() && under.max_x() <= settings.max_x() &&
                    under.min_y() >= settings.min_y() && under.max_y() <= settings.max_y())
            << file << " shows beside the closed panel's button";
    }
}

// The gear is drawn smaller than its picture, to stand clear of the photo popup's menu button;
// the buttons stacked under it while the panel is closed must not peek out round its disc.
TEST(FrontEnd, ClosedSettingsStackShowsNothingRoundTheGear) {
    // Any point would do, as only the pictures' positions relative to each other matter.
    const Vec2 at{384, 512};
    const art_test::PlacedPicture gear({"Setting-Button.png", at, 1.2f, 1.2f});
    for (const char* file : {"Rate-Us.png", "Sound-On.png", "Sound-Off.png",
                             "main_Share-Button.png", "More.png", "Menu-Button.png"}) {
        const art_test::PlacedPicture under({file, at});
        const Rect box = under.box();
        int peeking = 0;
        for (float y = box.min_y(); y < box.max_y(); y += 1) {
            for (float x = box.min_x(); x < box.max_x(); x += 1) {
                // A point peeks out when the lower button is more than faintly visible there and
                // the gear is not nearly opaque. Alphas of 200 under 100 count; 20 under 0 does
                // not, which leaves room for soft edges.
                peeking += under.alpha_at({x, y}) > 24 && gear.alpha_at({x, y}) < 224;
            }
        }
        EXPECT_EQ(peeking, 0) << file << " shows round the closed panel's gear";
    }
}

TEST(FrontEnd, HubTilesShareOneSize) {
    // The first tile sets the size, so resizing the tiles means changing all four pictures
    // together.
    const stage::Size first = art_test::png_size("Level-1.png");
    for (const char* tile : {"Level-2.png", "Level-3.png", "Level-4.png"}) {
        const stage::Size size = art_test::png_size(tile);
        EXPECT_EQ(size.width, first.width) << tile;
        EXPECT_EQ(size.height, first.height) << tile;
    }
}

}  // namespace

namespace {

// The game runs in eleven languages and a small child does not read: a button shows a picture.
TEST(FrontEnd, NoButtonOrTileCarriesWords) {
    // Reads the manifest rather than the pixels: an entry must have an empty label and must name a
    // glyph. Entries of other kinds, such as a title, may carry words.
    for (const art::ManifestEntry& entry : art::pack_manifest().entries) {
        if (entry.kind == "button" || entry.kind == "tile") {
            EXPECT_EQ(entry.param("label"), "") << entry.pattern;
            EXPECT_NE(entry.param("glyph"), "") << entry.pattern;
        }
    }
}

}  // namespace
