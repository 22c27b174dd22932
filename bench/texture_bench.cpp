// What a new full-screen picture costs the frame that first shows it: the texture and its size
// at once, the pixels decoded on the cache's workers.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/run/stage.h"

namespace {

constexpr const char* kPicture = "main_bg.png";

// Each picture is kept until the end, so that no iteration waits for an earlier one's pixels.
void BM_NewPictureForTheFrame(benchmark::State& state) {
    stage::Stage::reset_instance();
    stage::TextureCache& cache = stage::Stage::instance().textures();
    std::vector<std::shared_ptr<stage::Texture>> shown;
    for (auto _ : state) {
        cache.clear();
        shown.push_back(cache.get(kPicture));
        benchmark::DoNotOptimize(shown.back()->size());
    }
    shown.clear();
    stage::Stage::reset_instance();
}
BENCHMARK(BM_NewPictureForTheFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_NewPictureWithItsPixels(benchmark::State& state) {
    stage::Stage::reset_instance();
    stage::TextureCache& cache = stage::Stage::instance().textures();
    for (auto _ : state) {
        cache.clear();
        benchmark::DoNotOptimize(cache.get(kPicture)->image().data().data());
    }
    stage::Stage::reset_instance();
}
BENCHMARK(BM_NewPictureWithItsPixels)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
