// What pictures cost in memory and in frames: the peak memory of the whole tour against a run
// to the photo only, the picture bytes the GL path holds after the tour against those of the
// screen it ends on, the module thread's longest frames when makeup first appears and when a
// photo is taken on GL, a draw walk and touch begin with many effects played out, and the
// photo popup's software frame against the hub's. Each figure is a ratio or a time in one run.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"
#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
#include "stage/render/gles_backend.h"
#include "stage/render/image_saver.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/scene/draw_order.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "tests/support/egl_context.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 768, kHeight = 1024;
constexpr const char* kPhotoOnly[] = {"10-loading.script", "20-home.script", "30-hub.script",
                                      "80-photo.script"};
constexpr stage::Vec2 kPhotoTile{539.743774f, 850};
constexpr stage::Vec2 kMakeupTile{519.77655f, 450};
constexpr stage::Vec2 kCamera{85, 750};
constexpr stage::Vec2 kPopupClose{610, 950};
constexpr stage::Vec2 kNowhere{700, 40};
constexpr int kFinishedEffects = 30000;

std::vector<std::string> tour_pieces(bool photo_only) {
    std::vector<std::string> pieces;
    for (const auto& entry : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "tour")) {
        const std::string name = entry.path().filename().string();
        const bool wanted =
            !photo_only || std::count(std::begin(kPhotoOnly), std::end(kPhotoOnly), name) > 0;
        if (entry.path().extension() == ".script" && wanted)
            pieces.push_back(entry.path().string());
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// A folder of its own for a run's data and pictures, gone afterwards.
struct Folder {
    Folder() {
        char pattern[] = "/tmp/makeover-pictures-bench-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() { fs::remove_all(path); }
    std::string path;
};

// The high-water mark of a running process's own memory in MB (VmHWM), 0 once it has gone.
// Not its ru_maxrss: Linux starts a spawned child's at the size of the process that spawned it.
double own_peak_mb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Peak resident memory in MB of the headless program playing the pieces, read from the child
// itself every few milliseconds until it ends; 0 when it failed.
double peak_mb_of_program(const std::vector<std::string>& pieces) {
    Folder folder;
    std::vector<std::string> args = {
        MAKEOVER_PROGRAM, "--headless",           "--data", folder.path + "/data",
        "--shots",        folder.path + "/shots", "--log",  "^$"};
    for (const std::string& piece : pieces) {
        args.push_back("--script");
        args.push_back(piece);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, MAKEOVER_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    double peak = 0;
    constexpr timespec kPoll{0, 2'000'000};
    while (waitpid(child, &status, WNOHANG) == 0) {
        peak = std::max(peak, own_peak_mb(child));
        nanosleep(&kPoll, nullptr);
    }
    const bool played = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return played ? peak : 0;
}

void BM_TourPeakMemory(benchmark::State& state) {
    double whole = 0, photo = 0;
    for (auto _ : state) {
        whole = peak_mb_of_program(tour_pieces(false));
        photo = peak_mb_of_program(tour_pieces(true));
    }
    if (whole == 0 || photo == 0) {
        state.SkipWithError("the headless program did not play the tour");
        return;
    }
    state.counters["whole_tour_MB"] = whole;
    state.counters["photo_only_MB"] = photo;
    state.counters["whole_over_photo"] = whole / photo;
}
BENCHMARK(BM_TourPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

test_support::EglContext& gl_context() {
    static test_support::EglContext context(kWidth, kHeight);
    return context;
}

// A headless game whose frames the stage draws with GLES2 into an image, as on Android.
class GlGame {
  public:
    GlGame() {
        options_.data_dir = folder_.path;
        game_ = std::make_unique<HeadlessGame>(options_, [](const std::string&) {});
        renderer_ =
            stage::Renderer::create_offscreen(kWidth, kHeight, stage::Renderer::Kind::gles2);
        // As the Android platform bounds the uploads of its frames.
        static_cast<stage::GlesBackend&>(renderer_->backend())
            .set_upload_bytes_per_frame(stage::GlesBackend::kScreenUploadBytesPerFrame);
        stage::Stage::instance().set_renderer(renderer_.get());
    }
    ~GlGame() { stage::Stage::instance().set_renderer(nullptr); }

    HeadlessGame& game() { return *game_; }
    // The module thread's CPU time of one frame, in ms.
    double frame_ms() {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        game_->frames(1);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    }
    // The longest of the next frames, in ms of the module thread.
    double longest_frame_ms(int frames) {
        double longest = 0;
        for (int i = 0; i < frames; ++i)
            longest = std::max(longest, frame_ms());
        return longest;
    }
    void on_hub() {
        game_->frames(1);
        stage::Stage::instance().replace_scene(hub_scene());
        game_->frames(30);
        stage::Stage::instance().textures().wait_for_decodes(10);
        game_->frames(30);
    }

  private:
    Folder folder_;
    HeadlessOptions options_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<stage::Renderer> renderer_;
};

bool gl_ready(benchmark::State& state) {
    if (gl_context().ok())
        return true;
    state.SkipWithError(gl_context().failure().c_str());
    return false;
}

// A piece's text without its pictures, which are not what is measured.
std::string without_shots(const std::string& piece) {
    std::ifstream in(piece);
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) != 0)
            text += line + "\n";
    }
    return text;
}

// The decoded bytes of the distinct pictures the running scene draws.
std::size_t scene_picture_bytes() {
    stage::DrawList commands;
    stage::collect_draw_commands(*stage::Stage::instance().running_scene(), commands);
    std::set<const stage::Texture*> pictures;
    for (const stage::DrawCommand& command : commands.commands()) {
        if (command.texture)
            pictures.insert(command.texture);
    }
    std::size_t bytes = 0;
    for (const stage::Texture* picture : pictures)
        bytes += picture->pixel_bytes();
    return bytes;
}

void BM_GlTourPictureBytes(benchmark::State& state) {
    if (!gl_ready(state))
        return;
    double held = 0, shown = 0;
    for (auto _ : state) {
        Folder folder;
        HeadlessOptions game;
        game.data_dir = folder.path;
        ScriptOptions options;
        options.shots_dir = folder.path + "/shots";
        options.shown = [](const std::string&) { return false; };
        std::ostringstream out, err;
        // Every picture drawn goes to the GPU whatever the target's size: a small one keeps
        // Mesa's rasteriser from taking minutes.
        auto renderer = stage::Renderer::create_offscreen(64, 64, stage::Renderer::Kind::gles2);
        ScriptRunner runner(game, options, out, err);
        stage::Stage::instance().set_renderer(renderer.get());
        std::vector<Script> scripts;
        for (const std::string& piece : tour_pieces(false))
            scripts.push_back({piece, without_shots(piece)});
        if (runner.run(scripts) != 0) {
            state.SkipWithError(("the tour stopped: " + err.str()).c_str());
            return;
        }
        held = static_cast<double>(stage::GlesBackend::gpu_texture_bytes() +
                                   stage::Stage::instance().textures().held_bytes());
        shown = static_cast<double>(scene_picture_bytes());
        stage::Stage::instance().set_renderer(nullptr);
    }
    state.counters["held_MB"] = held / (1 << 20);
    state.counters["running_scene_MB"] = shown / (1 << 20);
    state.counters["held_over_scene"] = held / shown;
}
BENCHMARK(BM_GlTourPictureBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// From the hub's makeup tile: the longest frame of makeup's first second.
void BM_GlMakeupFirstFrames(benchmark::State& state) {
    if (!gl_ready(state))
        return;
    double longest = 0;
    for (auto _ : state) {
        GlGame gl;
        gl.on_hub();
        gl.game().tap(kMakeupTile);
        longest = gl.longest_frame_ms(60);
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_GlMakeupFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// On the photo, 20 photos in a row: every frame of each photo's second from the camera tap
// (the capture, its reading back, the popup opening), in ms of the module thread, the worst
// and the median of the photos' longest frames; the worst by the wall clock too, which also
// counts waiting for the GPU.
void BM_GlCaptureFrames(benchmark::State& state) {
    if (!gl_ready(state))
        return;
    constexpr int kPhotos = 20;
    std::vector<double> longest;
    double worst_wall = 0;
    for (auto _ : state) {
        GlGame gl;
        gl.on_hub();
        gl.game().tap(kPhotoTile);
        gl.game().frames(60);
        stage::Stage::instance().textures().wait_for_decodes(10);
        gl.game().frames(60);
        for (int photo = 0; photo < kPhotos; ++photo) {
            gl.game().touch(stage::TouchPhase::began, kCamera);
            double photo_longest = gl.frame_ms();
            gl.game().touch(stage::TouchPhase::ended, kCamera);
            for (int frame = 0; frame < 60; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                photo_longest = std::max(photo_longest, gl.frame_ms());
                worst_wall = std::max(worst_wall, std::chrono::duration<double, std::milli>(
                                                      std::chrono::steady_clock::now() - start)
                                                      .count());
            }
            longest.push_back(photo_longest);
            gl.game().tap(kPopupClose);
            gl.game().frames(60);
        }
        stage::Stage::instance().image_saver().wait_all();
    }
    std::sort(longest.begin(), longest.end());
    state.counters["photos"] = static_cast<double>(longest.size());
    state.counters["worst_ms"] = longest.back();
    state.counters["median_ms"] = longest[longest.size() / 2];
    state.counters["worst_wall_ms"] = worst_wall;
}
BENCHMARK(BM_GlCaptureFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// A quick child on a slow phone: the four activities replaced one a frame, before their
// pictures have decoded, then the hub; the pictures and their MB the hub holds once every
// decode has finished, against those it holds when it is reached at leisure.
void BM_HubPicturesAfterQuickSwitches(benchmark::State& state) {
    Folder folder;
    HeadlessOptions options;
    options.data_dir = folder.path;
    HeadlessGame game(options, [](const std::string&) {});
    stage::Stage& st = stage::Stage::instance();
    const auto settle = [&] {
        game.frames(5);
        st.textures().wait_for_decodes(30);
        game.frames(1);
    };
    game.frames(1);
    st.replace_scene(hub_scene());
    settle();
    st.replace_scene(spa_screen_playarea::scene());
    settle();
    st.replace_scene(hub_scene());
    settle();
    const int at_leisure = st.textures().size();
    int pictures = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (auto* next : {&Makeup_screen_playarea::scene, &Dressup_playarea::scene,
                           &photo_view_playarea::scene, &spa_screen_playarea::scene}) {
            st.replace_scene(next());
            game.frames(1);
        }
        st.replace_scene(hub_scene());
        settle();
        pictures = st.textures().size();
        bytes = st.textures().held_bytes();
    }
    state.counters["hub_pictures"] = pictures;
    state.counters["hub_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["at_leisure_pictures"] = at_leisure;
}
BENCHMARK(BM_HubPicturesAfterQuickSwitches)->Unit(benchmark::kMillisecond)->Iterations(1);

// The hub's draw walk and a touch that begins and ends on nothing, in ms.
double walk_and_touch_ms(HeadlessGame& game, int rounds) {
    stage::DrawList commands;
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    for (int i = 0; i < rounds; ++i) {
        commands.clear();
        stage::collect_draw_commands(*stage::Stage::instance().running_scene(), commands);
        game.touch(stage::TouchPhase::began, kNowhere);
        game.frames(1);
        game.touch(stage::TouchPhase::ended, kNowhere);
        game.frames(1);
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return ((end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6) / rounds;
}

void BM_WalkAndTouchWithFinishedEffects(benchmark::State& state) {
    Folder folder;
    HeadlessOptions options;
    options.data_dir = folder.path;
    HeadlessGame game(options, [](const std::string&) {});
    game.frames(1);
    stage::Stage::instance().replace_scene(hub_scene());
    game.frames(120);
    constexpr int kRounds = 50;
    double none = 0, many = 0;
    for (auto _ : state) {
        none = walk_and_touch_ms(game, kRounds);
        stage::Node& layer = *stage::Stage::instance().running_scene()->children().front();
        for (int i = 0; i < kFinishedEffects; ++i) {
            auto burst = stage::ParticleEmitter::create("ExplodingRing.plist");
            burst->set_position(100 + i % 500, 600);
            layer.add_child(std::move(burst), 20);
        }
        game.frames(240);
        many = walk_and_touch_ms(game, kRounds);
    }
    state.counters["none_ms"] = none;
    state.counters["finished_ms"] = many;
    state.counters["finished_over_none"] = many / none;
}
BENCHMARK(BM_WalkAndTouchWithFinishedEffects)->Unit(benchmark::kMillisecond)->Iterations(1);

// The software canvas's frame of a scene, in ms: the best of a few rounds, so that a busy
// machine's pauses stay out of it.
double software_frame_ms(const stage::Node& scene) {
    auto renderer =
        stage::Renderer::create_offscreen(kWidth, kHeight, stage::Renderer::Kind::software);
    constexpr int kRounds = 7, kFrames = 20;
    renderer->begin();
    renderer->draw_tree(scene);
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        for (int i = 0; i < kFrames; ++i) {
            renderer->begin();
            renderer->draw_tree(scene);
            renderer->end();
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        const double ms = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
        best = std::min(best, ms / kFrames);
    }
    return best;
}

void BM_PhotoPopupOverHubSoftwareFrame(benchmark::State& state) {
    Folder folder;
    HeadlessOptions options;
    options.data_dir = folder.path;
    HeadlessGame game(options, [](const std::string&) {});
    game.frames(1);
    stage::Stage::instance().replace_scene(hub_scene());
    game.frames(120);
    double hub = 0, popup = 0;
    for (auto _ : state) {
        hub = software_frame_ms(*stage::Stage::instance().running_scene());
        game.tap(kPhotoTile);
        game.frames(60);
        game.tap(kCamera);
        game.frames(90);
        popup = software_frame_ms(*stage::Stage::instance().running_scene());
    }
    stage::Stage::instance().image_saver().wait_all();
    state.counters["hub_ms"] = hub;
    state.counters["popup_ms"] = popup;
    state.counters["popup_over_hub"] = popup / hub;
}
BENCHMARK(BM_PhotoPopupOverHubSoftwareFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
