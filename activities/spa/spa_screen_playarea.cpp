/*
 * Runs a fixed sequence of steps in which a tool is dragged from a scrolling strip onto a face.
 * tool_needto_use is the open step and picks its row in kSteps; tool_using is the step whose tool
 * is in hand, and moves count only while the two agree. A touch on the row's icon picks the tool
 * up, moves carry it and ask move_tool for progress, and a lift releases it. finish_step does what
 * the row's flags ask and may advance the step; timed callbacks do the rest. build must fill
 * nodes_ and icons_ before a touch arrives.
 */
#include "activities/spa/spa_screen_playarea.h"

#include <iterator>

#include "activities/spa/spa_tool_moves.h"
#include "scaffold/layout.h"
#include "scaffold/screen_traits.h"
#include "screens/setting_playarea.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/sprite.h"

using namespace spa;

namespace {

// A node row: a picture, or a particle effect placed and ordered the same way.
struct NodeRow {
    // For an effect only the file, position and z are read; scale, anchor, fading and hiding apply
    // to pictures alone.
    PictureRow picture;
    bool particles = false;
};
constexpr NodeRow effect(PictureRow row) {
    return {row, true};
}

constexpr stage::Vec2 kBottomCentre{0.5f, 0.0f};
// Pimples and marks are made here, then moved to their spots.
constexpr stage::Vec2 kMadeAt{2000, 2000};
constexpr const char* kTip = "1471709227_Star Red.png";
// Far below the scene's bottom edge, so a node waiting here is out of sight without being hidden.
constexpr stage::Vec2 kParkedAt{665.53717f, -2000};

// Indexed by Slot.
constexpr NodeRow kNodes[] = {
    {PictureRow("spa_I Pad Size.png", {384, 512})},
    {PictureRow("Eye-White-Part.png", {383.001221f, 642.785156f})},
    {PictureRow("Eye-Ball.png", {382.002869f, 634.79834f})},
    {PictureRow("spa_character.png", {385, 483})},
    {PictureRow("Towel.png", {378.009888f, 773.569519f})},
    {PictureRow("Lips 1_Use.png", {385.996307f, 479.054138f})},
    {PictureRow("Bottom-Penall.png", {384, -10}).anchored(kBottomCentre)},
    {PictureRow("Bottom-Penall.png", {384, 160.637901f})},
    {PictureRow("Face-Dirty-Mask.png", {370.02301f, 586.87677f})},
    {PictureRow("Hair-1_Right-Wyw-Brow.png", {452.886627f, 710.673035f})},
    {PictureRow("Hair-2_Left-Eye-Brow.png", {493.819305f, 718.659912f})},
    {PictureRow("hair-3_Left-Eye-Brow.png", {494.817627f, 727.645142f}).turned(180)},
    {PictureRow("Hair-1_Right-Wyw-Brow.png", {256.210358f, 730.640198f})},
    {PictureRow("Hair-2_Right-Eye-Brow.png", {269.188934f, 719.658264f})},
    {PictureRow("Hair-3_Right-Eye-Brow.png", {302.134735f, 724.650024f})},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple-Red-Part.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Pimple.png", kMadeAt)},
    {PictureRow("Left Eye Dark part.png", {281.168488f, 620.821289f})},
    {PictureRow("Right Eye Dark Part.png", {485.832306f, 621.819641f})},
    {PictureRow("Face Mask.png", {393.983582f, 585.878479f}).faded(0)},
    {PictureRow(kTip, {-430, 150}).scaled(0.7f).hidden()},
    {PictureRow("Applier.png", {158, -1000}).at_z(500)},
    {PictureRow("Water_Drop.png", {370.99469f, 680.696655f}).scaled(0)},
    {PictureRow("Water_Drop.png", {500, 480}).scaled(0)},
    {PictureRow("Water_Drop.png", {420.912689f, 505.011505f}).scaled(0)},
    {PictureRow("Water_Drop.png", {350.025818f, 550.896729f}).scaled(0)},
    {PictureRow("Water_Drop.png", {265.165192f, 500.914734f}).scaled(0)},
    {PictureRow(kTip, {414.948761f, -2000}).scaled(0.8f).hidden()},
    {PictureRow("Shower.png", {414.948761f, -2000}).at_z(500)},
    effect(PictureRow("shower_particle.plist", {405, -2000}).at_z(500)),
    {PictureRow(kTip, {255.211121f, 5400.952454f}).at_z(101).hidden()},
    {PictureRow("Eye Dark Part Remover.png", {665.53717f, -2000}).at_z(101)},
    {PictureRow(kTip, kParkedAt).scaled(0.8f).hidden()},
    {PictureRow("Pimple Remover_Use.png", kParkedAt).at_z(500)},
    {PictureRow(kTip, kParkedAt).scaled(0.7f).hidden()},
    {PictureRow("Twizzer_use 2.png", kParkedAt).at_z(500)},
    {PictureRow(kTip, kParkedAt).scaled(0.8f).hidden()},
    {PictureRow("Pimple Dot remover.png", kParkedAt).at_z(500)},
    {PictureRow("Cream 2 Face mask.png", {393.983582f, 602.850464f}).faded(0)},
    {PictureRow(kTip, {364.03241f, -2000}).scaled(0.8f).hidden()},
    {PictureRow("Cream 2 Applier.png", {364.03241f, -2000}).at_z(500)},
    {PictureRow(kTip, {4140.948761f, -2000}).scaled(0.6f).hidden()},
    {PictureRow("Shower.png", {414.948761f, -5000}).at_z(500)},
    effect(PictureRow("shower_particle.plist", {414.948761f, -2000}).at_z(500)),
    {PictureRow("Stemer.png", kParkedAt).at_z(500)},
    // Placed from the steamer once that is made.
    effect(PictureRow("steam.plist", {0, 0}).at_z(501)),
    {PictureRow("LEft Cuce Use.png", {279.171753f, 640.788452f}).at_z(101).hidden()},
    {PictureRow("Right Cuce Use.png", {483.835602f, 639.7901f}).at_z(101).hidden()},
    {PictureRow("LEft Cuce Use.png", kParkedAt).at_z(101)},
    {PictureRow("Right Cuce Use.png", kParkedAt).at_z(101)},
};
// Catches a missing or extra row but not two swapped ones: the order has to be kept in step with
// Slot by hand.
static_assert(std::size(kNodes) == kNodeCount);

// Pimple i and mark i share spot i.
constexpr stage::Vec2 kSpotPositions[kSpots] = {
    {395.979919f, 723.652344f}, {323.099609f, 722.668762f}, {361.037323f, 601.852417f},
    {468.860199f, 495.027924f}, {398.974976f, 403.178741f}, {290.232437f, 491.034454f},
};
// In plain scene units: add_nodes subtracts it without passing it through design().
constexpr float kSteamBelowSteamer = 200;
constexpr float kSteamSeconds = 6.0f;

constexpr int kSettingsPanelZ = 5;

// The strip: a clear container whose children sit in its own design coordinates.
constexpr stage::Color4B kStripColour{0, 0, 0, 0};
constexpr float kStripWidthFactor = 6;
// Divides the window height, so a window 1024 high gives a layer about 3.4 high. Touches are
// tested against the icons' boxes, not the layer's.
constexpr float kStripHeightShare = 300;
constexpr stage::Vec2 kStripPosition{0, 10};
constexpr int kStripZ = 100;
// One design width. The third icon's home is x 768 + 154 = 922, so after one page it shows at 922
// - 768 = 154; the steamer's, at 3442, shows at 370 after four pages.
constexpr float kPage = 768;
constexpr float kPageSeconds = 1.0f;

// Home positions in the strip; indexed by Icon.
constexpr PictureRow kIcons[] = {
    PictureRow("Applier.png", {158.376724f, 170}),
    PictureRow("Shower.png", {550.53717f, 220.496857f}),
    PictureRow("Eye Dark Part Remover.png", {kDesignSize.width + 154, 182.549347f}),
    PictureRow("Twizzer_use 2.png", {kDesignSize.width + 600, 182.549347f}),
    PictureRow("Pimple Remover Penal.png", {1736, 182.549347f}),
    PictureRow("Plate.png", {2136, 182.549347f}),
    PictureRow("Pimple Dot remover.png", {2139.638855f, 212.47554f}),
    PictureRow("Cream 2.png", {2458, 177.549347f}),
    PictureRow("Shower.png", {2699, 230.549347f}),
    PictureRow("Plate.png", {2904, 190.416504f}),
    PictureRow("Cuce 1 Plate.png", {2854, 190.416504f}),
    PictureRow("Cuce 2 Plate.png", {2904, 190.416504f}),
    PictureRow("Stemer.png", {3442, 220}),
};
// As with kNodes, this checks the count only; the order must follow Icon.
static_assert(std::size(kIcons) == kIconCount);
// A taken icon waits here, in strip units.
constexpr stage::Vec2 kIconAside{2000, 2000};
// Below the strip, in its design coordinates.
constexpr stage::Vec2 kCucumber2Gone{2904, -2000.416504f};

constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseLow = 0.9f;
constexpr float kPulseHigh = 1.0f;

// The slice timers: after the left slice the right one's turn, after the right one the steamer.
struct SliceTimer {
    // Compared with the target of the step being finished, so a timer starts only for the row that
    // works on this slot.
    Slot target;
    void (spa_screen_playarea::*callback)(float);
    float delay;
};
// Finishing on the left eye opens step 10 after 1 s; finishing on the right eye opens step 11
// after 2 s.
constexpr SliceTimer kSliceTimers[] = {
    {kCucumberLeftOnEye, &spa_screen_playarea::cucumber_method, 1.0f},
    {kCucumberRightOnEye, &spa_screen_playarea::cucumber_method2, 2.0f},
};
// Step numbers count from 1 while kSteps counts from 0, so step 10 is kSteps[9].
constexpr int kRightSliceStep = 10;
constexpr int kSteamerStep = 11;
constexpr float kSliceLock = 0.8f;
// The drops start to shrink 2 s after the finish and are gone at 3 s.
constexpr float kDropsAfter = 2.0f;
constexpr float kDropsShrink = 1.0f;

constexpr const char* kBurstSound = "Particle_sound.mp3";
constexpr const char* kClickSound = "click.mp3";

stage::Audio& audio() {
    return stage::Stage::instance().audio();
}

}  // namespace

spa_screen_playarea::spa_screen_playarea() : Screen(traits::kSpa) {}

bool spa_screen_playarea::build() {
    touch_lock_time = 1.0f;
    // The touch handlers ignore any number below 1 or from kFinished on, so the first step has to
    // be opened here.
    tool_needto_use = 1;
    add_nodes();
    TOOL_PANEL(1.0f);
    add_child(Setting_Playarea::create(), kSettingsPanelZ);
    return true;
}

// Fills nodes_ in slot order, so that node() finds every slot afterwards. The fixed places of
// marks, pimples and steam are set last, as they need the nodes to exist.
void spa_screen_playarea::add_nodes() {
    for (int slot = 0; slot < kNodeCount; ++slot) {
        const NodeRow& row = kNodes[slot];
        if (!row.particles) {
            nodes_[slot] = add_picture(*this, row.picture);
            continue;
        }
        // A missing effect file leaves an empty node in its place; the slot's node stays.
        auto emitter = stage::ParticleEmitter::create(row.picture.file);
        // carry and park go on placing this node through nodes_, so it must outlast the end of its
        // effect.
        if (emitter)
            emitter->stay_when_finished();
        std::unique_ptr<stage::Node> made = std::move(emitter);
        if (!made)
            made = stage::Node::create();
        made->set_position(design(row.picture.position));
        nodes_[slot] = add_child(std::move(made), row.picture.z);
    }
    // The marks' slots must follow one another in Slot, and so must the pimples', because spot i
    // is reached by adding i to the first.
    for (int i = 0; i < kSpots; ++i) {
        node(static_cast<Slot>(kMark1 + i))->set_position(design(kSpotPositions[i]));
        node(static_cast<Slot>(kPimple1 + i))->set_position(design(kSpotPositions[i]));
    }
    // Must come after the loop that places the steamer. With the tool at y -2000 the steam starts
    // at -2200.
    node(kSteam)->set_position(node(kSteamerTool)->position() - stage::Vec2{0, kSteamBelowSteamer});
}

// The float is not read, so the value build passes has no effect. The strip must be in place
// before add_icon runs, since the icons become its children.
void spa_screen_playarea::TOOL_PANEL(float) {
    const stage::Size window = window_size();
    tool_strip = add_child(stage::ColorLayer::create(kStripColour, factor_x() * kStripWidthFactor,
                                                     window.height / kStripHeightShare),
                           kStripZ);
    tool_strip->set_position(kStripPosition);
    for (int icon = 0; icon < kIconCount; ++icon)
        add_icon(static_cast<Icon>(icon));
}

void spa_screen_playarea::add_icon(Icon icon) {
    const PictureRow& row = kIcons[icon];
    auto picture = stage::Sprite::create(row.file);
    picture->set_position(design(row.position));
    // The strip itself is not scaled, so each icon carries the design factors on its own.
    picture->set_scale(factor_x(), factor_y());
    icons_[icon] = tool_strip->add_child(std::move(picture));
}

// The home is relative to the strip, so it holds whichever page the strip has moved to.
stage::Vec2 spa_screen_playarea::icon_home(Icon icon) const {
    return design(kIcons[icon].position);
}

void spa_screen_playarea::send_icon_home(Icon icon) {
    icons_[icon]->set_position(icon_home(icon));
}

// --- input ----------------------------------------------------------------------------------

void spa_screen_playarea::touch_began_at(stage::Vec2 point) {
    // Only the open step's pickup icon reacts; a touch elsewhere leaves tool_using as it was, so a
    // tool still held from before can be carried on.
    const int s = tool_needto_use;
    if (s < 1 || s >= kFinished)
        return;
    const StepRow& row = kSteps[s - 1];
    // The icons' boxes are in strip coordinates. With the strip one page along, at x -768, a touch
    // at scene x 154 becomes 922, where the third icon lies.
    const stage::Vec2 in_strip = tool_strip->convert_from_parent_space(point);
    if (!icons_[row.pickup]->bounding_box().contains_point(in_strip))
        return;
    tool_using = s;
    // Value 1 lets start_loop play once. A row that does not rearm keeps the flag, so a loop
    // already started is not started again.
    if (row.rearms_sound)
        tool_sound_flag = 1;
    pick_up(row);
}

// Swaps the strip's icon for the scene's tool node. The icon touched (pickup) and the icon moved
// away (icon) are separate fields of the row and may differ.
void spa_screen_playarea::pick_up(const StepRow& row) {
    audio().play_effect(kClickSound);
    stage::Sprite* icon = icons_[row.pickup];
    // The icon's place in the strip, taken as a place in the scene.
    const stage::Vec2 at = icon->position();
    node(row.tool)->set_position(at);
    // Without this flag the tip and spray stay where they are until the first move carries them
    // along.
    if (row.placed_at_pickup) {
        if (row.tip != kNoSlot)
            node(row.tip)->set_position(at + row.pickup_tip_offset);
        if (row.spray != kNoSlot)
            node(row.spray)->set_position(at + row.spray_offset);
    }
    // Ends an action still running on the icon, such as the endless-looking pulse cucumber_method
    // gives the second slice.
    if (row.stops_icon_actions)
        icon->stop_all_actions();
    icons_[row.icon]->set_position(kIconAside);
}

void spa_screen_playarea::touch_moved_at(stage::Vec2 point) {
    // A move counts only when the open step's own tool is in hand. Once finish_step has cleared
    // tool_using, the rest of the same drag does nothing.
    const int s = tool_needto_use;
    if (s < 1 || s >= kFinished || tool_using != s)
        return;
    const StepRow& row = kSteps[s - 1];
    // Comes first because the overlap test and move_tool below read the positions from nodes_.
    carry(row, point);
    // A loop bound to its target waits until the tip touches it; any other starts with the first
    // move.
    if (row.loop.file && (!row.loop.on_target || touches(nodes_, row.tip, row.target)))
        start_loop(row);
    const ToolMove move = move_tool(row, nodes_, mean_scale());
    // Bursts are placed before finish_step, which may park the tip away from the spot just worked
    // on.
    for (int i = 0; i < move.bursts; ++i)
        add_burst(kHairBurstFile, node(row.tip)->position());
    if (move.finished)
        finish_step(row);
    // Every steamer move asks for the timer and a pending one keeps its countdown; the key is
    // made once, so a move that finds the timer pending costs no allocation.
    static const stage::TimerKey steam_key =
        stage::timer_key(&spa_screen_playarea::tool_7_complitions);
    if (move.steam_due && !is_scheduled(steam_key))
        schedule_once(&spa_screen_playarea::tool_7_complitions, kSteamSeconds);
}

// Puts the tool right at the finger and its companions at the row's offsets, which are added as
// plain scene units.
void spa_screen_playarea::carry(const StepRow& row, stage::Vec2 point) {
    node(row.tool)->set_position(point);
    if (row.tip != kNoSlot)
        node(row.tip)->set_position(point + row.tip_offset);
    if (row.spray != kNoSlot)
        node(row.spray)->set_position(point + row.spray_offset);
}

// Called on every qualifying move, but the flag goes from 1 to 2 on the first, so the loop is not
// stacked on itself.
void spa_screen_playarea::start_loop(const StepRow& row) {
    if (tool_sound_flag != 1)
        return;
    // Has to precede play_loop, or it would silence the loop just started.
    if (row.loop.stops_effects)
        audio().stop_all_effects();
    play_loop(row.loop.file);
    tool_sound_flag = 2;
}

void spa_screen_playarea::touch_ended_at(stage::Vec2) {
    // Runs on any lift while a step is open, tool in hand or not. The row is looked up afresh, so
    // if the step advanced during the drag, the next step's row is released.
    const int s = tool_needto_use;
    if (s >= 1 && s < kFinished)
        release(kSteps[s - 1]);
    stage::log("TOOL USING =%d", tool_using);
    stage::log("tool_needto_use =%d", tool_needto_use);
}

// The icon goes home in every case; what happens to the tool depends on the row's kind of release.
void spa_screen_playarea::release(const StepRow& row) {
    send_icon_home(row.icon);
    if (row.release.stops_effects)
        audio().stop_all_effects();
    switch (row.release.letting) {
        case Release::put_away:
            park(row, row.release.tip_drop);
            tool_using = kNoTool;
            break;
        // The tool is parked but tool_using stays, so the next drag takes it up again from
        // anywhere, without a touch on its icon.
        case Release::keep_held:
            park(row);
            break;
        // The tool is put aside only if let go over its tip. Otherwise it stays where it was
        // dropped and remains in hand.
        case Release::put_away_on_tip:
            if (!touches(nodes_, row.tool, row.tip))
                break;
            node(row.tool)->set_position(Park::aside().tool);
            tool_using = kNoTool;
            audio().play_effect(kOhWow);
            break;
    }
}

// Moves the tool and its companions to the row's resting place, given either in scene units, used
// as they are, or in design units. tip_drop lowers the tip alone, after that conversion; the spray
// shares the companions' place without it.
void spa_screen_playarea::park(const StepRow& row, float tip_drop) {
    const Park& p = row.park;
    const stage::Vec2 tool = p.scene_units ? p.tool : design(p.tool);
    const stage::Vec2 companions = p.scene_units ? p.companions : design(p.companions);
    node(row.tool)->set_position(tool);
    if (row.tip != kNoSlot && p.moves_tip)
        node(row.tip)->set_position(companions - stage::Vec2{0, tip_drop});
    if (row.spray != kNoSlot)
        node(row.spray)->set_position(companions);
}

// --- steps ----------------------------------------------------------------------------------

void spa_screen_playarea::finish_step(const StepRow& row) {
    // Acts on the row's flags in a set order: the tool is put away, sounds are settled, then
    // visible effects and timers follow, and the step number moves last.
    const Finish& f = row.finish;
    park(row);
    if (f.has(Finish::icon_home))
        send_icon_home(row.icon);
    if (f.has(Finish::stops_tool_actions))
        node(row.tool)->stop_all_actions();
    tool_using = kNoTool;
    // Effects are stopped before the finishing sound and the burst's sound, which would otherwise
    // be cut off too.
    if (f.has(Finish::stops_effects))
        audio().stop_all_effects();
    if (f.sound)
        audio().play_effect(f.sound);
    if (f.has(Finish::drops_later))
        schedule_once(&spa_screen_playarea::water_drop_finish, kDropsAfter);
    if (f.has(Finish::page_move))
        page_on();
    if (f.has(Finish::burst))
        complition_particle();
    if (f.has(Finish::shows_target))
        node(row.target)->set_visible(true);
    if (f.has(Finish::locks))
        lock_input(touch_lock_time);
    // A slice's finish starts its timer here, and the callback sets the step number itself when
    // the delay is over.
    for (const SliceTimer& timer : kSliceTimers) {
        if (f.has(Finish::shows_target) && timer.target == row.target)
            schedule_once(timer.callback, timer.delay);
    }
    // Without this flag the same row stays open to touches until a callback such as
    // cucumber_method changes the number.
    if (f.has(Finish::advances))
        ++tool_needto_use;
}

// The move is relative, so pages add up: the strip's x goes from 0 to -768, then to -1536.
void spa_screen_playarea::page_on() {
    tool_strip->run_action(
        stage::sequence(stage::ease_back_in_out(stage::move_by(kPageSeconds, {-kPage, 0}))));
}

void spa_screen_playarea::complition_particle() {
    audio().play_effect(kBurstSound);
    const stage::Size window = window_size();
    add_burst(kStepBurstFile, {window.width / 2, window.height / 2});
}

// Places a burst at a point in scene units; a file that cannot be loaded just means no burst. No
// pointer is kept, unlike the effects in nodes_.
void spa_screen_playarea::add_burst(const char* file, stage::Vec2 at) {
    auto burst = stage::ParticleEmitter::create(file);
    if (!burst)
        return;
    burst->set_position(at);
    burst->set_scale(factor_x(), factor_y());
    add_child(std::move(burst));
}

// --- timed callbacks ------------------------------------------------------------------------

void spa_screen_playarea::water_drop_finish(float) {
    // Relies on the drops' slots following one another in Slot.
    for (int i = 0; i < kDrops; ++i)
        node(static_cast<Slot>(kDrop1 + i))->run_action(stage::scale_to(kDropsShrink, 0));
}

// Opens the right slice's step by setting its number outright, not by counting up, then takes the
// first slice's icon away and pulses the second to draw the eye to it.
void spa_screen_playarea::cucumber_method(float) {
    tool_needto_use = kRightSliceStep;
    icons_[kCucumber1Icon]->set_position(kIconAside);
    icons_[kCucumber2Icon]->run_action(pulse(kPulseSeconds, kPulseLow, kPulseHigh));
}

// Ends the slices: both tools and both slices on the eyes are hidden, the second icon drops below
// the strip, and the page turns towards the steamer's icon. Input is locked for 0.8 s, a little
// less than the 1 s the page takes.
void spa_screen_playarea::cucumber_method2(float) {
    tool_needto_use = kSteamerStep;
    icons_[kCucumber2Icon]->set_position(design(kCucumber2Gone));
    audio().play_effect(kCool);
    for (Slot slot :
         {kCucumberLeftTool, kCucumberRightTool, kCucumberLeftOnEye, kCucumberRightOnEye})
        node(slot)->set_visible(false);
    lock_input(kSliceLock);
    page_on();
}

// Finishes the steamer's row, kSteps[10], when its time is up, whether or not the finger is still
// down at that moment.
void spa_screen_playarea::tool_7_complitions(float) {
    finish_step(kSteps[kSteamerStep - 1]);
}
