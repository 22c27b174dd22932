#include "stage/run/stage.h"

#include <cmath>
#include <mutex>

#include "stage/assets/particle_description.h"
#include "stage/assets/texture.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/render/image_saver.h"
#include "stage/render/renderer.h"
#include "stage/run/view.h"
#include "stage/scene/scene.h"
#include "stage/store/settings.h"

namespace stage {
namespace {

// A plain pointer rather than a smart one: while a stage is being destroyed, the nodes it
// destroys still reach it through instance(). Atomic, and made under a lock, because the host
// may report a reward from its own thread before the game is started.
std::atomic<Stage*> g_stage{nullptr};
std::mutex g_stage_creation;

// The longest step one frame takes: a longer pause (a debugger, a clock set forward) plays on
// as one slow frame, not as minutes of animation at once.
constexpr double kLongestStep = 0.25;

// The frame time made safe: a clock set back or a broken host gives no negative, infinite or
// NaN step, which would run actions backwards, for ever or to NaN.
double safe_step(double dt) {
    if (std::isnan(dt) || dt < 0) {
        log_once("stage frame time refused", "frame time %g s refused: a frame steps 0 s", dt);
        return 0;
    }
    if (dt > kLongestStep) {
        log_once("stage frame time capped", "frame time %g s capped to %g s", dt, kLongestStep);
        return kLongestStep;
    }
    return dt;
}

}  // namespace

Stage& Stage::instance() {
    if (Stage* stage = g_stage.load(std::memory_order_acquire))
        return *stage;
    const std::lock_guard<std::mutex> lock(g_stage_creation);
    if (!g_stage.load(std::memory_order_relaxed))
        g_stage.store(new Stage(), std::memory_order_release);
    return *g_stage.load(std::memory_order_relaxed);
}

void Stage::reset_instance() {
    const std::lock_guard<std::mutex> lock(g_stage_creation);
    delete g_stage.load(std::memory_order_relaxed);
    g_stage.store(new Stage(), std::memory_order_release);
}

Stage::Stage()
    : textures_(std::make_unique<TextureCache>()),
      particles_(std::make_unique<ParticleCache>()),
      audio_(std::make_unique<Audio>(make_silent_audio())),
      settings_(Settings::in_memory()),
      image_saver_(std::make_unique<ImageSaver>()) {}

Stage::~Stage() {
    if (running_)
        running_->exit_tree();
    running_.reset();
    next_.reset();
    graveyard_.clear();
    image_saver_->wait_all();
}

void Stage::set_view(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

Size Stage::window_size() const {
    return view_ ? view_->design_size() : Size{};
}

void Stage::run_with_scene(std::unique_ptr<Scene> scene) {
    if (running_ || next_) {
        replace_scene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
}

void Stage::replace_scene(std::unique_ptr<Scene> scene) {
    if (!scene)
        return;
    if (next_) {
        release_later(std::move(scene));
        return;
    }
    next_ = std::move(scene);
}

void Stage::replace_scene(const std::function<std::unique_ptr<Scene>()>& make) {
    if (!next_ && make)
        replace_scene(make());
}

void Stage::set_renderer(Renderer* renderer) {
    renderer_ = renderer;
    textures_->set_premultiplied(renderer && renderer->kind() == Renderer::Kind::gles2);
}

void Stage::set_audio(std::unique_ptr<Audio> audio) {
    audio_ = std::move(audio);
}

void Stage::set_settings(std::unique_ptr<Settings> settings) {
    if (!settings)
        return;
    // Taken over in place: a reward on the host's thread may be writing to the store now.
    settings_->take_over(*settings);
    settings_->flush();
}

void Stage::release_later(std::unique_ptr<Node> node) {
    if (node)
        graveyard_.push_back(std::move(node));
}

void Stage::switch_scene() {
    std::vector<std::unique_ptr<Node>> released;
    released.swap(graveyard_);
    released.clear();
    if (!next_)
        return;
    if (running_)
        running_->exit_tree();
    running_.reset();
    // What the old scene let go of while it left goes with it.
    released.swap(graveyard_);
    released.clear();
    // Input switched off by the old scene would stay off for good: the timer that was to
    // switch it on again died with that scene.
    input_.set_enabled(true);
    running_ = std::move(next_);
    running_->enter_tree();
    drop_unused_pictures(true);
    if (scene_observer_)
        scene_observer_(*running_);
}

void Stage::drop_unused_pictures(bool keep_recent) {
    if (keep_recent) {
        textures_->evict_unused();
    } else {
        textures_->evict_all_unused();
    }
    if (renderer_)
        renderer_->backend().drop_unused();
}

void Stage::trim_memory() {
    drop_unused_pictures(false);
}

void Stage::stop_animation() {
    animating_ = false;
    input_.set_paused(true);
}

void Stage::start_animation() {
    animating_ = true;
    input_.set_paused(false);
}

void Stage::frame(double seconds) {
    if (!animating_)
        return;
    const double dt = safe_step(seconds);
    // Whatever the frame writes to the store reaches the disk in one flush after it, made on
    // the store's own thread: durable writes would take longer than a frame.
    const Settings::Batch writes(*settings_, Settings::Batch::End::in_background);
    const std::uint64_t frame = ++frames_;
    scheduler_.set_frame(frame);
    actions_.set_frame(frame);
    textures_->frame_started();
    switch_scene();
    if (view_)
        input_.dispatch(*view_, running_.get());
    actions_.update(dt);
    scheduler_.update(static_cast<float>(dt));
    image_saver_->poll();
    if (renderer_ && running_) {
        renderer_->begin();
        renderer_->draw_tree(*running_);
        renderer_->end();
    }
}

}  // namespace stage
