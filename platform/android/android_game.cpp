#include "platform/android/android_game.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "app/boot.h"
#include "app/game_application.h"
#include "bridge/host_assets.h"
#include "bridge/host_audio.h"
#include "platform/android/jni_host_channel.h"
#include "scaffold/design_size.h"
#include "stage/assets/files.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/render/gles_backend.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"

namespace android_game {
namespace {

// The game's own state, reached under g_game only. Recursive: a host method the frame calls
// may call an entry point back on the same thread (a pause from inside an advert's call).
std::recursive_mutex g_game;
std::unique_ptr<stage::Renderer> g_renderer;
stage::GlesBackend* g_gl = nullptr;  // g_renderer's backend
// The last size reported, in pixels. It is kept before any renderer exists because make_renderer
// reads it.
stage::Size g_surface;

// Read without the lock: touches and keys from any thread are queued once the game is up.
std::atomic<Game_Application*> g_app{nullptr};

// What a host may report from any thread without waiting for a frame to end: the frame takes
// it on its own thread before it runs, since the GPU's objects and the picture table are the
// frame's.
struct Reported {
    std::mutex lock;
    std::optional<stage::Size> surface;
    bool context_lost = false;
    std::atomic<bool> trim{false};
};
Reported g_reported;

void use_assets(const std::string& asset_dir) {
    if (asset_dir.empty()) {
        stage::set_asset_reader(read_asset_from_host);
    } else {
        stage::set_asset_search_paths({asset_dir});
    }
}

void make_renderer() {
    auto gl = stage::GlesBackend::for_bound_surface(kDesignSize, static_cast<int>(g_surface.width),
                                                    static_cast<int>(g_surface.height));
    // A new screen comes in over a few frames instead of holding one up.
    gl->set_upload_bytes_per_frame(stage::GlesBackend::kScreenUploadBytesPerFrame);
    g_gl = gl.get();
    g_renderer = std::make_unique<stage::Renderer>(std::move(gl), stage::Renderer::Kind::gles2);
}

// The surface's size in pixels, for the view and the renderer.
void use_surface(stage::Size surface) {
    if (!stage::has_area(surface)) {
        stage::log_once("android:surface size",
                        "surface of %g x %g pixels refused: the last good size stays",
                        surface.width, surface.height);
        return;
    }
    g_surface = surface;
    stage::set_default_frame_size(surface);
    if (stage::View* view = stage::Stage::instance().view())
        view->set_frame_size(surface);
    if (g_gl)
        g_gl->resize(static_cast<int>(surface.width), static_cast<int>(surface.height));
}

// What the host reported since the last frame, on the frame's thread.
void take_reports() {
    std::optional<stage::Size> surface;
    bool context_lost = false;
    {
        const std::lock_guard<std::mutex> lock(g_reported.lock);
        surface.swap(g_reported.surface);
        std::swap(context_lost, g_reported.context_lost);
    }
    if (context_lost && g_renderer)
        g_renderer->backend().context_lost();
    if (surface)
        use_surface(*surface);
    if (g_reported.trim.exchange(false))
        stage::Stage::instance().trim_memory();
}

}  // namespace

void start(const Folders& folders, const std::string& language, stage::Size surface,
           void* java_env) {
    const std::lock_guard<std::recursive_mutex> game(g_game);
    take_reports();
    use_surface(surface);
    if (g_app) {
        tell_new_host_sounds();
        return;
    }
    stage::use_system_log(kLogTag);
    use_assets(folders.asset_dir);
    make_renderer();
    BootPlatform boot;
    boot.data_dir = folders.data_dir;
    boot.settings_dir = folders.preferences_dir;
    boot.settings_name = folders.preferences_name;
    boot.language = language;
    boot.audio = std::make_unique<stage::Audio>(make_host_audio());
    boot.host = std::make_unique<JniHostChannel>();
    prepare_platform(std::move(boot));
    g_app = launch_game(java_env);
}

void surface_created() {
    const std::lock_guard<std::mutex> lock(g_reported.lock);
    g_reported.context_lost = true;
}

void resize(stage::Size surface) {
    const std::lock_guard<std::mutex> lock(g_reported.lock);
    g_reported.surface = surface;
}

void frame(double seconds) {
    const std::lock_guard<std::recursive_mutex> game(g_game);
    if (!g_app)
        return;
    take_reports();
    const bool drawable = stage::gl_context_current();
    if (!drawable)
        stage::log_once("android:no-gl", "no GL context on the frame's thread: frames not drawn");
    stage::Stage::instance().set_renderer(drawable ? g_renderer.get() : nullptr);
    stage::Stage::instance().frame(seconds);
}

void touch(stage::TouchPhase phase, int pointer, stage::Vec2 surface_point) {
    if (g_app)
        stage::Stage::instance().input().queue_touch(phase, pointer, surface_point);
}

void back_key(bool pressed) {
    if (g_app)
        stage::Stage::instance().input().queue_key(stage::Key::back, pressed);
}

void pause() {
    const std::lock_guard<std::recursive_mutex> game(g_game);
    if (!g_app)
        return;
    g_app.load()->application_did_enter_background();
    pause_host_sounds();
}

void resume() {
    const std::lock_guard<std::recursive_mutex> game(g_game);
    if (!g_app)
        return;
    g_app.load()->application_will_enter_foreground();
    resume_host_sounds();
}

void trim_memory(int) {
    // Every level asks for the same: what is not shown is cheap to decode again.
    g_reported.trim = true;
}

}  // namespace android_game
