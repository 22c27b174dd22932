// Cost of one frame's update (scene switch, input, actions, timers) without drawing.

#include <benchmark/benchmark.h>

#include <memory>

#include "stage/actions/actions.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

namespace {

constexpr int kSprites = 200;
constexpr int kAnimated = 100;
constexpr int kCallbacks = 20;

// A screen-like scene: 200 sprites, 100 of them with an endless action, 20 per-frame callbacks.
// The sprites show nothing: the update is measured, not the picture cache.
void build_scene() {
    stage::Stage::reset_instance();
    auto view = std::make_unique<stage::View>("bench", stage::Size{768, 1024});
    view->set_design_resolution({768, 1024}, stage::FitPolicy::exact_fit);
    stage::Stage::instance().set_view(std::move(view));
    auto scene = stage::Scene::create();
    stage::Layer* layer = scene->add_child(stage::Layer::create());
    for (int i = 0; i < kSprites; ++i) {
        stage::Sprite* s = layer->add_child(stage::Sprite::create_with_texture(nullptr), i % 7);
        s->set_position(static_cast<float>(i % 768), static_cast<float>(i * 5 % 1024));
        if (i < kAnimated) {
            s->run_action(stage::repeat_forever(
                stage::sequence(stage::move_by(1.0f, {10, 0}), stage::rotate_to(0.5f, 5.0f),
                                stage::scale_to(0.7f, 0.9f), stage::move_by(1.0f, {-10, 0}))));
        }
    }
    for (int i = 0; i < kCallbacks; ++i) {
        layer->schedule("tick" + std::to_string(i),
                        [layer](float) { benchmark::DoNotOptimize(layer); });
    }
    stage::Stage::instance().run_with_scene(std::move(scene));
    stage::Stage::instance().frame(1.0 / 60);
}

void BM_FrameUpdate(benchmark::State& state) {
    build_scene();
    stage::Stage& stage = stage::Stage::instance();
    for (auto _ : state)
        stage.frame(1.0 / 60);
    stage::Stage::reset_instance();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
