/*
 * Checks that the pictures stacked to form a character fit one another, by reading their alpha on
 * a grid of design points. Each test walks a table of stacks, wraps every placement in a
 * PlacedPicture, steps across a picture's box and counts the points where alpha passes a
 * threshold. The counts are compared as shares, which leaves room for soft edges. Positions are
 * written out in the tables, so a picture moved on a screen must be moved here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/art/placed.h"

namespace {

using art_test::Placed;
using art_test::PlacedPicture;
using stage::Rect;
using stage::Vec2;

// The character of each scene is a stack of pictures placed separately; these tests look at
// the stack at design points, as the screens place it.
struct Eyes {
    const char* scene;
    Placed body, whites, iris;
    float step;      ///< design units between the points looked at
    float min_area;  ///< design units squared of eye the player must see
};

// The dress-up face is much smaller, so it is sampled every quarter unit. Its minimum of 250
// square units is 250 / 0.0625 = 4000 samples, as many as the other stacks need at a step of 1.
std::vector<Eyes> eye_stacks() {
    return {
        {"spa",
         {"spa_character.png", {385, 483}},
         {"Eye-White-Part.png", {383.001221f, 642.785156f}},
         {"Eye-Ball.png", {382.002869f, 634.79834f}},
         1,
         4000},
        {"makeup",
         {"makeup_Character.png", {375, 523}},
         {"Eye-White-Part.png", {375.014343f, 676.729431f}},
         {"Lence 1_Use.png", {373.017639f, 674.732727f}},
         1,
         4000},
        {"makeup",
         {"makeup_Character.png", {375, 523}},
         {"Eye-White-Part.png", {375.014343f, 676.729431f}},
         {"Lence 10_Use.png", {373.017639f, 674.732727f}},
         1,
         4000},
        {"dress-up and photo",
         {"dress_Character.png", {384, 520}},
         {"dress_Eye-White-Part.png", {395.979919f, 919.330933f}},
         {"Lence-1_Use.png", {395.979919f, 917.334229f}},
         0.25f,
         250},
    };
}

// Eye whites and lenses lie under the character: they show through its open eyes, and
// every opening is backed by eye white.
TEST(CharacterLayers, EyesAreOpenOverTheWhitesAndTheLenses) {
    for (const Eyes& e : eye_stacks()) {
        const PlacedPicture body(e.body), whites(e.whites), iris(e.iris);
        ASSERT_TRUE(body.loaded() && whites.loaded() && iris.loaded()) << e.scene;
        // Only the box of the eye whites is searched, so the rest of the body's outline never
        // counts as an opening.
        const Rect area = whites.box();
        float open = 0, white_seen = 0, iris_seen = 0;
        for (float y = area.min_y(); y <= area.max_y(); y += e.step) {
            for (float x = area.min_x(); x <= area.max_x(); x += e.step) {
                // The two thresholds differ on purpose: a point is open only where the body is
                // almost clear, while a layer beneath counts as seen only when it is more than
                // half opaque.
                if (body.alpha_at({x, y}) > 16) {
                    continue;
                }
                open += 1;
                white_seen += whites.alpha_at({x, y}) > 128;
                iris_seen += iris.alpha_at({x, y}) > 128;
            }
        }
        // Each sample stands for a square of step by step, which turns a count into design units
        // squared.
        const float unit = e.step * e.step;
        // This also guards the checks below: if the body had no openings, all counts would be 0
        // and every comparison of shares would hold.
        EXPECT_GE(white_seen * unit, e.min_area) << e.scene;
        // Out of 4000 open points, at most 120 may lack eye white behind them.
        EXPECT_GE(white_seen, 0.97f * open) << e.scene << ": openings not backed by eye white";
        // The lens must be large enough to see and still leave white around it: for 4000 white
        // points, between 1200 and 3200 lens points.
        EXPECT_GE(iris_seen, 0.3f * white_seen) << e.scene << ": " << e.iris.file;
        EXPECT_LE(iris_seen, 0.8f * white_seen) << e.scene << ": " << e.iris.file;
    }
}

struct OnFace {
    const char* scene;
    std::vector<Placed> character;  ///< the body and the eye whites under it
    std::vector<Placed> parts;
    float step;
};

// Makeup and spa marks drawn over the character sit on it, not beside it.
TEST(CharacterLayers, FacePartsLieOnTheCharacter) {
    const std::vector<Placed> spa_character = {{"spa_character.png", {385, 483}},
                                               {"Eye-White-Part.png", {383.001221f, 642.785156f}}};
    const std::vector<Placed> makeup_character = {
        {"makeup_Character.png", {375, 523}}, {"Eye-White-Part.png", {375.014343f, 676.729431f}}};
    const std::vector<Placed> dress_character = {
        {"dress_Character.png", {384, 520}},
        {"dress_Eye-White-Part.png", {395.979919f, 919.330933f}}};
    // Not const, because the loop below adds two pictures at each of six spots, bringing the 7
    // parts listed here to 19.
    std::vector<Placed> spa_parts = {{"Lips 1_Use.png", {385.996307f, 479.054138f}},
                                     {"Left Eye Dark part.png", {281.168488f, 620.821289f}},
                                     {"Right Eye Dark Part.png", {485.832306f, 621.819641f}},
                                     {"Face Mask.png", {393.983582f, 585.878479f}},
                                     {"Cream 2 Face mask.png", {393.983582f, 602.850464f}},
                                     {"Hair-1_Right-Wyw-Brow.png", {452.886627f, 710.673035f}},
                                     {"Hair-3_Right-Eye-Brow.png", {302.134735f, 724.650024f}}};
    for (const Vec2 spot : {Vec2{395.979919f, 723.652344f}, Vec2{323.099609f, 722.668762f},
                            Vec2{361.037323f, 601.852417f}, Vec2{468.860199f, 495.027924f},
                            Vec2{398.974976f, 403.178741f}, Vec2{290.232437f, 491.034454f}}) {
        spa_parts.push_back({"Pimple.png", spot});
        spa_parts.push_back({"Pimple-Red-Part.png", spot});
    }
    // Parts drawn at a scale of 0.25 are sampled at a step of 0.25, so a reduced picture gets
    // about as many samples as it would at full size with a step of 1.
    const std::vector<OnFace> stacks = {
        {"spa", spa_character, spa_parts, 1},
        {"makeup",
         makeup_character,
         {{"Lips 1_Use.png", {375.014343f, 524.978699f}},
          {"Blusher 1_Use.png", {377.006134f, 553.931152f}},
          {"Eye Shadow 5_Use.png", {375.014343f, 688.709717f}},
          {"Eye Lash 1_Use.png", {372.020905f, 675.727844f}},
          {"Neckless 1_Use.png", {369.024658f, 193.524109f}}},
         1},
        {"dress-up",
         dress_character,
         {{"Lips 1_Use.png", {395.979919f, 878.398193f}, 0.25f, 0.25f},
          {"Eye Lash 1_Use.png", {395.979919f, 916.335876f}, 0.25f, 0.25f},
          {"Blusher-1_Use.png", {397.976654f, 889.380188f}},
          {"Eye-Shadow-1_Use.png", {395.979919f, 919.330933f}}},
         0.25f},
        {"photo",
         dress_character,
         {{"Eye Lash 1_Use.png", {397.976654f, 916.335876f}, 0.25f, 0.25f}},
         0.25f},
    };
    for (const OnFace& stack : stacks) {
        std::vector<PlacedPicture> character;
        for (const Placed& c : stack.character) {
            character.emplace_back(c);
        }
        // One opaque layer is enough. The eye whites have to be among the layers because the body
        // is open at the eyes, and a part lying over an opening would otherwise count as beside
        // the face.
        const auto covers = [&](Vec2 at) {
            for (const PlacedPicture& c : character) {
                if (c.alpha_at(at) > 128) {
                    return true;
                }
            }
            return false;
        };
        for (const Placed& p : stack.parts) {
            const PlacedPicture part(p);
            const Rect area = part.box();
            float shown = 0, on_body = 0;
            for (float y = area.min_y(); y <= area.max_y(); y += stack.step) {
                for (float x = area.min_x(); x <= area.max_x(); x += stack.step) {
                    if (part.alpha_at({x, y}) > 128) {
                        shown += 1;
                        on_body += covers({x, y});
                    }
                }
            }
            // A part with no opaque point would pass the next check as 0 >= 0, so it has to fail
            // here.
            ASSERT_GT(shown, 0) << p.file;
            // Up to a tenth of a part may overhang: with 1000 opaque points, at least 900 must lie
            // on the character.
            EXPECT_GE(on_body, 0.9f * shown) << stack.scene << ": " << p.file;
        }
    }
}

}  // namespace
