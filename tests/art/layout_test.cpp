/*
 * Checks where pictures stand on the 768 x 1024 screen, with y growing upwards. Positions and
 * scales are literals in tables here, so a moved button is checked at its new place only once its
 * table is edited too. `box_of` turns each `Placed` entry into a rectangle, and most tests compare
 * rectangles: panel pages and button groups go through `expect_apart`, while the spa tests share
 * the table from `spa_steps` and place a tool's tip with `tip_box`. The phone frame test samples
 * alpha values instead, because there the shape inside the box matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/catalog.h"
#include "tests/art/placed.h"

namespace {

using art_test::box_of;
using art_test::Placed;
using stage::Rect;
using stage::Vec2;

using Slots = std::vector<float>;  // y of the five slots, top to bottom

// Fails for every two pictures of a group whose boxes share a point: a tap there would hit
// both.
void expect_apart(const std::vector<Placed>& group, const std::string& what) {
    for (size_t i = 0; i < group.size(); ++i) {
        // Starting after `i` compares each pair once and never a picture with itself: a panel page
        // of five thumbnails and a button gives 15 pairs.
        for (size_t k = i + 1; k < group.size(); ++k) {
            // EXPECT rather than ASSERT lets the loops go on, so one run reports every clashing
            // pair of the group.
            EXPECT_FALSE(box_of(group[i]).intersects_rect(box_of(group[k])))
                << what << ": " << group[i].file << " at " << group[i].at.y << " and "
                << group[k].file << " at " << group[k].at.y;
        }
    }
}

// Builds one page as a group for `expect_apart`: five consecutive items in a column at x 715, plus
// the page button, so the button is checked against the thumbnails too. With `first_item` 6 the
// pattern "Hair %d_Penal.png" gives items 6 to 10. `slots` must hold at least five values, as they
// are read by index without a check.
std::vector<Placed> panel_page(const std::string& pattern, int first_item, float scale,
                               const Slots& slots, const Placed& page_button) {
    std::vector<Placed> group;
    for (int k = 0; k < 5; ++k) {
        group.push_back({art::expand_name(pattern, first_item + k), {715, slots[k]}, scale, scale});
    }
    group.push_back(page_button);
    return group;
}

// The makeup item panel: where each category's thumbnails stand on the first page when it
// opens, on the second page, and on the first page again after going back.
struct MakeupCategory {
    const char* thumbnail;
    float scale;
    Slots opened, second, back;
    // Height of the next button when the panel has just opened. After going back the button stands
    // at 370 for every category, so only the opening needs its own value.
    float opened_next_y;
};

// The slots are 115 apart, so thumbnails standing in them have to be less than 115 high after
// scaling to stay clear of each other.
const Slots kMakeupSlots = {925, 810, 695, 580, 465};

TEST(Layout, MakeupPanelThumbnailsNeverOverlap) {
    // Slots are written out where a category departs from the common column. The tightest step is
    // 105, from 915 to 810, in both first-page columns of the eye lashes and on the second page of
    // the necklaces; larger art fails there first.
    const std::vector<MakeupCategory> categories = {
        {"Lence %d_Penal.png", 1.0f, kMakeupSlots, kMakeupSlots, kMakeupSlots, 370},
        {"Hair %d_Penal.png", 0.6f, kMakeupSlots, {915, 800, 685, 570, 455}, kMakeupSlots, 375},
        {"Eye Lash %d_Penal.png",
         0.8f,
         {915, 810, 695, 580, 465},
         {920, 810, 695, 580, 465},
         {915, 810, 695, 580, 465},
         375},
        {"Eye Shadow %d_Penal.png", 0.7f, kMakeupSlots, kMakeupSlots, kMakeupSlots, 375},
        {"Lip %d_Penal.png", 0.6f, kMakeupSlots, kMakeupSlots, kMakeupSlots, 375},
        {"Blusher %d_Penal.png", 0.7f, kMakeupSlots, kMakeupSlots, kMakeupSlots, 375},
        {"Earing %d_Penal 2.png", 0.7f, kMakeupSlots, kMakeupSlots, kMakeupSlots, 375},
        {"Neckless %d_Penal.png",
         0.6f,
         kMakeupSlots,
         {915, 810, 695, 580, 450},
         {920, 810, 695, 580, 465},
         375},
    };
    // The second page carries this button above the column, 75 over a top slot of 925, in place of
    // the next button below it.
    const Placed back_button{"dress_up_back_button.png", {716, 1000}, 0.7f, 0.7f};
    for (const MakeupCategory& c : categories) {
        const Placed opened_next{
            "dress_up_next_button.png", {725.437134f, c.opened_next_y}, 0.7f, 0.7f};
        const Placed back_next{"dress_up_next_button.png", {726.437134f, 370}, 0.7f, 0.7f};
        // The item numbers follow the page: 1 to 5 when opened, 6 to 10 on the second page, 1 to 5
        // again after going back. Each page is its own group, since pictures of different pages
        // are not on screen together.
        expect_apart(panel_page(c.thumbnail, 1, c.scale, c.opened, opened_next), c.thumbnail);
        expect_apart(panel_page(c.thumbnail, 6, c.scale, c.second, back_button), c.thumbnail);
        expect_apart(panel_page(c.thumbnail, 1, c.scale, c.back, back_next), c.thumbnail);
    }
}

// Slot columns of one dress-up category. `next` is the second page, reached with the next button,
// and `next_button_y` belongs to the `opening` page. The order of the columns differs from
// `MakeupCategory`, where the second page comes before the return; a row filled in the wrong order
// would still compile.
struct DressCategory {
    const char* thumbnail;
    Slots opening, back, next;
    float next_button_y;
};

TEST(Layout, DressUpPanelThumbnailsNeverOverlap) {
    // The steps are uneven here. The narrowest is 90, between 630 and 540 on the second page of
    // the hair, so that pair limits how tall a hair thumbnail may be at scale 0.6.
    const std::vector<DressCategory> categories = {
        {"Hair %d_Penal.png",
         {755, 650, 530, 400, 280},
         {750, 650, 530, 400, 280},
         {740, 630, 540, 400, 280},
         171.559189f},
        {"Dress %d_Penal.png",
         {750, 620, 495, 375, 255},
         {750, 620, 495, 375, 255},
         {750, 620, 495, 375, 255},
         170.559189f},
        {"Earing %d_Penal.png",
         {750, 630, 515, 415, 300},
         {750, 630, 515, 415, 300},
         {750, 630, 515, 415, 300},
         171.559189f},
        {"Neckless %d_Penal.png",
         {730, 630, 530, 420, 300},
         {730, 630, 530, 420, 300},
         {730, 630, 530, 420, 300},
         171.559189f},
        {"Shoe_panel_%d.png",
         {745, 610, 485, 365, 250},
         {740, 610, 485, 365, 250},
         {725, 610, 485, 365, 260},
         171.559189f},
    };
    const Placed back_button{"dress_up_back_button.png", {716, 839.46051f}, 0.7f, 0.7f};
    const Placed back_next{"dress_up_next_button.png", {726.437134f, 171.559189f}, 0.7f, 0.7f};
    for (const DressCategory& c : categories) {
        const Placed next{"dress_up_next_button.png", {726.437134f, c.next_button_y}, 0.7f, 0.7f};
        // Every dress-up thumbnail is drawn at 0.6, so the scale is given here and not in the
        // table.
        expect_apart(panel_page(c.thumbnail, 1, 0.6f, c.opening, next), c.thumbnail);
        expect_apart(panel_page(c.thumbnail, 6, 0.6f, c.next, back_button), c.thumbnail);
        expect_apart(panel_page(c.thumbnail, 1, 0.6f, c.back, back_next), c.thumbnail);
    }
}

// Buttons a screen shows at the same time, at their largest pulse.
struct ButtonGroup {
    const char* screen;
    std::vector<Placed> buttons;
};

// The row of five buttons at y 960, 120 apart, that the makeup corner, dress-up and photo groups
// have in common. The settings button is entered at 1.2, which makes it the widest claim on that
// spacing relative to its picture.
std::vector<Placed> activity_panel_open() {
    return {{"Setting-Button.png", {60, 960}, 1.2f, 1.2f},
            {"Menu-Button.png", {180, 960}},
            {"Sound-On.png", {300, 960}},
            {"main_Share-Button.png", {420, 960}},
            {"More.png", {540, 960}}};
}

// Takes `group` by value and appends to that copy, so a shared row can be extended for one screen
// without changing it for another.
std::vector<Placed> with(std::vector<Placed> group, const std::vector<Placed>& more) {
    group.insert(group.end(), more.begin(), more.end());
    return group;
}

TEST(Layout, ButtonsShownTogetherNeverOverlap) {
    const Vec2 top{0.5f, 1.0f};
    const Placed tool_next{"down_panal_next_button.png", {735.422363f, 270.334534f}, 0.8f, 0.8f};
    const Placed tool_back{"down_panal_back_button.png", {30, 270.334534f}, 0.8f, 0.8f};
    std::vector<Placed> languages;
    // Three columns 200 apart and four rows from the top down; the last row has only two entries.
    // Entry `k` belongs to language `k + 1`, so index 10 places "Language_11.png" at (380, 235).
    constexpr float kLanguageAt[11][2] = {{180, 740}, {380, 740}, {580, 740}, {180, 570},
                                          {380, 570}, {580, 570}, {180, 400}, {380, 400},
                                          {580, 400}, {180, 235}, {380, 235}};
    for (int k = 0; k < 11; ++k) {
        languages.push_back({art::expand_name("Language_%d.png", k + 1),
                             {kLanguageAt[k][0], kLanguageAt[k][1]},
                             0.7f,
                             0.7f});
    }
    // Joins the list before the groups are built, because `groups` copies `languages` and would
    // miss anything added later.
    languages.push_back({"PopUp_Close.png", {670, 860}, 0.9f, 0.9f, top});
    // Only buttons of the same entry are compared, so an entry must list what is visible at one
    // moment. The makeup tools are split by page for this reason: the first has only the next
    // button, the second has both arrows and the third only the back button.
    const std::vector<ButtonGroup> groups = {
        {"hub",
         {{"Level-1.png", {185.325928f, 379.218109f}, 1, 1, top},
          {"Level-2.png", {519.77655f, 584.88031f}, 1, 1, top},
          {"Level-3.png", {146.391083f, 664.748596f}, 1, 1, top},
          {"Level-4.png", {539.743774f, 985.222839f}, 1, 1, top},
          {"Home-Button.png", {60, 950}}}},
        {"home",
         {{"Play-Button.png", {134.410797f, 103.672005f}},
          {"video_ads_button.png", {60, 965}},
          {"Multi_Button.png", {713.457764f, 965.254089f}, 1.1f, 1.1f},
          {"Setting-Button.png", {700, 200}, 1.2f, 1.2f},
          {"Rate-Us.png", {700, 320}},
          {"Sound-On.png", {700, 440}},
          {"main_Share-Button.png", {700, 560}},
          {"More.png", {700, 680}}}},
        {"language popup", languages},
        {"rate-us popup",
         {{"Rate-Us.png", {293.14389f, 391.198425f}, 0.9f, 0.9f},
          {"PopUp_Close.png", {481.835602f, 391.198425f}, 0.8f, 0.8f}}},
        {"games",
         {{"game1.png", {170, 890}, 1, 1, top},
          {"game2.png", {600, 890}, 1, 1, top},
          {"game3.png", {170, 490}, 1, 1, top},
          {"game4.png", {600, 490}, 1, 1, top},
          {"Previous.png", {100, 958}},
          {"video_ads_button.png", {700.430603f, 958.25061f}, 0.9f, 0.9f}}},
        {"makeup tools page 1",
         {tool_next,
          {"Lence-Tool-Penal.png", {150, 180}},
          {"Eye-Lash-Tool-Penal.png", {600, 210}}}},
        {"makeup tools page 2",
         {tool_back,
          tool_next,
          {"Eye-Shadow-Tool.png", {150, 230}},
          {"Comb-Tool-penal.png", {380, 180}},
          {"Lipstick-Penal.png", {650, 220}}}},
        {"makeup tools page 3",
         {tool_back,
          {"Blusher-Tool-Penal.png", {150, 200}},
          {"Earing-Tool-Penal.png", {380, 200}},
          {"Neckless-Tool-Penal.png", {650, 210}}}},
        {"makeup corner", with(activity_panel_open(),
                               {{"video_ads_button.png", {60.430603f, 830.25061f}, 0.9f, 0.9f}})},
        {"dress-up", with(activity_panel_open(), {{"video_ads_button.png", {200, 820}, 0.7f, 0.7f},
                                                  {"Dress button.png", {70, 820}},
                                                  {"Earing Button.png", {70, 690}},
                                                  {"Hair Button.png", {70, 560}},
                                                  {"Neckless button.png", {70, 430}},
                                                  {"shoe Buttoon.png", {70, 300}}})},
        {"photo", with(activity_panel_open(),
                       {{"Camera-Button.png", {85, 750}},
                        {"Bg-Change-Button.png", {85, 550}},
                        {"video_ads_button.png", {720.430603f, 968.25061f}, 0.8f, 0.8f}})},
        {"photo popup",
         {{"Menu-Button.png", {100, 900}, 0.8f, 0.8f},
          {"FaceBook_sharing.png", {260, 280}, 0.8f, 0.8f},
          {"video_ads_button.png", {390, 280}, 0.8f, 0.8f},
          {"Twitter_sharing.png", {510, 280}, 0.8f, 0.8f},
          {"PopUp_Close.png", {610, 950}, 0.5f, 0.5f}}},
    };
    for (const ButtonGroup& g : groups) {
        expect_apart(g.buttons, g.screen);
    }
}

// The comparisons include equality, so a background exactly as large as the screen passes. Any
// strip left open at an edge would let a tap there reach what lies behind the popup.
TEST(Layout, PopupBackgroundsCoverEveryTapOutsideTheirButtons) {
    const Rect screen{0, 0, 768, 1024};
    const Rect dim = box_of({"black_bg.png", {384, 512}});
    EXPECT_LE(dim.min_x(), screen.min_x());
    EXPECT_LE(dim.min_y(), screen.min_y());
    EXPECT_GE(dim.max_x(), screen.max_x());
    EXPECT_GE(dim.max_y(), screen.max_y());
}

// The spa: a dragged tool carries its tip marker at a fixed offset; the marker's box has to
// reach every target of the step, and where the step treats only the first target touched,
// each target has to be reachable without touching the others.
struct SpaStep {
    const char* tool;
    // From the tool's position to its marker. `tip_box` adds it, and the tests subtract it to find
    // where the tool has to be for a given marker position.
    Vec2 tip_offset;
    float tip_scale;
    std::vector<Placed> targets;
    // Selects the steps for the test that each target can be touched alone; the reach test runs
    // for all steps.
    bool one_at_a_time;
    float rub_room;  ///< how far a finger must be able to rub and stay on a target
};

// The marker's box for a tool at `tool_at`: with an offset of (-45, 40), a tool at (300, 300) has
// its marker at (255, 340).
Rect tip_box(Vec2 tool_at, const SpaStep& step) {
    return box_of(
        {"1471709227_Star Red.png", tool_at + step.tip_offset, step.tip_scale, step.tip_scale});
}

std::vector<Placed> at_points(const char* file, const std::vector<Vec2>& points) {
    std::vector<Placed> out;
    for (const Vec2 p : points) {
        out.push_back({file, p});
    }
    return out;
}

// Used for both the pimples and the red parts they leave. The first two spots are the closest,
// about 73 apart in x and only 1 in y, so it is their x distance alone that can keep a marker on
// one from touching the other.
const std::vector<Vec2> kSpots = {{395.979919f, 723.652344f}, {323.099609f, 722.668762f},
                                  {361.037323f, 601.852417f}, {468.860199f, 495.027924f},
                                  {398.974976f, 403.178741f}, {290.232437f, 491.034454f}};

std::vector<SpaStep> spa_steps() {
    const Placed face_mask{"Face Mask.png", {393.983582f, 585.878479f}};
    const Placed cream_mask{"Cream 2 Face mask.png", {393.983582f, 602.850464f}};
    // Two of these hairs are only 1 apart in x and 9 in y, so the tweezer step is entered with
    // `one_at_a_time` false and is checked for reach only.
    const std::vector<Placed> hairs = {{"Hair-1_Right-Wyw-Brow.png", {452.886627f, 710.673035f}},
                                       {"Hair-2_Left-Eye-Brow.png", {493.819305f, 718.659912f}},
                                       {"hair-3_Left-Eye-Brow.png", {494.817627f, 727.645142f}},
                                       {"Hair-1_Right-Wyw-Brow.png", {256.210358f, 730.640198f}},
                                       {"Hair-2_Right-Eye-Brow.png", {269.188934f, 719.658264f}},
                                       {"Hair-3_Right-Eye-Brow.png", {302.134735f, 724.650024f}}};
    return {
        {"Applier.png", {0, 0}, 0.7f, {face_mask}, false, 60},
        {"Shower.png", {-60, 60}, 0.8f, {face_mask}, false, 60},
        {"Eye Dark Part Remover.png",
         {-45, 40},
         1.0f,
         {{"Left Eye Dark part.png", {281.168488f, 620.821289f}},
          {"Right Eye Dark Part.png", {485.832306f, 621.819641f}}},
         true,
         60},
        {"Twizzer_use 2.png", {-50, 50}, 0.7f, hairs, false, 40},
        {"Pimple Remover_Use.png", {-120, 30}, 0.8f, at_points("Pimple.png", kSpots), true, 40},
        {"Pimple Dot remover.png",
         {-50, 20},
         0.8f,
         at_points("Pimple-Red-Part.png", kSpots),
         true,
         40},
        {"Cream 2 Applier.png", {0, 0}, 0.8f, {cream_mask}, false, 60},
        {"Shower.png", {-60, 60}, 0.6f, {cream_mask}, false, 60},
    };
}

TEST(Layout, EverySpaTargetCanBeRubbedWithTheToolsTip) {
    const Rect screen{0, 0, 768, 1024};
    for (const SpaStep& step : spa_steps()) {
        // The size does not depend on the position, so it is measured once per step at the origin.
        const stage::Size tip =
            box_of({"1471709227_Star Red.png", {0, 0}, step.tip_scale, step.tip_scale}).size;
        for (const Placed& target : step.targets) {
            // The touch points at which the tip overlaps the target, kept on the screen.
            const Rect t = box_of(target);
            // The marker touches the target while its centre is within half a marker of the
            // target's box; subtracting the offset turns that into positions of the tool. For a
            // target from x 100 to 140, a marker 20 wide and an offset of -50, the tool may move
            // from 140 to 200, which is 60 of room. The limits at 0 and the screen's edge drop
            // positions a finger cannot touch.
            const float x0 = std::max(t.min_x() - tip.width / 2 - step.tip_offset.x, 0.0f);
            const float x1 =
                std::min(t.max_x() + tip.width / 2 - step.tip_offset.x, screen.max_x());
            const float y0 = std::max(t.min_y() - tip.height / 2 - step.tip_offset.y, 0.0f);
            const float y1 =
                std::min(t.max_y() + tip.height / 2 - step.tip_offset.y, screen.max_y());
            // When no touch point on the screen reaches the target, the difference is negative, so
            // an unreachable target fails here as well as a cramped one.
            EXPECT_GE(x1 - x0, step.rub_room) << step.tool << " on " << target.file;
            EXPECT_GE(y1 - y0, step.rub_room) << step.tool << " on " << target.file;
        }
    }
}

TEST(Layout, SpaTargetsTreatedOneAtATimeCanEachBeReachedAlone) {
    for (const SpaStep& step : spa_steps()) {
        if (!step.one_at_a_time) {
            continue;
        }
        for (size_t i = 0; i < step.targets.size(); ++i) {
            // Taking the offset off first and letting `tip_box` add it again puts the marker
            // exactly on the target's own position. For the first pimple at about (396, 724) and
            // an offset of (-120, 30), the tool stands at about (516, 694).
            const Rect tip = tip_box(step.targets[i].at - step.tip_offset, step);
            // Without this, a marker that touched nothing at all would pass the checks against the
            // other targets.
            EXPECT_TRUE(tip.intersects_rect(box_of(step.targets[i]))) << step.tool;
            for (size_t k = 0; k < step.targets.size(); ++k) {
                if (k != i) {
                    EXPECT_FALSE(tip.intersects_rect(box_of(step.targets[k])))
                        << step.tool << ": target " << i + 1 << " touches " << k + 1;
                }
            }
        }
    }
}

TEST(Layout, DarkCircleRemoverIsPutAwayOnRelease) {
    // On release the remover goes back only if it overlaps its own tip marker, which it
    // carries at one offset when picked up and at another while dragged.
    for (const Vec2 offset : {Vec2{-80, 70}, Vec2{-45, 40}}) {
        // The step only carries the tool's name and the offset to `tip_box`; its targets and rub
        // room play no part. The second offset is the one `spa_steps` uses for this tool, and the
        // two have to be changed together.
        const SpaStep step{"Eye Dark Part Remover.png", offset, 1.0f, {}, false, 0};
        const Rect tool = box_of({step.tool, {300, 300}});
        EXPECT_TRUE(tool.intersects_rect(tip_box({300, 300}, step))) << offset.x;
    }
}

// The photo popup shows the capture at (384, 540), 0.5 x 0.68 of the screen, inside the
// phone frame at (384, 550), 0.55: the frame is clear over the photo and closes round its
// edges.
TEST(Layout, PhoneFrameShowsThePhotoThroughItsScreen) {
    const art_test::PlacedPicture frame({"IPhone_6S_Rose_Gold.png", {384, 550}, 0.55f, 0.55f});
    ASSERT_TRUE(frame.loaded());
    // Works out to a left edge of 192, a bottom edge of 191.84 and a size of 384 x 696.32.
    const Rect photo{384 - 768 * 0.5f / 2, 540 - 1024 * 0.68f / 2, 768 * 0.5f, 1024 * 0.68f};
    // Six points are left out on each side, because the frame is meant to cover the photo's rim
    // and the clear part begins only further in.
    const Rect inner{photo.min_x() + 6, photo.min_y() + 6, photo.size.width - 12,
                     photo.size.height - 12};
    for (float y = inner.min_y(); y <= inner.max_y(); y += 8) {
        for (float x = inner.min_x(); x <= inner.max_x(); x += 8) {
            // ASSERT ends the test at the first covered point; the grid has some four thousand,
            // and a wrong frame would otherwise report a flood of them.
            ASSERT_EQ(frame.alpha_at({x, y}), 0) << x << "," << y;
        }
    }
    for (float t = 0.05f; t < 1; t += 0.05f) {
        const float x = photo.min_x() + t * photo.size.width;
        const float y = photo.min_y() + t * photo.size.height;
        // Walks along all four sides at once, testing half a point inside the photo and four
        // points outside it. Both have to be fully opaque, so neither the photo's edge nor a gap
        // beside it can show.
        for (const Vec2 edge : {Vec2{x, photo.min_y() + 0.5f}, Vec2{x, photo.max_y() - 0.5f},
                                Vec2{photo.min_x() + 0.5f, y}, Vec2{photo.max_x() - 0.5f, y},
                                Vec2{x, photo.min_y() - 4}, Vec2{x, photo.max_y() + 4},
                                Vec2{photo.min_x() - 4, y}, Vec2{photo.max_x() + 4, y}}) {
            EXPECT_EQ(frame.alpha_at(edge), 255) << edge.x << "," << edge.y;
        }
    }
}

}  // namespace
