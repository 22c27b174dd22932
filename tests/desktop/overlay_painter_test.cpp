/*
 * Draws one notice per case through the overlay painter into an offscreen software image of the
 * design size and judges the result by its pixels alone. The text goes into the host overlays, the
 * painter draws them between the renderer's begin and end, and drawn_text then measures the white
 * pixels read back. The outermost pixels must lie inside the box, and the bands of rows must match
 * the case's line count.
 */
#include "platform/desktop/overlay_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scaffold/design_size.h"
#include "stage/render/image.h"
#include "stage/render/renderer.h"
#include "tests/support/stage_fixture.h"

namespace {

// The box of the notices: 728 wide in the middle of the design width.
constexpr int kBoxLeft = 20;
constexpr int kBoxRight = 748;

struct NoticeCase {
    const char* name;
    std::string text;
    int lines;
};

// What the window shows of the text: its white pixels, and the bands of rows they fill.
struct DrawnText {
    int left = static_cast<int>(kDesignSize.width);
    int right = -1;
    int bands = 0;
};

// Takes a pixel as text when all three channels are above 200. An image without text leaves right
// at -1, which the test checks before it uses the other numbers.
DrawnText drawn_text(const stage::Image& image) {
    DrawnText t;
    bool in_band = false;
    for (int y = 0; y < image.height(); ++y) {
        bool row_has_text = false;
        for (int x = 0; x < image.width(); ++x) {
            const stage::Color4B c = image.pixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                row_has_text = true;
                t.left = std::min(t.left, x);
                t.right = std::max(t.right, x);
            }
        }
        // Adds one only on the first row of a band: text in rows 10 to 30 and 40 to 60 counts as
        // two.
        t.bands += row_has_text && !in_band;
        in_band = row_has_text;
    }
    return t;
}

class OverlayPainterNotice : public test_support::StageTest,
                             public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(OverlayPainterNotice, KeepsItsWholeTextInsideItsBox) {
    HostOverlays overlays([] {});
    overlays.notify(GetParam().text);
    OverlayPainter painter;
    auto renderer = stage::Renderer::create_offscreen(static_cast<int>(kDesignSize.width),
                                                      static_cast<int>(kDesignSize.height),
                                                      stage::Renderer::Kind::software);
    renderer->begin();
    painter.draw(*renderer, overlays, 1);
    renderer->end();
    const DrawnText t = drawn_text(renderer->read_pixels());
    ASSERT_GE(t.right, 0) << "no text drawn (is the picture pack built?)";
    EXPECT_GT(t.left, kBoxLeft) << "the text runs out of the box's left side";
    EXPECT_LT(t.right, kBoxRight) << "the text runs out of the box's right side";
    EXPECT_EQ(t.bands, GetParam().lines);
}

const std::string kSharePath = "/home/a-grown-up/.local/share/makeover/Image_Save_pelvido.png";

// The last case has no space to break at, yet must stay inside the box in a single band.
INSTANTIATE_TEST_SUITE_P(
    Texts, OverlayPainterNotice,
    ::testing::Values(
        NoticeCase{"short", "The phone would open the store", 1},
        NoticeCase{"share_after_a_photo",
                   "The phone would open the share sheet to share the photo; here it is saved "
                   "at " +
                       kSharePath,
                   2},
        NoticeCase{"unbroken", std::string(120, 'W'), 1}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

}  // namespace
