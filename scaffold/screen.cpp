/*
 * Carries the behaviour screens share from creation to exit. init() prepares the layer, lets the
 * derived class build its content, then starts the squeeze, a chain of scheduled steps:
 * delay_5_second, getscale_method, view_scale. They pass the banner fraction on in scale_view,
 * where 1.0 stands for not known yet. Touches are converted to design space and corrected before
 * the derived class gets them.
 */
#include "scaffold/screen.h"

#include <string>

#include "bridge/admob_helper.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/input.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "state/shared_state.h"

namespace {

// Both links are null until set_scene_links() runs, and follow() copes with that.
SceneLinks g_links{};

// A link not handed over leads to an empty scene, said once.
std::unique_ptr<stage::Scene> follow(SceneFactory link, const char* name) {
    if (link)
        return link();
    stage::log_once(std::string("scene link:") + name, "no %s scene handed over", name);
    return stage::Scene::create();
}

}  // namespace

void set_scene_links(const SceneLinks& links) {
    g_links = links;
}

std::unique_ptr<stage::Scene> home_scene() {
    return follow(g_links.home, "home");
}

std::unique_ptr<stage::Scene> hub_scene() {
    return follow(g_links.hub, "hub");
}

bool Screen::init() {
    if (traits_.has(ScreenTraits::input_reenabled))
        stage::Stage::instance().input().set_enabled(true);
    if (traits_.has(ScreenTraits::keypad_at_creation) && traits_.back_key != BackKey::none)
        set_keyboard_enabled(true);
    if (traits_.has(ScreenTraits::top_centre_anchor))
        set_anchor_point({0.5f, 1.0f});
    // A failed build returns before the squeeze is scheduled or touches are enabled, so handlers
    // can rely on the built content.
    if (!build())
        return false;
    schedule_once(&Screen::delay_5_second, traits_.squeeze.start);
    if (traits_.has(ScreenTraits::touch_listener))
        set_touch_enabled(true);
    return true;
}

void Screen::set_touch_enable(float) {
    stage::Stage::instance().input().set_enabled(true);
}

// The switch belongs to the stage's input, not to this layer, while the timer that lifts the lock
// belongs to this screen.
void Screen::lock_input(float seconds) {
    stage::Stage::instance().input().set_enabled(false);
    schedule_once(&Screen::set_touch_enable, seconds);
}

void Screen::play_loop(const char* file) {
    // The id is kept because a looping effect does not end by itself; on_exit() stops it by this
    // id.
    loops_.push_back(stage::Stage::instance().audio().play_effect(file, true));
}

void Screen::on_exit() {
    DesignLayer::on_exit();
    stage::Audio& audio = stage::Stage::instance().audio();
    for (int id : loops_)
        audio.stop_effect(id);
    loops_.clear();
}

void Screen::delay_5_second(float) {
    schedule(&Screen::getscale_method);
}

// With no answer scale_view stays 1.0 and the next frame asks again; an answer of exactly 1.0 also
// keeps the polling going. A new fraction is acted on one call later, and one already known at the
// first call skips the asking.
void Screen::getscale_method(float) {
    if (scale_view == 1.0f) {
        if (const std::optional<float> fraction = AdmobHelper::getScale_View())
            scale_view = *fraction;
        stage::log("continues call= %f", scale_view);
        return;
    }
    unschedule(&Screen::getscale_method);
    stage::log("not zero call= %f", scale_view);
    schedule(&Screen::view_scale);
}

void Screen::view_scale(float) {
    // Waits while an entrance zoom is still running.
    if (scale_y() != 1.0f)
        return;
    // Only the height shrinks: factor y 1.0 and a fraction of 0.9 end at 0.9. Removing the step
    // afterwards makes the squeeze run once.
    run_action(stage::scale_to(traits_.squeeze.duration, factor_x(), factor_y() * scale_view));
    unschedule(&Screen::view_scale);
    stage::log("zelbon_VIEW_SCALE= %f", scale_view);
}

stage::Vec2 Screen::design_point(const stage::Touch& touch) const {
    return stage::Stage::instance().view()->to_design(touch.location_in_view);
}

// Undoes the squeeze. With the top edge held at 1024 and a scale of 0.9, a touch at y 512 lies 512
// below the top, which is 568.9 in the layer, so it becomes y 455.1.
stage::Vec2 Screen::corrected(stage::Vec2 point) const {
    if (!traits_.has(ScreenTraits::touch_correction) || scale_view == 1.0f)
        return point;
    return convert_to_node_space(point);
}

bool Screen::on_touch_began(const stage::Touch& touch) {
    touch_began_at(corrected(design_point(touch)));
    return true;
}

void Screen::on_touch_moved(const stage::Touch& touch) {
    const stage::Vec2 point = design_point(touch);
    // Keeps the uncorrected point, while the handler gets the corrected one. A touch's beginning
    // does not update it.
    if (traits_.has(ScreenTraits::keeps_touch_point))
        touch_point_ = point;
    touch_moved_at(corrected(point));
}

void Screen::on_touch_ended(const stage::Touch& touch) {
    const stage::Vec2 point = design_point(touch);
    if (traits_.has(ScreenTraits::keeps_touch_point))
        touch_point_ = point;
    touch_ended_at(corrected(point));
    stage::log_input("x= %f  y = %f", point.x, point.y);
}

void Screen::on_key_released(stage::Key key) {
    if (key != stage::Key::back)
        return;
    stage::log("You pressed back button");
    back_pressed();
}

void Screen::back_pressed() {
    stage::Stage& stage = stage::Stage::instance();
    switch (traits_.back_key) {
        case BackKey::exit_dialog:
            AdmobHelper::exitDialog();
            break;
        case BackKey::home:
            // Hands over the factory itself, not a scene already built.
            stage.replace_scene(home_scene);
            break;
        case BackKey::hub:
            stage.replace_scene(hub_scene);
            break;
        case BackKey::none:
            break;
    }
}
