/*
 * Checks how an item chosen for a part of the look becomes a picture name: apply_to_look() records
 * the number in shared state, and look_picture() puts it, or the part's start item, into the
 * caller's pattern.
 */
#include "state/look.h"

#include <gtest/gtest.h>

#include "state/shared_state.h"

namespace {

// The choices are process-wide, so they are reset on both sides of a test: earlier tests cannot
// leak in, nor these out.
struct LookFixture : testing::Test {
    void SetUp() override { reset_shared_state(); }
    void TearDown() override { reset_shared_state(); }
};

// Every scene shows the makeup scene's start picture of a part never chosen.
TEST_F(LookFixture, ANewProcessHasNothingChosenAndShowsTheStartItemOfEachPart) {
    EXPECT_EQ(chosen_item(LookPart::dress), kNothingChosen);
    EXPECT_EQ(look_picture(LookPart::eye_shadow, "Eye-Shadow-%d_Use.png"), "Eye-Shadow-5_Use.png");
    EXPECT_EQ(look_picture(LookPart::eye_shadow, "Eye Shadow %d_Use.png"), "Eye Shadow 5_Use.png");
    EXPECT_EQ(look_picture(LookPart::lips, "Lips %d_Use.png"), "Lips 1_Use.png");
    EXPECT_EQ(look_picture(LookPart::dress, "Dress %d_Use.png"), "Dress 1_Use.png");
}

TEST_F(LookFixture, AnAppliedItemIsShownEvenItemTen) {
    struct Case {
        LookPart part;
        int item;
        const char* pattern;
        const char* shown;
    };
    constexpr Case cases[] = {
        {LookPart::dress, 10, "Dress %d_Use.png", "Dress 10_Use.png"},
        {LookPart::hair, 3, "Hair-%d.png", "Hair-3.png"},
        {LookPart::lens, 1, "Lence %d_Use.png", "Lence 1_Use.png"},
        {LookPart::eye_shadow, 1, "Eye-Shadow-%d_Use.png", "Eye-Shadow-1_Use.png"},
    };
    for (const Case& c : cases) {
        apply_to_look(c.part, c.item);
        EXPECT_EQ(chosen_item(c.part), c.item);
        EXPECT_EQ(look_picture(c.part, c.pattern), c.shown);
    }
    EXPECT_EQ(pass_dress_count, 10);
    EXPECT_EQ(pass_hair_count, 3);
}

TEST_F(LookFixture, NumbersThatAreNoItemChangeNothing) {
    apply_to_look(LookPart::shoes, 4);
    // These lie just outside 1 to 10, plus a negative. Item 4 is applied first, so a rejected
    // number must keep the old choice, not clear it.
    for (int wrong : {0, 11, -1})
        apply_to_look(LookPart::shoes, wrong);
    EXPECT_EQ(chosen_item(LookPart::shoes), 4);
}

}  // namespace
