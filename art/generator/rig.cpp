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
    r.lobes[0] = {face.x - face_rx + 4, eye_white.y - 64};
    r.lobes[1] = {face.x + face_rx - 4, eye_white.y - 64};
    r.neck_base = {face.x, face.y - face_ry - 66};
    r.neck_half = 62;
    r.brow_lift = 64;
    return r;
}

Rig make_dress_rig() {
    const Rig& m = makeup_rig();
    const double dx = kDressLashes.x - kMakeupLashes.x * kDressScale;
    const double dy = kDressLashes.y - kMakeupLashes.y * kDressScale;
    Rig r = scaled_rig(m, kDressScale, dx, dy);
    r.mouth = moved(m.mouth, kDressScale, kDressLips.x - kMakeupLips.x * kDressScale,
                    kDressLips.y - kMakeupLips.y * kDressScale);
    Figure& f = r.figure;
    f.center_x = 398;
    f.neck_bottom = 836;
    f.shoulder_y = 828;
    f.shoulder_half = 62;
    f.waist_y = 690;
    f.waist_half = 33;
    f.hip_y = 610;
    f.hip_half = 52;
    f.ankle_y = 150;
    f.feet[0] = {372, 130};
    f.feet[1] = {424, 130};
    f.hands[0] = {318, 598};
    f.hands[1] = {478, 598};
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
    }
    r.eye_rx *= k;
    r.eye_ry *= k;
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

const Rig& makeup_rig() {
    static const Rig rig = face_rig(kMakeupEyeWhite, kMakeupLips, {375, 668}, 198, 228);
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
