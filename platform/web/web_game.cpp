#include "platform/web/web_game.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>

#include "app/boot.h"
#include "app/game_application.h"
#include "bridge/host_audio.h"
#include "bridge/reward_callback.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_host_channel.h"
#include "stage/audio/audio.h"
#include "stage/render/image_saver.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"

namespace web_game {
namespace {

// The game's log lines of every frame (the banner poll and the hub's), left off the console.
constexpr const char* kEveryFramePrefixes[] = {"Get Scale Height ", "continues call= "};
constexpr const char* kEveryFrameLines[] = {"4.1", "5"};

// A frame after the tab slept (or the debugger stopped it) runs as one long frame, not as a
// jump of the whole gap.
constexpr double kLongestFrame = 0.25;
// A frame whose work takes longer than this is a hitch a player sees.
constexpr double kHitchMs = 50;
// While the page is hidden no frame runs: the folder is copied to IndexedDB on a timer instead.
constexpr double kHiddenSaveMs = 1000;

Game_Application* g_app = nullptr;
std::unique_ptr<WebCanvas> g_canvas;
double g_last_time = 0;
bool g_hidden = false;     // the page is hidden
bool g_advert_up = false;  // the host's advert or video covers the game
bool g_dialog_up = false;  // the host's exit dialog takes the keys
bool g_in_background = false;
bool g_left = false;  // the player left through the exit dialog
bool g_files_changed = false;
int g_store_writes = 0;
bool g_pointer_down = false;
bool g_back_pressed = false;  // the game was given the back key's press
bool g_drawn = false;         // a frame was drawn (the page's figure of load to first frame)
// The frames' work after the first: the longest, and how many were hitches.
double g_longest_ms = 0;
int g_hitches = 0;
int g_frames = 0;

// The JavaScript bodies are left as written: clang-format would split their operators.
// clang-format off

// Copies the data folder to IndexedDB (host.js: one copy at a time, a failed one tried again).
EM_JS(void, save_data_folder, (), {
    if (Module.saveDataFolder)
        Module.saveDataFolder();
});

// The game's log is for its developers: hidden in a browser's console unless asked for.
EM_JS(void, log_debug, (const char* line), {
    console.debug(UTF8ToString(line));
});

// The page is told of the first frame (it takes its loading bar away) and of the frames whose
// work took longest after it.
EM_JS(void, report_first_frame, (), {
    Module.firstFrameAt = performance.now();
    if (Module.onFirstFrame)
        Module.onFirstFrame();
});

EM_JS(void, report_frame_times, (double longest_ms, int over_ms, int frames), {
    Module.frameTimes = { longestMs: longest_ms, overLimit: over_ms, frames: frames };
});

EM_JS(void, report_no_webgl, (), {
    if (Module.noWebGL)
        Module.noWebGL();
});

// Where the canvas's top left corner is in the window, in CSS pixels.
EM_JS(void, canvas_corner, (float* x, float* y), {
    const box = Module.canvas.getBoundingClientRect();
    HEAPF32[x >> 2] = box.left;
    HEAPF32[y >> 2] = box.top;
});

// clang-format on

void save_if_written() {
    const int writes = stage::Stage::instance().settings().disk_writes();
    if (writes == g_store_writes && !g_files_changed)
        return;
    g_store_writes = writes;
    g_files_changed = false;
    save_data_folder();
}

void count_frame(double ms) {
    ++g_frames;
    const bool hitch = ms > kHitchMs;
    g_hitches += hitch ? 1 : 0;
    if (hitch || ms > g_longest_ms) {
        g_longest_ms = std::max(g_longest_ms, ms);
        report_frame_times(g_longest_ms, g_hitches, g_frames);
    }
}

EM_BOOL frame(double now_ms, void*) {
    const double seconds = g_last_time > 0 ? (now_ms - g_last_time) / 1000 : 0;
    g_last_time = now_ms;
    if (g_left)
        return EM_FALSE;
    if (g_hidden || g_canvas->lost())
        return EM_TRUE;
    const double started = emscripten_get_now();
    g_canvas->fit();
    stage::Stage::instance().set_renderer(&g_canvas->renderer());
    stage::Stage::instance().frame(std::clamp(seconds, 0.0, kLongestFrame));
    save_if_written();
    if (!g_drawn) {
        g_drawn = true;
        report_first_frame();
    } else {
        count_frame(emscripten_get_now() - started);
    }
    return EM_TRUE;
}

void save_while_hidden(void*) {
    if (g_hidden)
        save_if_written();
}

void pointer(stage::TouchPhase phase, int id, stage::Vec2 css_point) {
    stage::Stage::instance().input().queue_touch(phase, id, g_canvas->to_surface(css_point));
}

// The release is listened for on the whole window (a press may end off the canvas), so every
// point is taken from the window's corner.
EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void*) {
    float left = 0, top = 0;
    canvas_corner(&left, &top);
    const stage::Vec2 at{static_cast<float>(e->clientX) - left,
                         static_cast<float>(e->clientY) - top};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        g_pointer_down = true;
        pointer(stage::TouchPhase::began, 0, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && g_pointer_down) {
        pointer(stage::TouchPhase::moved, 0, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && g_pointer_down) {
        g_pointer_down = false;
        pointer(stage::TouchPhase::ended, 0, at);
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

stage::TouchPhase touch_phase(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return stage::TouchPhase::began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return stage::TouchPhase::moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return stage::TouchPhase::ended;
        default:
            return stage::TouchPhase::cancelled;
    }
}

// Touch pointers are numbered after the mouse's 0.
EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged)
            pointer(touch_phase(type), 1 + static_cast<int>(t.identifier),
                    {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    return EM_TRUE;
}

// The game answers the back key as it is released. A press that closed one of the host's
// overlays (host.js answers it) is not the game's, and so neither is its release.
EM_BOOL key(int type, const EmscriptenKeyboardEvent* e, void*) {
    const std::string name = e->key;
    if (name != "Escape" && name != "Backspace")
        return EM_FALSE;
    if (e->repeat)
        return EM_TRUE;
    const bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool overlay_up = g_advert_up || g_dialog_up;
    if (!overlay_up && (pressed || g_back_pressed))
        stage::Stage::instance().input().queue_key(stage::Key::back, pressed);
    g_back_pressed = pressed && !overlay_up;
    return EM_TRUE;
}

// The game is in the background while the page is hidden or an advert covers it.
void sync_background() {
    const bool background = g_hidden || g_advert_up;
    if (background == g_in_background)
        return;
    g_in_background = background;
    if (background) {
        g_app->application_did_enter_background();
        pause_host_sounds();
    } else {
        g_app->application_will_enter_foreground();
        resume_host_sounds();
    }
}

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    g_hidden = e->hidden;
    if (!g_hidden)
        g_last_time = 0;
    sync_background();
    return EM_TRUE;
}

void listen() {
    const char* canvas = WebCanvas::kSelector;
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, key);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, visibility);
}

void log_to_console(const std::string& line) {
    for (const char* prefix : kEveryFramePrefixes) {
        if (line.rfind(prefix, 0) == 0)
            return;
    }
    for (const char* every_frame : kEveryFrameLines) {
        if (line == every_frame)
            return;
    }
    log_debug(line.c_str());
}

// The browser's "fr-FR" is the device's "fr".
std::string language_code(const std::string& browser) {
    return browser.substr(0, browser.find('-'));
}

}  // namespace

bool start(const std::string& language) {
    g_canvas = WebCanvas::open();
    if (!g_canvas) {
        report_no_webgl();
        return false;
    }
    g_canvas->bound_uploads(stage::GlesBackend::kScreenUploadBytesPerFrame);
    BootPlatform boot;
    boot.data_dir = kDataDir;
    boot.language = language_code(language);
    boot.log = log_to_console;
    boot.audio = std::make_unique<stage::Audio>(make_host_audio());
    boot.host = std::make_unique<WebHostChannel>();
    prepare_platform(std::move(boot));
    stage::Stage::instance().image_saver().set_observer(
        [](const std::string&, bool ok) { g_files_changed = g_files_changed || ok; });
    g_app = launch_game(nullptr);
    listen();
    emscripten_request_animation_frame_loop(frame, nullptr);
    emscripten_set_interval(save_while_hidden, kHiddenSaveMs, nullptr);
    return true;
}

}  // namespace web_game

extern "C" {

// The page's host reports a rewarded video watched to its end. The unlock goes to IndexedDB at
// once: the page may be hidden, with no frame to copy it.
EMSCRIPTEN_KEEPALIVE void callCppMethod() {
    on_rewarded_video_completed();
    web_game::save_if_written();
}

// The page's host shows or hides an overlay: an advert or video (`advert`) puts the game in
// the background; either kind takes the keys.
EMSCRIPTEN_KEEPALIVE void makeover_overlay_shown(int up, int advert) {
    web_game::g_advert_up = up && advert;
    web_game::g_dialog_up = up && !advert;
    web_game::sync_background();
}

// The player answered yes to the exit dialog: the frames stop and the sound with them.
EMSCRIPTEN_KEEPALIVE void makeover_leave() {
    web_game::g_left = true;
    pause_host_sounds();
}
}
