#pragma once

#include "stage/base/geometry.h"

// The spa's nodes, strip icons and steps, as the screen and its move rules read them.
namespace spa {

/// The nodes of the scene in creation order (also their drawing order within a z-order).
enum Slot : int {
    kBackground,
    kEyeWhite,
    kEyeBall,
    kCharacter,
    kTowel,
    kLips,
    kBottomPanelBase,
    kBottomPanel,
    kDirtMask,
    kHair1,
    kMark1 = kHair1 + 6,
    kPimple1 = kMark1 + 6,
    kDarkCircleLeft = kPimple1 + 6,
    kDarkCircleRight,
    kFaceMask,
    kApplierTip,
    kApplierTool,
    kDrop1,
    kShowerTip = kDrop1 + 5,
    kShowerTool,
    kShowerSpray,
    kDarkRemoverTip,
    kDarkRemoverTool,
    kPimpleRemoverTip,
    kPimpleRemoverTool,
    kTweezerTip,
    kTweezerTool,
    kDotRemoverTip,
    kDotRemoverTool,
    kCreamMask,
    kCreamTip,
    kCreamTool,
    kShower2Tip,
    kShower2Tool,
    kShower2Spray,
    kSteamerTool,
    kSteam,
    kCucumberLeftOnEye,
    kCucumberRightOnEye,
    kCucumberLeftTool,
    kCucumberRightTool,
    kNodeCount,
    kNoSlot = -1,
};

constexpr int kHairs = 6;
constexpr int kSpots = 6;
constexpr int kDrops = 5;

/// The strip icons in creation order.
enum Icon : int {
    kApplierIcon,
    kShowerIcon,
    kDarkRemoverIcon,
    kTweezerIcon,
    kPimpleRemoverIcon,
    kDotPlateIcon,
    kDotRemoverIcon,
    kCreamIcon,
    kShower2Icon,
    kCucumberPlateIcon,
    kCucumber1Icon,
    kCucumber2Icon,
    kSteamerIcon,
    kIconCount,
};

/// What a move of the held tool does, by kind of step.
enum class Kind { fill, rinse, fade_circles, pluck, shrink, splash, drop_slice, steam };

/// The looping sound of a drag: started once, on the first move or on the first move that
/// touches the target.
struct Loop {
    const char* file = nullptr;
    bool on_target = false;
    bool stops_effects = false;
};

/// Where a step puts its tool and the tool's companions (tip marker, spray) away.
struct Park {
    stage::Vec2 tool;
    stage::Vec2 companions;
    bool scene_units = false;  ///< else design positions
    bool moves_tip = true;     ///< false: the tip marker stays where it is

    static constexpr Park at(stage::Vec2 p) { return {p, p, false, true}; }
    static constexpr Park apart(stage::Vec2 tool, stage::Vec2 companions) {
        return {tool, companions, false, true};
    }
    static constexpr Park tool_only(stage::Vec2 p) { return {p, p, false, false}; }
    static constexpr Park aside() { return {{2000, 2000}, {2000, 2000}, true, true}; }
};

/// What the end of a touch does with the tool of the step.
struct Release {
    enum Letting {
        put_away,         ///< parked, no longer held
        put_away_on_tip,  ///< set aside only when the tool lies on its tip marker
        keep_held,        ///< parked but still held: the next drag brings it back
    };
    Letting letting;
    bool stops_effects;
    float tip_drop = 0;  ///< the tip marker this far (scene units) below the parked tool
};

/// What finishing a step does, in this order of effect.
struct Finish {
    enum Flag : unsigned {
        stops_tool_actions = 1 << 0,
        stops_effects = 1 << 1,
        burst = 1 << 2,
        drops_later = 1 << 3,
        page_move = 1 << 4,
        shows_target = 1 << 5,
        locks = 1 << 6,
        advances = 1 << 7,  ///< the next step now (else a timer advances it)
        icon_home = 1 << 8,
    };
    unsigned flags;
    const char* sound = nullptr;
    constexpr bool has(Flag f) const { return (flags & f) != 0; }
};

/// One step of the treatment. Built by name: StepRow(kind, tool, icon).tipped(...)...
struct StepRow {
    Kind kind;
    Slot tool;
    Icon pickup;  ///< the icon whose box picks the tool up
    Icon icon;    ///< the icon that leaves the strip while the tool is out
    Slot target = kNoSlot;
    Slot tip = kNoSlot;
    stage::Vec2 tip_offset;
    Slot spray = kNoSlot;
    stage::Vec2 spray_offset;
    bool placed_at_pickup = false;  ///< tip and spray placed at pick-up, not only by moves
    stage::Vec2 pickup_tip_offset;
    bool rearms_sound = true;
    bool stops_icon_actions = false;
    const char* touch_log = nullptr;
    Loop loop;
    Park park;
    Release release{Release::put_away, true};
    Finish finish{0};

    constexpr StepRow(Kind k, Slot t, Icon i) : kind(k), tool(t), pickup(i), icon(i) {}

  private:
    // Above its callers: clang evaluates a constexpr call only to a function already defined.
    template <class M, class V>
    constexpr StepRow with(M StepRow::*member, V value) const {
        StepRow row = *this;
        row.*member = value;
        return row;
    }

  public:
    constexpr StepRow picked_from(Icon i) const { return with(&StepRow::pickup, i); }
    constexpr StepRow aimed_at(Slot s) const { return with(&StepRow::target, s); }
    constexpr StepRow tipped(Slot s, stage::Vec2 offset) const {
        return with(&StepRow::tip, s).with(&StepRow::tip_offset, offset);
    }
    constexpr StepRow sprayed(Slot s, stage::Vec2 offset) const {
        return with(&StepRow::spray, s).with(&StepRow::spray_offset, offset);
    }
    constexpr StepRow placed_at_pick_up(stage::Vec2 tip) const {
        return with(&StepRow::placed_at_pickup, true).with(&StepRow::pickup_tip_offset, tip);
    }
    constexpr StepRow keeping_sound_flag() const { return with(&StepRow::rearms_sound, false); }
    constexpr StepRow stopping_icon() const { return with(&StepRow::stops_icon_actions, true); }
    constexpr StepRow logging(const char* text) const { return with(&StepRow::touch_log, text); }
    constexpr StepRow looping(Loop l) const { return with(&StepRow::loop, l); }
    constexpr StepRow parked(Park p) const { return with(&StepRow::park, p); }
    constexpr StepRow released(Release r) const { return with(&StepRow::release, r); }
    constexpr StepRow finishing(Finish f) const { return with(&StepRow::finish, f); }
};

/// The number of the step after the last one: the treatment is finished.
constexpr int kFinished = 12;
/// tool_using when no tool is held.
constexpr int kNoTool = 500;

constexpr Loop kCreamLoop{"Cream_playing.mp3", true, true};
constexpr Loop kShowerLoop{"shower.mp3", false, true};
constexpr Loop kSteamLoop{"steam_playing.mp3", false, false};

constexpr stage::Vec2 kLeftParking{154.376724f, -2000};
constexpr stage::Vec2 kShowerParking{414.948761f, -2000};
constexpr stage::Vec2 kTweezerParking{660.53717f, -2000};
constexpr stage::Vec2 kRemoverParking{665.53717f, -2000};
constexpr stage::Vec2 kSteamerParking{190.948761f, -2000};
constexpr stage::Vec2 kSteamParking{170.948761f, -2000};

constexpr const char* kOhWow = "ohwow.mp3";
constexpr const char* kHairBurstFile = "eyebrow.plist";
constexpr const char* kStepBurstFile = "attrection_star.plist";
constexpr const char* kCool = "cool.mp3";

using F = Finish;
constexpr unsigned kDone = F::locks | F::advances | F::icon_home;
constexpr Release kKeepHeld{Release::keep_held, false};

// Steps 1 to 11, in order.
inline constexpr StepRow kSteps[] = {
    StepRow(Kind::fill, kApplierTool, kApplierIcon)
        .aimed_at(kFaceMask)
        .tipped(kApplierTip, {0, 0})
        .placed_at_pick_up({0, 0})
        .keeping_sound_flag()
        .logging("intersects....")
        .looping(kCreamLoop)
        .parked(Park::at(kLeftParking))
        .finishing({kDone | F::stops_effects | F::burst, kOhWow}),
    StepRow(Kind::rinse, kShowerTool, kShowerIcon)
        .aimed_at(kFaceMask)
        .tipped(kShowerTip, {-60, 60})
        .sprayed(kShowerSpray, {-50, 50})
        .placed_at_pick_up({-60, 60})
        .looping(kShowerLoop)
        .parked(Park::at(kShowerParking))
        .finishing({kDone | F::stops_effects | F::drops_later | F::page_move | F::burst, kCool}),
    StepRow(Kind::fade_circles, kDarkRemoverTool, kDarkRemoverIcon)
        .aimed_at(kDarkCircleLeft)
        .tipped(kDarkRemoverTip, {-45, 40})
        .placed_at_pick_up({-80, 70})
        .parked(Park::tool_only(kLeftParking))
        .released({Release::put_away_on_tip, false})
        .finishing({kDone | F::burst, kOhWow}),
    StepRow(Kind::pluck, kTweezerTool, kTweezerIcon)
        .aimed_at(kHair1)
        .tipped(kTweezerTip, {-50, 50})
        .parked(Park::at(kTweezerParking))
        .finishing({kDone | F::stops_tool_actions | F::page_move | F::stops_effects, kOhWow}),
    StepRow(Kind::shrink, kPimpleRemoverTool, kPimpleRemoverIcon)
        .aimed_at(kPimple1)
        .tipped(kPimpleRemoverTip, {-120, 30})
        .parked(Park::at(kRemoverParking))
        .finishing({kDone | F::stops_effects | F::burst, kOhWow}),
    StepRow(Kind::shrink, kDotRemoverTool, kDotRemoverIcon)
        .picked_from(kDotPlateIcon)
        .aimed_at(kMark1)
        .tipped(kDotRemoverTip, {-50, 20})
        .parked(Park::at(kRemoverParking))
        .finishing({kDone | F::page_move | F::stops_effects | F::burst, kOhWow}),
    StepRow(Kind::fill, kCreamTool, kCreamIcon)
        .aimed_at(kCreamMask)
        .tipped(kCreamTip, {0, 0})
        .logging("cream intersects....")
        .looping(kCreamLoop)
        .parked(Park::at(kLeftParking))
        .released({Release::put_away, true, 200})
        .finishing({kDone | F::stops_effects | F::burst, kOhWow}),
    StepRow(Kind::splash, kShower2Tool, kShower2Icon)
        .aimed_at(kCreamMask)
        .tipped(kShower2Tip, {-60, 60})
        .sprayed(kShower2Spray, {-50, 50})
        .placed_at_pick_up({-60, 60})
        .looping(kShowerLoop)
        .parked(Park::at(kShowerParking))
        .finishing({kDone | F::stops_effects | F::burst | F::drops_later, kCool}),
    StepRow(Kind::drop_slice, kCucumberLeftTool, kCucumber1Icon)
        .aimed_at(kCucumberLeftOnEye)
        .stopping_icon()
        .parked(Park::aside())
        .released(kKeepHeld)
        .finishing({F::shows_target | F::locks}),
    StepRow(Kind::drop_slice, kCucumberRightTool, kCucumber2Icon)
        .aimed_at(kCucumberRightOnEye)
        .stopping_icon()
        .parked(Park::aside())
        .released(kKeepHeld)
        .finishing({F::shows_target | F::locks}),
    StepRow(Kind::steam, kSteamerTool, kSteamerIcon)
        .sprayed(kSteam, {-20, 30})
        .looping(kSteamLoop)
        .parked(Park::apart(kSteamerParking, kSteamParking))
        .released({Release::keep_held, true})
        .finishing({F::advances | F::icon_home | F::stops_effects, kOhWow}),
};
static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == kFinished - 1);

}  // namespace spa
