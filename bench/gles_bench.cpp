#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "platform/headless/headless_game.h"
#include "stage/render/draw_list.h"
#include "stage/render/gles_backend.h"
#include "stage/render/quad_batch.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"
#include "tests/support/egl_context.h"

// The busiest front-end frame: the hub while the particles of a tapped tile play.

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr stage::Vec2 kSpaTile{185, 250};

// One headless game on the hub for the whole run, its data in a folder of its own.
const stage::Scene& hub_with_particles() {
    static std::unique_ptr<HeadlessGame> game = [] {
        char folder[] = "/tmp/makeover-bench-XXXXXX";
        HeadlessOptions options;
        options.data_dir = mkdtemp(folder);
        auto made = std::make_unique<HeadlessGame>(options, [](const std::string&) {});
        made->frames(1);
        stage::Stage::instance().replace_scene(hub_scene());
        made->frames(2);
        made->tap(kSpaTile);
        made->frames(20);
        return made;
    }();
    return *stage::Stage::instance().running_scene();
}

test_support::EglContext& gl_context() {
    static test_support::EglContext context(kWidth, kHeight);
    return context;
}

double seconds_per_frame(stage::Renderer& renderer, const stage::Node& scene, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        renderer.begin();
        renderer.draw_tree(scene);
        renderer.end();
    }
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_HubFrameSoftware(benchmark::State& state) {
    const stage::Scene& scene = hub_with_particles();
    auto renderer =
        stage::Renderer::create_offscreen(kWidth, kHeight, stage::Renderer::Kind::software);
    for (auto _ : state) {
        renderer->begin();
        renderer->draw_tree(scene);
        renderer->end();
    }
}
BENCHMARK(BM_HubFrameSoftware)->Unit(benchmark::kMillisecond);

// GLES2 on Mesa's llvmpipe, each frame waited for; `software_over_gles` is the software
// canvas's time for the same frame divided by this one's, `uploads_per_frame` the pictures
// sent to the GPU per frame once the first frame has sent them all.
void BM_HubFrameGles(benchmark::State& state) {
    const stage::Scene& scene = hub_with_particles();
    if (!gl_context().ok()) {
        state.SkipWithError(gl_context().failure().c_str());
        return;
    }
    auto gl = stage::Renderer::create_offscreen(kWidth, kHeight, stage::Renderer::Kind::gles2);
    auto software =
        stage::Renderer::create_offscreen(kWidth, kHeight, stage::Renderer::Kind::software);
    seconds_per_frame(*gl, scene, 1);
    const int uploads = stage::GlesBackend::texture_uploads();
    for (auto _ : state) {
        gl->begin();
        gl->draw_tree(scene);
        gl->end();
        glFinish();
    }
    state.counters["uploads_per_frame"] = benchmark::Counter(
        stage::GlesBackend::texture_uploads() - uploads, benchmark::Counter::kAvgIterations);
    constexpr int kFrames = 30;
    state.counters["software_over_gles"] =
        seconds_per_frame(*software, scene, kFrames) / seconds_per_frame(*gl, scene, kFrames);
}
BENCHMARK(BM_HubFrameGles)->Unit(benchmark::kMillisecond);

// The module's own work on the GL path: the walk into draw commands and their batching.
void BM_HubWalkAndBatch(benchmark::State& state) {
    const stage::Scene& scene = hub_with_particles();
    stage::DrawList commands;
    stage::QuadBatch batch;
    for (auto _ : state) {
        commands.clear();
        stage::collect_draw_commands(scene, commands);
        batch.build(commands, {kWidth, kHeight}, {kWidth, kHeight});
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    int particles = 0;
    stage::for_each_in_draw_order(scene, [&particles](const stage::Node& node, int) {
        if (node.kind() == stage::NodeKind::particles)
            particles += static_cast<const stage::ParticleEmitter&>(node).particle_count();
    });
    state.counters["particles"] = particles;
    state.counters["quads"] = static_cast<double>(batch.vertices.size() / 4);
    state.counters["batches"] = static_cast<double>(batch.runs.size());
}
BENCHMARK(BM_HubWalkAndBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
