// The makeup and dress-up screens after 100 applied items (100 celebration effects in the
// scene, most of them finished): a frame's update, a full draw, one item tap, and the
// per-frame lock check.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "activities/items/item_screen.h"
#include "app/scenes.h"
#include "platform/headless/headless_game.h"
#include "stage/render/renderer.h"
#include "stage/run/input.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"

namespace {

constexpr int kApplied = 100;

struct Activity {
    std::unique_ptr<stage::Scene> (*scene)();
    stage::Vec2 category_button;  // after the buttons have slid in
    float slots[5];               // items 1..5 of that category once it is open
    float celebration_lock;
};

constexpr Activity kMakeup{
    &Makeup_screen_playarea::scene, {150, 180}, {925, 810, 695, 580, 465}, 0.7f};
constexpr Activity kDressup{&Dressup_playarea::scene, {70, 820}, {750, 620, 495, 375, 255}, 1.0f};

// A headless game in a folder of its own, showing the activity after 100 applied items.
class ItemsAfterPlay {
  public:
    explicit ItemsAfterPlay(const Activity& activity) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "makeover-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        HeadlessOptions options;
        options.data_dir = folder_.string() + "/";
        options.language = "en";
        game_ = std::make_unique<HeadlessGame>(options, [](const std::string&) {});
        game_->frames(1);
        stage::Stage::instance().replace_scene(activity.scene());
        game_->wait(1.0);
        game_->tap(activity.category_button);
        game_->wait(1.2);
        for (int i = 0; i < kApplied; ++i) {
            game_->tap({715, activity.slots[i % 5]});
            game_->wait(activity.celebration_lock);
        }
    }
    ~ItemsAfterPlay() {
        game_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    HeadlessGame& game() { return *game_; }
    ItemScreen& screen() {
        return static_cast<ItemScreen&>(
            *stage::Stage::instance().running_scene()->children().front());
    }

    /// Number of celebration effects in the scene (only those still emitting, if asked).
    int effects(bool emitting = false) {
        int n = 0;
        for (const auto& child : screen().children()) {
            const auto* effect = dynamic_cast<const stage::ParticleEmitter*>(child.get());
            n += effect && (!emitting || effect->active());
        }
        return n;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<HeadlessGame> game_;
};

void BM_Update(benchmark::State& state, const Activity& activity) {
    ItemsAfterPlay play(activity);
    stage::Stage& stage = stage::Stage::instance();
    for (auto _ : state)
        stage.frame(1.0 / 60);
    state.counters["effects"] = play.effects();
    state.counters["emitting"] = play.effects(true);
}

void BM_FullDraw(benchmark::State& state, const Activity& activity) {
    ItemsAfterPlay play(activity);
    auto renderer = stage::Renderer::create_offscreen(768, 1024);
    const stage::Scene& scene = *stage::Stage::instance().running_scene();
    // Pictures decode on worker threads and a drawing waits for them: one drawing first, so
    // that none is still decoding while drawings are measured.
    renderer->begin();
    renderer->draw_tree(scene);
    renderer->end();
    for (auto _ : state) {
        renderer->begin();
        renderer->draw_tree(scene);
        renderer->end();
    }
}

// Begin and end of a touch at a design point, delivered as a frame delivers them.
void deliver_tap(stage::Vec2 at) {
    stage::Stage& stage = stage::Stage::instance();
    const stage::View& view = *stage.view();
    const stage::Vec2 point = view.to_view(at);
    stage.input().queue_touch(stage::TouchPhase::began, 0, point);
    stage.input().dispatch(view, stage.running_scene());
    stage.input().queue_touch(stage::TouchPhase::ended, 0, point);
    stage.input().dispatch(view, stage.running_scene());
}

// A tap on item 1 of the open category. Between taps, untimed, the celebration's input lock
// is lifted and its effect taken away again, so that every tap finds the scene of 100 applied
// items.
void BM_ItemTap(benchmark::State& state, const Activity& activity) {
    ItemsAfterPlay play(activity);
    ItemScreen& screen = play.screen();
    for (auto _ : state) {
        deliver_tap({715, activity.slots[0]});
        state.PauseTiming();
        stage::Node* added = screen.children().back().get();
        if (added->kind() == stage::NodeKind::particles)
            screen.remove_child(added);
        stage::Stage::instance().input().set_enabled(true);
        state.ResumeTiming();
    }
}

// A tap that hits nothing: what the engine's delivery of a tap costs by itself.
void BM_EmptyTap(benchmark::State& state, const Activity& activity) {
    ItemsAfterPlay play(activity);
    for (auto _ : state)
        deliver_tap({384, 600});
}

void BM_LockOpen(benchmark::State& state) {
    ItemsAfterPlay play(kMakeup);
    ItemScreen& screen = play.screen();
    for (auto _ : state)
        screen.lock_open(1.0f / 60);
}

BENCHMARK_CAPTURE(BM_Update, makeup, kMakeup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Update, dressup, kDressup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullDraw, makeup, kMakeup)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullDraw, dressup, kDressup)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ItemTap, makeup, kMakeup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ItemTap, dressup, kDressup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EmptyTap, makeup, kMakeup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EmptyTap, dressup, kDressup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockOpen)->Unit(benchmark::kNanosecond);

}  // namespace
