#include "art/generator/rig.h"

namespace art {
namespace {

// The eye-white picture is shared by the spa and makeup scenes: its eyes lie 102.5 units
// either side of its centre, so both rigs put their eyes there.
constexpr double kEyeSpread = 102.5;
constexpr Point kSpaEyeWhite{383.001221, 642.785156};
constexpr Point kMakeupEyeWhite{375.014343, 676.729431};
// The makeup lashes and lips are drawn in the dress-up scene at a quarter of their size.
constexpr Point kMakeupLashes{372.020905, 675.727844};
constexpr Point kDressLashes{395.979919, 916.335876};
constexpr Point kMakeupLips{375.014343, 524.978699};
constexpr Point kDressLips{395.979919, 878.398193};
constexpr double kDressScale = 0.25;

Point moved(Point p, double k, double dx, double dy) {
    return {p.x * k + dx, p.y * k + dy};
}

Rig face_rig(Point eye_white, Point mouth, Point face, double face_rx, double face_ry) {
    Rig r;
    r.eyes[0] = {eye_white.x - kEyeSpread, eye_white.y};
    r.eyes[1] = {eye_white.x + kEyeSpread, eye_white.y};
    r.eye_rx = 46;
    r.eye_ry = 27;
    r.mouth = mouth;
    r.mouth_half = 56;
    r.face = face;
    r.face_rx = face_rx;
    r.face_ry = face_ry;
    const double cheek_y = (eye_white.y + mouth.y) / 2 - 12;
    r.cheeks[0] = {face.x - 132, cheek_y};
    r.cheeks[1] = {face.x + 132, cheek_y};
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        r.ears[side] = {face.x + sign * face_rx * 0.97, eye_white.y - 22};
        r.lobes[side] = {face.x + sign * face_rx * 0.99, eye_white.y - 62};
    }
    r.ear_rx = 26;
    r.ear_ry = 44;
    r.neck_base = {face.x, face.y - face_ry - 66};
    r.neck_half = 62;
    r.chain_half = r.neck_half * 1.3;
    r.brow_lift = 64;
    return r;
}

Rig make_dress_rig() {
    const Rig& m = makeup_rig();
    const double dx = kDressLashes.x - kMakeupLashes.x * kDressScale;
    const double dy = kDressLashes.y - kMakeupLashes.y * kDressScale;
    Rig r = scaled_rig(m, kDressScale, dx, dy);
    r.earring_grow = 1;
    r.mouth = moved(m.mouth, kDressScale, kDressLips.x - kMakeupLips.x * kDressScale,
                    kDressLips.y - kMakeupLips.y * kDressScale);
    // A children's-game figure: the features stay the makeup face's at a quarter, round a
    // head that is a quarter of the figure with its hair: a round face with full cheeks and a
    // broad chin, as wide as the earrings' picture lets the ears stand.
    r.face = {m.face.x * kDressScale + dx, 913};
    r.face_rx = 67;
    r.face_ry = 87;
    r.face_widest = -0.22;
    r.chin_width = 0.76;
    r.cheeks[0] = {r.face.x - 37, 874};
    r.cheeks[1] = {r.face.x + 37, 874};
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1 : 1;
        r.ears[side] = {r.face.x + sign * (r.face_rx + 1), r.eyes[0].y - 6};
        r.lobes[side] = {r.face.x + sign * (r.face_rx - 1), r.eyes[0].y - 17};
    }
    r.ear_rx = 9;
    r.ear_ry = 15;
    // Big round eyes: the opening grows downwards, so its top stays under the makeup lashes
    // and the brows stay where they were.
    constexpr double kEyeDrop = 1.75;
    for (Point& e : r.eyes) {
        e.y -= kEyeDrop;
    }
    r.eye_ry += kEyeDrop;
    r.brow_lift += kEyeDrop;
    r.neck_base = {r.face.x, 792};
    r.neck_half = 14;
    r.chain_half = 24;
    // Jewels at a quarter would be a few points across: the small figure wears them at half.
    r.jewel_unit = 0.5;
    Figure& f = r.figure;
    f.center_x = r.face.x;
    f.neck_bottom = 790;
    f.shoulder_y = 784;
    f.shoulder_half = 42;
    f.waist_y = 688;
    f.waist_half = 31;
    f.hip_y = 622;
    f.hip_half = 41;
    f.crotch_y = 578;
    f.knee_y = 372;
    f.ankle_y = 174;
    f.sole_y = 152;
    f.feet[0] = {f.center_x - 20, f.sole_y};
    f.feet[1] = {f.center_x + 20, f.sole_y};
    f.elbows[0] = {f.center_x - 56, 690};
    f.elbows[1] = {f.center_x + 56, 690};
    f.hands[0] = {f.center_x - 63, 618};
    f.hands[1] = {f.center_x + 63, 618};
    return r;
}

}  // namespace

Rig scaled_rig(const Rig& rig, double k, double dx, double dy) {
    Rig r = rig;
    r.unit = rig.unit * k;
    for (int i = 0; i < 2; ++i) {
        r.eyes[i] = moved(rig.eyes[i], k, dx, dy);
        r.cheeks[i] = moved(rig.cheeks[i], k, dx, dy);
        r.lobes[i] = moved(rig.lobes[i], k, dx, dy);
        r.ears[i] = moved(rig.ears[i], k, dx, dy);
    }
    r.eye_rx *= k;
    r.eye_ry *= k;
    r.ear_rx *= k;
    r.ear_ry *= k;
    r.mouth = moved(rig.mouth, k, dx, dy);
    r.mouth_half *= k;
    r.face = moved(rig.face, k, dx, dy);
    r.face_rx *= k;
    r.face_ry *= k;
    r.neck_base = moved(rig.neck_base, k, dx, dy);
    r.neck_half *= k;
    r.brow_lift *= k;
    return r;
}

const Rig& spa_rig() {
    static const Rig rig = face_rig(kSpaEyeWhite, {385.996307, 479.054138}, {383, 603}, 206, 227);
    return rig;
}

Rig make_makeup_rig() {
    Rig r = face_rig(kMakeupEyeWhite, kMakeupLips, {375, 668}, 198, 228);
    // Earrings are the item a child picks here: large enough to see beside the hair.
    r.earring_grow = 1.4;
    return r;
}

const Rig& makeup_rig() {
    static const Rig rig = make_makeup_rig();
    return rig;
}

const Rig& dress_rig() {
    static const Rig rig = make_dress_rig();
    return rig;
}

const Rig& find_rig(std::string_view name) {
    if (name == "spa") {
        return spa_rig();
    }
    if (name == "dress") {
        return dress_rig();
    }
    return makeup_rig();
}

}  // namespace art
