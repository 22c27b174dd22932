// The photo: drawing the scene into its picture, writing that picture as PNG (ours at the
// game's level and at others, and the SDL_image writer the game used before), and the frames
// of a photo session while the picture is written.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "activities/photo/photo_capture.h"
#include "app/scenes.h"
#include "platform/headless/headless_game.h"
#include "stage/assets/texture.h"
#include "stage/render/image.h"
#include "stage/render/image_saver.h"
#include "stage/render/png_writer.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/scene/scene.h"
#include "state/look.h"

namespace {

namespace fs = std::filesystem;

constexpr stage::Vec2 kCamera{85, 750};
constexpr stage::Vec2 kBgButton{85, 550};
constexpr stage::Vec2 kClose{610, 950};

// A game on the photo scene with a look chosen and the first background, as a child sees it.
class PhotoGame {
  public:
    PhotoGame() : data_(fs::temp_directory_path() / "photo-bench") {
        HeadlessOptions options;
        options.data_dir = data_.string();
        game_ = std::make_unique<HeadlessGame>(options, [](const std::string&) {});
        game_->frames(1);
        apply_to_look(LookPart::dress, 4);
        apply_to_look(LookPart::hair, 7);
        stage::Stage::instance().replace_scene(photo_view_playarea::scene());
        game_->frames(1);
        wait_for_decodes();
        game_->tap(kBgButton);
        game_->frames(60);
    }
    ~PhotoGame() {
        game_.reset();
        fs::remove_all(data_);
    }

    HeadlessGame& game() { return *game_; }
    const stage::Node& layer() const {
        return *stage::Stage::instance().running_scene()->children().front();
    }
    stage::Image capture() const { return capture_layer(layer(), {}).pixels->read_all(); }

  private:
    // The scene decodes its backgrounds and the popup's frame off the frame from its start; a
    // child's first tap comes after that, where frames here come back to back.
    static void wait_for_decodes() {
        stage::TextureCache& textures = stage::Stage::instance().textures();
        for (const char* file : {"Background-1.png", "Background-2.png", "Background-3.png",
                                 "Background-4.png", "Background-5.png", "IPhone_6S_Rose_Gold.png"})
            textures.get(file)->image();
    }

    fs::path data_;
    std::unique_ptr<HeadlessGame> game_;
};

// The screen is drawn once, as every frame draws it, before the capture draws it again.
void BM_PhotoCapture(benchmark::State& state) {
    PhotoGame photo;
    auto screen = stage::Renderer::create_offscreen(768, 1024);
    screen->begin();
    screen->draw_tree(*stage::Stage::instance().running_scene());
    screen->end();
    for (auto _ : state)
        benchmark::DoNotOptimize(photo.capture());
}
BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond);

void BM_PhotoPngEncode(benchmark::State& state) {
    PhotoGame photo;
    const stage::Image image = photo.capture();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto png = stage::encode_png(image, {static_cast<int>(state.range(0))});
        bytes = png.size();
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(BM_PhotoPngEncode)
    ->Arg(stage::kFastPng.value)
    ->Arg(1)
    ->Arg(6)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond);

// The writer the game used before: SDL_image's, at libpng's default compression.
void BM_PhotoPngSdlImage(benchmark::State& state) {
    PhotoGame photo;
    const stage::Image image = photo.capture();
    const std::string path = (fs::temp_directory_path() / "photo-bench-sdl.png").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.data().data()), image.width(), image.height(), 32,
        image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state)
        IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    state.counters["file_kB"] = static_cast<double>(fs::file_size(path)) / 1000;
    fs::remove(path);
}
BENCHMARK(BM_PhotoPngSdlImage)->Unit(benchmark::kMillisecond);

// The whole save as the game makes it: encode, write beside, flush to disk, rename.
void BM_PhotoSave(benchmark::State& state) {
    PhotoGame photo;
    const stage::Image image = photo.capture();
    const std::string path = (fs::temp_directory_path() / "photo-bench-save.png").string();
    for (auto _ : state)
        stage::save_png(image, path);
    fs::remove(path);
}
BENCHMARK(BM_PhotoSave)->Unit(benchmark::kMillisecond);

// A photo session drawn as the window draws it: a new background, the camera tap, the frame
// of the capture, the popup's second, the close. Each iteration is one photo; the longest
// frame on the main thread is reported, while the picture is written beside it.
void BM_PhotoSessionFrames(benchmark::State& state) {
    PhotoGame photo;
    auto screen = stage::Renderer::create_offscreen(768, 1024);
    double longest_ms = 0;
    const auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        photo.game().frames(1);
        screen->begin();
        screen->draw_tree(*stage::Stage::instance().running_scene());
        screen->end();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest_ms = std::max(longest_ms, took.count());
    };
    for (auto _ : state) {
        photo.game().touch(stage::TouchPhase::began, kBgButton);
        frame();
        photo.game().touch(stage::TouchPhase::ended, kBgButton);
        for (int i = 0; i < 50; ++i)
            frame();
        photo.game().touch(stage::TouchPhase::began, kCamera);
        frame();
        photo.game().touch(stage::TouchPhase::ended, kCamera);
        for (int i = 0; i < 72; ++i)
            frame();
        photo.game().touch(stage::TouchPhase::began, kClose);
        frame();
        photo.game().touch(stage::TouchPhase::ended, kClose);
        for (int i = 0; i < 40; ++i)
            frame();
    }
    stage::Stage::instance().image_saver().wait_all();
    state.counters["longest_frame_ms"] = longest_ms;
}
BENCHMARK(BM_PhotoSessionFrames)->Unit(benchmark::kMillisecond)->Iterations(10);

// One long visit: N photos, each opened and closed as a child does, then the scene's size and
// the cost of a tap that hits nothing (the frame of its touch-down, the mean of 100).
void BM_PhotoLongVisit(benchmark::State& state) {
    PhotoGame photo;
    HeadlessGame& game = photo.game();
    const stage::Vec2 nothing{600, 300};
    double tap_ms = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            game.tap(kCamera);
            game.frames(70);
            game.tap(kClose);
            game.frames(40);
        }
        constexpr int kTaps = 100;
        std::chrono::duration<double, std::milli> took{0};
        for (int i = 0; i < kTaps; ++i) {
            game.touch(stage::TouchPhase::began, nothing);
            const auto start = std::chrono::steady_clock::now();
            game.frames(1);
            took += std::chrono::steady_clock::now() - start;
            game.touch(stage::TouchPhase::ended, nothing);
            game.frames(1);
        }
        tap_ms = took.count() / kTaps;
    }
    stage::Stage::instance().image_saver().wait_all();
    state.counters["nodes"] = static_cast<double>(game.dump().size());
    state.counters["empty_tap_ms"] = tap_ms;
}
BENCHMARK(BM_PhotoLongVisit)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(2000);

}  // namespace
