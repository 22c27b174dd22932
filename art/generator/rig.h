#pragma once

#include <string_view>

namespace art {

/// A point in a scene's design space (y up).
struct Point {
    double x = 0, y = 0;
};

/// The dress-up figure below the head, in the dress-up scene's design space.
struct Figure {
    double center_x = 0;
    double neck_bottom = 0;
    double shoulder_y = 0, shoulder_half = 0;
    double waist_y = 0, waist_half = 0;
    double hip_y = 0, hip_half = 0;
    double crotch_y = 0, knee_y = 0, ankle_y = 0;
    Point feet[2];  ///< where the feet stand, left and right on the picture
    Point elbows[2];
    Point hands[2];     ///< the wrists
    double sole_y = 0;  ///< where the feet stand
};

/// Where the character's face sits in one scene. Every layer picture of that scene is painted
/// from these points, so the layers line up whatever their own sizes and centres.
struct Rig {
    double unit = 1;  ///< 1 for the close-ups; 0.25 for the dress-up figure
    Point eyes[2];    ///< centres of the eye openings, left and right on the picture
    double eye_rx = 0, eye_ry = 0;
    Point mouth;
    double mouth_half = 0;
    Point face;  ///< centre of the face oval
    double face_rx = 0, face_ry = 0;
    double face_widest = 0.05;  ///< height of the face's widest row above its centre, in face_ry
    double chin_width = 0.5;    ///< how far the chin's curve stays wide, in face_rx
    Point cheeks[2];
    Point ears[2];  ///< centres of the ears
    double ear_rx = 0, ear_ry = 0;
    Point lobes[2];  ///< ear lobes, where earrings hang
    Point neck_base;
    double neck_half = 0;
    double chain_half = 0;    ///< half the width of a necklace round the neck
    double jewel_unit = 1;    ///< the design unit earrings and necklaces are drawn in
    double earring_grow = 1;  ///< earrings drawn this much larger than the jewel unit
    double brow_lift = 0;     ///< height of the brows above the eye centres
    Figure figure;            ///< only the dress-up rig has a body below the neck
};

/// The rig of the spa close-up.
const Rig& spa_rig();
/// The rig of the makeup close-up.
const Rig& makeup_rig();
/// The rig of the dress-up and photo figure: the makeup face at a quarter of its size.
const Rig& dress_rig();
/// A rig by name ("spa", "makeup", "dress"); the makeup rig for any other name.
const Rig& find_rig(std::string_view name);

/// The rig moved and scaled: every point p becomes p * k + (dx, dy).
Rig scaled_rig(const Rig& rig, double k, double dx, double dy);

}  // namespace art
