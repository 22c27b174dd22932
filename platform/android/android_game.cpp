#include "platform/android/android_game.h"

#include <memory>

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

// Pictures sent to the GPU in one frame at most: a new screen comes in over a few frames
// instead of holding one up.
constexpr int kUploadsPerFrame = 16;

Game_Application* g_app = nullptr;
std::unique_ptr<stage::Renderer> g_renderer;
stage::GlesBackend* g_gl = nullptr;  // g_renderer's backend
stage::Size g_surface;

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
    gl->set_uploads_per_frame(kUploadsPerFrame);
    g_gl = gl.get();
    g_renderer = std::make_unique<stage::Renderer>(std::move(gl), stage::Renderer::Kind::gles2);
}

}  // namespace

void start(const Folders& folders, const std::string& language, stage::Size surface,
           void* java_env) {
    resize(surface);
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
    if (g_renderer)
        g_renderer->backend().context_lost();
}

void resize(stage::Size surface) {
    g_surface = surface;
    stage::set_default_frame_size(surface);
    if (stage::View* view = stage::Stage::instance().view())
        view->set_frame_size(surface);
    if (g_gl)
        g_gl->resize(static_cast<int>(surface.width), static_cast<int>(surface.height));
}

void frame(double seconds) {
    if (!g_app)
        return;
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
    if (!g_app)
        return;
    g_app->application_did_enter_background();
    pause_host_sounds();
}

void resume() {
    if (!g_app)
        return;
    g_app->application_will_enter_foreground();
    resume_host_sounds();
}

void trim_memory(int) {
    // Every level asks for the same: what is not shown is cheap to decode again.
    if (g_app)
        stage::Stage::instance().trim_memory();
}

}  // namespace android_game
