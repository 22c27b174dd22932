#include "platform/web/web_tour.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"
#include "platform/web/web_canvas.h"
#include "scaffold/design_size.h"
#include "stage/assets/texture.h"
#include "stage/run/stage.h"

namespace web_tour {
namespace {

constexpr const char* kDataDir = "/tour-data";
// A frame whose work takes longer than this is a hitch a player sees.
constexpr double kHitchMs = 50;
// The longest wait for the pictures asked for before a frame.
constexpr double kDecodeWaitSeconds = 10;

struct FrameTimes {
    void add(double ms) {
        ++count;
        total_ms += ms;
        longest_ms = std::max(longest_ms, ms);
        hitches += ms > kHitchMs ? 1 : 0;
    }
    double mean_ms() const { return count ? total_ms / count : 0.0; }

    int count = 0;
    int hitches = 0;
    double longest_ms = 0;
    double total_ms = 0;
};

// The whole tour's (after its first frame), and each screen's.
struct TourTimes {
    double first_ms = -1;
    FrameTimes all;
    std::map<std::string, FrameTimes> screens;
};

/// The headless game with its frames drawn into the canvas.
class CanvasGame : public ScriptedGame {
  public:
    CanvasGame(WebCanvas& canvas, GameSession::EventSink sink, TourTimes& times)
        : canvas_(canvas), times_(times) {
        HeadlessOptions options;
        options.data_dir = kDataDir;
        game_ = std::make_unique<HeadlessGame>(options, std::move(sink));
        // Comes after the headless game is made, so that the canvas's renderer is the one left in
        // place for the frames that follow.
        stage::Stage::instance().set_renderer(&canvas_.renderer());
    }

    void frames(int count) override {
        for (int i = 0; i < count; ++i) {
            // The decodes run on threads of their own: the frame's time is the frame thread's
            // work, as a player's page (which draws a picture once decoded) has it.
            stage::Stage::instance().textures().wait_for_decodes(kDecodeWaitSeconds);
            const double start = emscripten_get_now();
            game_->frames(1);
            // A read waits for the GPU (glFinish does not in a browser).
            unsigned char pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            const double ms = emscripten_get_now() - start;
            if (times_.first_ms < 0) {
                times_.first_ms = ms;
                continue;
            }
            times_.all.add(ms);
            times_.screens[game_->running_screen()].add(ms);
        }
    }
    void touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer = 0) override {
        game_->touch(phase, design_point, pointer);
    }
    void back() override { game_->back(); }
    void reward() override { game_->reward(); }
    void background() override { game_->background(); }
    void foreground() override { game_->foreground(); }
    void set_banner(float fraction) override { game_->set_banner(fraction); }
    bool close_ad() override { return true; }
    bool watch() override { return true; }
    bool pass_gate() override { return true; }
    std::uint64_t frame_number() const override { return game_->frame_number(); }
    // What the last frame drew into the canvas.
    stage::Image screenshot() const override { return canvas_.renderer().read_pixels(); }
    std::vector<std::string> dump() const override { return game_->dump(); }
    std::string running_screen() const override { return game_->running_screen(); }

  private:
    WebCanvas& canvas_;
    TourTimes& times_;
    std::unique_ptr<HeadlessGame> game_;
};

std::vector<Script> read_scripts(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".script")
            files.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting makes runs repeatable. The order is by text:
    // "10.script" plays before "2.script".
    std::sort(files.begin(), files.end());
    std::vector<Script> scripts;
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        scripts.push_back({file, text.str()});
    }
    return scripts;
}

}  // namespace

int play(const std::string& folder) {
    std::unique_ptr<WebCanvas> canvas = WebCanvas::open();
    if (!canvas)
        return 1;
    canvas->fix_size(kDesignSize);
    TourTimes times;
    ScriptOptions options;
    options.shots_dir = kShotsDir;
    options.index = true;
    // Tens of thousands of lines: a file of the shots folder, not the console.
    std::filesystem::create_directories(kShotsDir);
    std::ofstream log(std::string(kShotsDir) + "/play.log");
    ScriptRunner runner(
        [&](GameSession::EventSink sink) {
            return std::make_unique<CanvasGame>(*canvas, std::move(sink), times);
        },
        options, log, std::cerr);
    const int status = runner.run(read_scripts(folder));
    std::printf(
        "web tour: first frame %.2f ms; then %d frames, longest %.2f ms, %d over %.0f ms, "
        "mean %.3f ms\n",
        times.first_ms, times.all.count, times.all.longest_ms, times.all.hitches, kHitchMs,
        times.all.mean_ms());
    for (const auto& [screen, frames] : times.screens)
        std::printf(
            "web tour screen %s: %d frames, longest %.2f ms, %d over %.0f ms, mean %.3f ms\n",
            screen.c_str(), frames.count, frames.longest_ms, frames.hitches, kHitchMs,
            frames.mean_ms());
    std::fflush(stdout);
    EM_ASM({ Module.tourStatus = $0; }, status);
    return status;
}

}  // namespace web_tour
