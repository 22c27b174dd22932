// The character as the scenes stack its pictures, and the pictures drawn over and beside it,
// looked at at design points.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/catalog.h"
#include "tests/art/placed.h"

namespace {

using art_test::Placed;
using art_test::PlacedPicture;
using stage::Rect;
using stage::Vec2;

const Rect kScreen{0, 0, 768, 1024};

Placed item(const char* pattern, int n, Vec2 at, float scale = 1) {
    return {art::expand_name(pattern, n), at, scale, scale};
}

Placed dress_hair(int n) {
    return item("Hair-%d_Use.png", n, {399.973328f, 873.406433f});
}
Placed dress_shoes(int n) {
    return item("Shoe %d_use.png", n, {462.870026f, 138.613297f});
}
const Placed kDressBody{"dress_Character.png", {384, 520}};

/// The box of the points where a placed picture shows, sampled every `step` design points.
Rect drawn_box(const PlacedPicture& p, float step = 1) {
    const Rect box = p.box();
    float x0 = box.max_x(), y0 = box.max_y(), x1 = box.min_x(), y1 = box.min_y();
    for (float y = box.min_y(); y <= box.max_y(); y += step) {
        for (float x = box.min_x(); x <= box.max_x(); x += step) {
            if (p.alpha_at({x, y}) > 16) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min_x() >= outer.min_x() && inner.max_x() <= outer.max_x() &&
           inner.min_y() >= outer.min_y() && inner.max_y() <= outer.max_y();
}

// A children's-game figure: from the top of the hair to the chin (the narrowest row of the
// neck) is more than a fifth of the whole figure, down to the shoes: as large as the head
// grows round the eyes, mouth and ears where the scenes put them (the eyes 38 points over the
// mouth, the ears where the earrings hang), under the photo popup's phone.
TEST(Character, DressUpFigureHasAChildsProportions) {
    const PlacedPicture body(kDressBody);
    ASSERT_TRUE(body.loaded());
    for (int n = 1; n <= 10; ++n) {
        const Rect hair = drawn_box(PlacedPicture(dress_hair(n)));
        const Rect shoes = drawn_box(PlacedPicture(dress_shoes(n)));
        const Rect figure = drawn_box(body);
        const float top = std::max(hair.max_y(), figure.max_y());
        const float bottom = std::min(shoes.min_y(), figure.min_y());
        // The chin: the narrowest row of the body in the upper third below the face.
        float chin = top, narrowest = 1e9f;
        const float face_bottom = top - (top - bottom) * 0.1f;
        for (float y = face_bottom; y > top - (top - bottom) * 0.35f; y -= 1) {
            float width = 0;
            for (float x = figure.min_x(); x <= figure.max_x(); x += 1) {
                width += body.alpha_at({x, y}) > 128;
            }
            if (width > 0 && width < narrowest) {
                narrowest = width;
                chin = y;
            }
        }
        const float head = (top - chin) / (top - bottom);
        EXPECT_GE(head, 0.208f) << "with hair " << n << ": the head is 1/" << 1 / head;
        EXPECT_LE(head, 0.3f) << "with hair " << n << ": the head is 1/" << 1 / head;
    }
}

struct Ears {
    const char* scene;
    Placed body;
    const char* hair;
    Vec2 hair_at;
    const char* earrings;
    Vec2 earrings_at;
    Rect ears[2];    ///< where the character's ears are, left and right
    float min_drop;  ///< how far the smallest earring hangs, in design points
};

std::vector<Ears> ear_scenes() {
    return {
        {"makeup",
         {"makeup_Character.png", {375, 523}},
         "makeupHair %d_Use.png",
         {384.99469f, 507.009827f},
         "Earing %d_Use.png",
         {380.004486f, 520.980286f},
         {{157, 611, 52, 88}, {541, 611, 52, 88}},
         50},
        {"dress-up",
         kDressBody,
         "Hair-%d_Use.png",
         {399.973328f, 873.406433f},
         "Earing-%d_Use.png",
         {396.978241f, 875.403137f},
         {{320.7f, 895.6f, 18, 30}, {454.7f, 895.6f, 18, 30}},
         12},
    };
}

// The ears show through every hairstyle, and every earring hangs from an ear's lobe, large
// enough to be seen: in makeup, where a child chooses them, a good part of the face's height.
TEST(Character, EarringsHangFromEarsTheHairLeavesClear) {
    for (const Ears& s : ear_scenes()) {
        const PlacedPicture body(s.body);
        for (int n = 1; n <= 10; ++n) {
            const PlacedPicture hair(item(s.hair, n, s.hair_at));
            const PlacedPicture earrings(item(s.earrings, n, s.earrings_at));
            const Rect drawn = drawn_box(earrings, 0.5f);
            for (int side = 0; side < 2; ++side) {
                const Rect ear = s.ears[side];
                const Vec2 centre{ear.min_x() + ear.size.width / 2,
                                  ear.min_y() + ear.size.height / 2};
                EXPECT_GT(body.alpha_at(centre), 128) << s.scene << ": no ear";
                EXPECT_EQ(hair.alpha_at(centre), 0) << s.scene << ": hair " << n << " on the ear";
                // The earring's highest point on this side of the face.
                const float x0 = side == 0 ? drawn.min_x() : centre.x - ear.size.width;
                const float x1 = side == 0 ? centre.x + ear.size.width : drawn.max_x();
                float top = -1, top_x = 0, low = 1e9f;
                for (float y = drawn.max_y(); y >= drawn.min_y(); y -= 0.5f) {
                    for (float x = x0; x <= x1; x += 0.5f) {
                        if (earrings.alpha_at({x, y}) > 128) {
                            if (top < 0) {
                                top = y;
                                top_x = x;
                            }
                            low = std::min(low, y);
                        }
                    }
                }
                ASSERT_GE(top, 0) << s.scene << ": earring " << n << " side " << side;
                EXPECT_TRUE(ear.contains_point({top_x, top}))
                    << s.scene << ": earring " << n << " hangs from (" << top_x << ", " << top
                    << "), not from the ear";
                EXPECT_GE(top - low, s.min_drop)
                    << s.scene << ": earring " << n << " too small to see";
            }
        }
    }
}

// The photo shows the dress 6 points left and 3 up of where dress-up does; in both the
// dress covers the body's trunk.
TEST(Character, DressCoversTheBodyInDressUpAndInThePhoto) {
    const PlacedPicture body(kDressBody);
    const float cx = 397;
    for (const Vec2 at : {Vec2{403.978241f, 448.106598f}, Vec2{397.976654f, 451.100067f}}) {
        for (int n = 1; n <= 10; ++n) {
            const PlacedPicture dress(item("Dress %d_Use.png", n, at));
            int trunk = 0, covered = 0;
            for (float y = 650; y <= 735; y += 2) {  // below the arms, above the legs
                float left = cx, right = cx;
                while (body.alpha_at({left - 1, y}) > 128) {
                    left -= 1;
                }
                while (body.alpha_at({right + 1, y}) > 128) {
                    right += 1;
                }
                for (float x = left; x <= right; x += 1) {
                    trunk += 1;
                    covered += dress.alpha_at({x, y}) > 128;
                }
            }
            ASSERT_GT(trunk, 0);
            EXPECT_GE(covered, trunk * 0.995f)
                << "dress " << n << " at (" << at.x << ", " << at.y << ") leaves "
                << trunk - covered << " points of the body bare";
        }
    }
}

// The photo popup's phone frame, with the capture in it, hides the character of the scene
// behind: no hair above it and no shoe below it.
TEST(Character, PhotoPopupHidesTheSceneCharacterBehindThePhone) {
    const PlacedPicture frame({"IPhone_6S_Rose_Gold.png", {384, 550}, 0.55f, 0.55f});
    const Rect photo{384 - 768 * 0.5f / 2, 540 - 1024 * 0.68f / 2, 768 * 0.5f, 1024 * 0.68f};
    for (int n = 1; n <= 9; ++n) {
        for (const Placed& worn : {dress_hair(n), dress_shoes(n)}) {
            const PlacedPicture picture(worn);
            const Rect box = picture.box();
            int shown = 0;
            for (float y = box.min_y(); y <= box.max_y(); y += 2) {
                for (float x = box.min_x(); x <= box.max_x(); x += 2) {
                    shown += picture.alpha_at({x, y}) > 16 && frame.alpha_at({x, y}) < 250 &&
                             !photo.contains_point({x, y});
                }
            }
            EXPECT_EQ(shown, 0) << worn.file << " shows beside the phone";
        }
    }
}

// Pictures a child taps, and the ones drawn beside them, do not run into one another where
// they show: the photo popup's buttons over the photo scene's own.
TEST(Character, TappablePicturesOfAScreenDoNotRunIntoOneAnother) {
    const std::vector<std::vector<Placed>> screens = {
        {{"Setting-Button.png", {60, 960}, 1.2f, 1.2f},
         {"video_ads_button.png", {720.430603f, 968.25061f}, 0.8f, 0.8f},
         {"Menu-Button.png", {100, 900}, 0.8f, 0.8f},
         {"PopUp_Close.png", {610, 950}, 0.5f, 0.5f},
         {"FaceBook_sharing.png", {260, 280}, 0.8f, 0.8f},
         {"video_ads_button.png", {390, 280}, 0.8f, 0.8f},
         {"Twitter_sharing.png", {510, 280}, 0.8f, 0.8f}},
        {{"Setting-Button.png", {60, 960}, 1.2f, 1.2f},
         {"Menu-Button.png", {180, 960}},
         {"Sound-On.png", {300, 960}},
         {"main_Share-Button.png", {420, 960}},
         {"More.png", {540, 960}},
         {"video_ads_button.png", {720.430603f, 968.25061f}, 0.8f, 0.8f}},
    };
    for (const std::vector<Placed>& screen : screens) {
        for (size_t i = 0; i < screen.size(); ++i) {
            for (size_t k = i + 1; k < screen.size(); ++k) {
                const PlacedPicture a(screen[i]), b(screen[k]);
                const Rect box = a.box();
                int both = 0;
                for (float y = box.min_y(); y <= box.max_y(); y += 1) {
                    for (float x = box.min_x(); x <= box.max_x(); x += 1) {
                        both += a.alpha_at({x, y}) > 32 && b.alpha_at({x, y}) > 32;
                    }
                }
                EXPECT_EQ(both, 0) << screen[i].file << " runs into " << screen[k].file;
            }
        }
    }
}

// The item panels stand at the right edge: the panel, its thumbnails and its page buttons
// show inside the screen, and the thumbnails inside the panel.
TEST(Character, ItemPanelsShowInsideTheScreen) {
    struct Panel {
        Placed panel;
        std::vector<Placed> thumbnails;
        std::vector<Placed> buttons;
    };
    const std::vector<Panel> panels = {
        {{"Side-Penal.png", {700, 680}, 1, 0.7f},
         {item("Lence %d_Penal.png", 1, {715, 925}), item("Hair %d_Penal.png", 1, {715, 810}, 0.6f),
          item("Eye Lash %d_Penal.png", 1, {715, 695}, 0.8f),
          item("Eye Shadow %d_Penal.png", 1, {715, 580}, 0.7f),
          item("Lip %d_Penal.png", 1, {715, 465}, 0.6f),
          item("Blusher %d_Penal.png", 1, {715, 580}, 0.7f),
          item("Earing %d_Penal 2.png", 1, {715, 580}, 0.7f),
          item("Neckless %d_Penal.png", 1, {715, 580}, 0.6f)},
         {{"dress_up_back_button.png", {716, 1000}, 0.7f, 0.7f},
          {"dress_up_next_button.png", {725.437134f, 375}, 0.7f, 0.7f}}},
        {{"Side-Penal.png", {700, 500}, 1, 0.8f},
         {item("Dress %d_Penal.png", 1, {715, 620}, 0.6f),
          item("Hair %d_Penal.png", 1, {715, 650}, 0.6f),
          item("Earing %d_Penal.png", 1, {715, 515}, 0.6f),
          item("Neckless %d_Penal.png", 1, {715, 530}, 0.6f),
          item("Shoe_panel_%d.png", 1, {715, 485}, 0.6f)},
         {{"dress_up_back_button.png", {716, 839.46051f}, 0.7f, 0.7f},
          {"dress_up_next_button.png", {726.437134f, 171.559189f}, 0.7f, 0.7f}}},
    };
    for (const Panel& p : panels) {
        const Rect panel = drawn_box(PlacedPicture(p.panel));
        EXPECT_TRUE(inside(panel, kScreen))
            << "the panel at " << p.panel.at.y << " reaches to x " << panel.max_x();
        for (const Placed& t : p.thumbnails) {
            const Rect drawn = drawn_box(PlacedPicture(t));
            EXPECT_TRUE(drawn.min_x() >= panel.min_x() && drawn.max_x() <= panel.max_x())
                << t.file << " reaches past its panel, to x " << drawn.max_x();
        }
        for (const Placed& b : p.buttons) {
            EXPECT_TRUE(inside(drawn_box(PlacedPicture(b)), kScreen)) << b.file;
        }
    }
}

}  // namespace
