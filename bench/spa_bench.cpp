// The spa's costs: its busiest frame (update and full draw), the cost of finished bursts left
// in the scene, and one touch move in each step of the treatment (time and allocations).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "activities/spa/spa_screen_playarea.h"
#include "stage/base/log.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// Counts the allocations of this program while `counting` is on. Memory comes from malloc and
// goes back to free. Kept out of line: inlined, g++ sees a `new` pointer handed to free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using stage::Vec2;

constexpr double kFrame = 1.0 / 60;

// The spa with its touch hooks in reach.
class BenchSpa : public spa_screen_playarea {
  public:
    using spa_screen_playarea::touch_began_at;
    using spa_screen_playarea::touch_ended_at;
    using spa_screen_playarea::touch_moved_at;
};

// Where a child's finger goes in each step, on an unsqueezed screen: the icon, and the spot
// that puts the tool's tip on the face part.
struct StepPlay {
    Vec2 icon;
    Vec2 finger;
};
constexpr StepPlay kPlays[] = {
    {{158, 185}, {394, 586}},       {{550, 230}, {454, 526}},    {{154, 192}, {326, 581}},
    {{600, 192}, {502.9f, 660.7f}}, {{200, 192}, {516, 693.7f}}, {{600, 192}, {446, 703.7f}},
    {{154, 187}, {394, 603}},       {{395, 240}, {454, 543}},    {{520, 200}, {279, 641}},
    {{630, 200}, {484, 640}},       {{370, 230}, {400, 600}},
};
constexpr Vec2 kRightCircleFinger{531, 582};
constexpr Vec2 kHairFingers[] = {{502.9f, 660.7f}, {543.8f, 668.7f}, {544.8f, 677.6f},
                                 {306.2f, 680.6f}, {319.2f, 669.7f}, {352.1f, 674.7f}};
constexpr Vec2 kSpots[] = {{395.98f, 723.65f}, {323.1f, 722.67f},  {361.04f, 601.85f},
                           {468.86f, 495.03f}, {398.97f, 403.18f}, {290.23f, 491.03f}};
constexpr Vec2 kPimpleTip{-120, 30};
constexpr Vec2 kDotTip{-50, 20};
// A slice held well above its eye does not land.
constexpr Vec2 kAboveTheEye{0, 260};

// A fresh stage running a spa scene, its frames stepped by hand.
class SpaStage {
  public:
    SpaStage() {
        stage::set_log_sink([](const std::string&) {});
        stage::Stage::reset_instance();
        auto view = std::make_unique<stage::View>("bench", stage::Size{768, 1024});
        view->set_design_resolution({768, 1024}, stage::FitPolicy::exact_fit);
        stage::Stage::instance().set_view(std::move(view));
        auto scene = Screen::scene<BenchSpa>();
        spa_ = static_cast<BenchSpa*>(scene->children().front().get());
        stage::Stage::instance().run_with_scene(std::move(scene));
        frames(2);
        // Pictures decode on worker threads; one drawing waits for all of them, so none is
        // still decoding while a frame is measured.
        auto renderer = stage::Renderer::create_offscreen(768, 1024);
        renderer->begin({0, 0, 0, 255});
        renderer->draw_tree(*stage::Stage::instance().running_scene());
        renderer->end();
    }
    ~SpaStage() {
        stage::Stage::reset_instance();
        stage::set_log_sink({});
    }

    BenchSpa& spa() { return *spa_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage::Stage::instance().frame(kFrame);
    }
    void rub(Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i)
            spa_->touch_moved_at(at + Vec2{i % 2 ? 5.0f : -5.0f, 0});
    }
    void visit(const Vec2* fingers, int count, Vec2 offset = {}) {
        for (int i = 0; i < count; ++i)
            spa_->touch_moved_at(fingers[i] + offset);
    }

    // Plays one step through, then waits for the strip and the step's timers.
    void play(int step) {
        const StepPlay& p = kPlays[step - 1];
        spa_->touch_began_at(p.icon);
        switch (step) {
            case 3:
                rub(p.finger, 110);
                spa_->touch_ended_at(p.finger);
                spa_->touch_began_at(p.icon);
                rub(kRightCircleFinger, 110);
                break;
            case 4:
                visit(kHairFingers, 6);
                break;
            case 5:
            case 6:
                visit(kSpots, 6, Vec2{} - (step == 5 ? kPimpleTip : kDotTip));
                frames(65);
                spa_->touch_moved_at(p.finger);
                break;
            default:
                rub(p.finger, 100);
        }
        spa_->touch_ended_at(p.finger);
        frames(step == 11 ? 370 : step == 10 ? 190 : 70);
    }

    void play_until(int step) {
        for (int s = 1; s < step; ++s)
            play(s);
    }

    // Emitters of the scene that show the file.
    std::vector<stage::ParticleEmitter*> emitters(const std::string& file) {
        std::vector<stage::ParticleEmitter*> found;
        for (const auto& child : spa_->children()) {
            auto* e = dynamic_cast<stage::ParticleEmitter*>(child.get());
            if (e && e->file() == file)
                found.push_back(e);
        }
        return found;
    }

    // Bursts as the tweezer leaves them, played out to their end.
    void add_finished_bursts(int count) {
        for (int i = 0; i < count; ++i) {
            auto burst = stage::ParticleEmitter::create("eyebrow.plist");
            burst->set_position(300 + i % 200, 700);
            spa_->add_child(std::move(burst));
        }
        frames(120);
    }

    // Both sprays and the steam over the face, emitting.
    void bring_the_sprays_in() {
        float x = 250;
        for (const char* file : {"shower_particle.plist", "steam.plist"}) {
            for (stage::ParticleEmitter* e : emitters(file)) {
                e->set_position(x, 600);
                x += 130;
            }
        }
    }

  private:
    BenchSpa* spa_ = nullptr;
};

void draw_frames(benchmark::State& state, SpaStage& spa) {
    auto renderer = stage::Renderer::create_offscreen(768, 1024);
    const stage::Node& root = *stage::Stage::instance().running_scene();
    for (auto _ : state) {
        renderer->begin({0, 0, 0, 255});
        renderer->draw_tree(root);
        renderer->end();
    }
    (void)spa;
}

// Both sprays and the steam emitting, nine completion bursts playing and 200 finished
// eyebrow bursts in the scene; measured over the first second of the bursts.
void busiest(SpaStage& spa) {
    spa.add_finished_bursts(200);
    spa.bring_the_sprays_in();
    for (int i = 0; i < 9; ++i)
        spa.spa().complition_particle();
    spa.frames(20);
}

void BM_SpaBusiestFrameUpdate(benchmark::State& state) {
    SpaStage spa;
    busiest(spa);
    for (auto _ : state)
        spa.frames(1);
}
BENCHMARK(BM_SpaBusiestFrameUpdate)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_SpaBusiestFrameDraw(benchmark::State& state) {
    SpaStage spa;
    busiest(spa);
    draw_frames(state, spa);
}
BENCHMARK(BM_SpaBusiestFrameDraw)->Unit(benchmark::kMillisecond);

// The start of the spa with none or many finished bursts left over: they should cost nothing.
void BM_SpaFrameUpdateWithFinishedBursts(benchmark::State& state) {
    SpaStage spa;
    spa.add_finished_bursts(static_cast<int>(state.range(0)));
    for (auto _ : state)
        spa.frames(1);
}
BENCHMARK(BM_SpaFrameUpdateWithFinishedBursts)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SpaFrameDrawWithFinishedBursts(benchmark::State& state) {
    SpaStage spa;
    spa.add_finished_bursts(static_cast<int>(state.range(0)));
    draw_frames(state, spa);
}
BENCHMARK(BM_SpaFrameDrawWithFinishedBursts)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Moves that do a step's whole test without finishing it, as many as the step allows before
// a fresh scene is played up to that step again (the replay is not timed).
struct MoveRun {
    Vec2 finger;
    int moves_per_scene;
};
constexpr MoveRun kMoves[] = {
    {{394, 586}, 70},
    {{454, 526}, 60},
    {{326, 581}, 100},
    {{502.9f, 660.7f}, 200},
    {{516, 693.7f}, 60},
    {{446, 703.7f}, 60},
    {{394, 603}, 70},
    {{454, 543}, 20},
    {Vec2{279, 641} + kAboveTheEye, 1000},
    {Vec2{484, 640} + kAboveTheEye, 1000},
    {{400, 600}, 1000},
};

void BM_SpaTouchMove(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    const MoveRun& run = kMoves[step - 1];
    std::unique_ptr<SpaStage> spa;
    int left = 0;
    long counted = 0;
    for (auto _ : state) {
        if (left == 0) {
            spa.reset();
            spa = std::make_unique<SpaStage>();
            spa->play_until(step);
            spa->spa().touch_began_at(kPlays[step - 1].icon);
            // The first move starts the loop sound and any timer: not a steady move.
            spa->spa().touch_moved_at(run.finger);
            left = run.moves_per_scene;
        }
        const Vec2 at = run.finger + Vec2{left % 2 ? 1.0f : -1.0f, 0};
        allocations = 0;
        counting = true;
        const auto start = std::chrono::steady_clock::now();
        spa->spa().touch_moved_at(at);
        const auto end = std::chrono::steady_clock::now();
        counting = false;
        counted += allocations;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        --left;
    }
    state.counters["allocs_per_move"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
// Bounded: each fresh scene is played up to the step first, which takes far longer than the
// moves measured on it.
BENCHMARK(BM_SpaTouchMove)
    ->DenseRange(1, 11)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
