/*
 * Plays the game in a desktop window, with the host's adverts, videos and dialogs painted over it.
 * The play loop runs in real time on mouse and keyboard, while frames, and the scripted calls that
 * wait by running it, advance in fixed steps and drop player input. Both go through step, which
 * advances the overlays, then the game, then draws the two. An input goes to the overlay that is
 * up when it begins, else to the game. A minimised window, a script's request and a pausing
 * overlay each hold the game in the background.
 */
#include "platform/desktop/desktop_session.h"

#include <SDL.h>

#include <algorithm>

#include "bridge/in_process_host.h"
#include "bridge/reward_callback.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/overlay_painter.h"
#include "scaffold/design_size.h"
#include "stage/audio/audio.h"
#include "stage/render/renderer.h"
#include "stage/run/view.h"
#include "stage/scene/scene.h"

namespace {

constexpr const char* kTitle = "Makeover";
// A longer frame (a stall, a debugger) is played as this long, so nothing jumps.
constexpr double kMaxFrameTime = 0.1;
// While minimised nothing is drawn; the loop only waits for the window to come back.
constexpr int kIdleWaitMs = 250;

bool is_back_key(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

double seconds_between(std::uint64_t from, std::uint64_t to) {
    // The counters are unsigned, so from must not be later than to, or the difference wraps to a
    // huge time. At 1,000,000 ticks a second, 16,000 ticks give 0.016.
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

stage::Vec2 mouse_point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

DesktopSession::DesktopSession(const DesktopOptions& options, GameSession::EventSink sink)
    : window_(kTitle, kDesignSize, options.window_size, options.paced, options.gles),
      overlays_([this] { reward_thread_.start(on_rewarded_video_completed); },
                GateOptions{options.game.seed, options.gate_videos}),
      banner_(std::make_shared<std::atomic<float>>(options.game.banner)),
      paced_(options.paced) {
    // Without a window, game_ and painter_ are never made, and nearly every other method uses
    // game_ unchecked, so nothing may be played on such a session.
    if (!window_.is_open())
        return;
    GamePlatform platform;
    platform.audio = stage::make_sdl_audio();
    // An InProcessHost with no methods added fails every lookup, as a host lacking them would. The
    // desktop host shares banner_ with this session, so a value from set_banner reaches both the
    // host and the drawing.
    platform.host = options.game.no_host ? std::make_unique<InProcessHost>()
                                         : make_desktop_host(overlays_, banner_);
    platform.view = std::make_unique<stage::View>(kTitle, window_.size());
    game_ = std::make_unique<GameSession>(options.game, std::move(platform), std::move(sink));
    painter_ = std::make_unique<OverlayPainter>();
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::play() {
    std::uint64_t last = SDL_GetPerformanceCounter();
    while (!finished_) {
        // Restoring the window clears minimised_ through handle. Until then last is moved up on
        // every pass, so the time spent asleep is not played as one long frame afterwards.
        if (minimised_) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kIdleWaitMs))
                handle(event, true);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const std::uint64_t start = SDL_GetPerformanceCounter();
        pump_events(true);
        // The time runs from the start of one frame to the start of the next, so the wait in pace
        // is part of it.
        step(std::min(kMaxFrameTime, seconds_between(last, start)));
        last = start;
        pace(start);
    }
}

// Runs up to count frames of kFrameTime each, whatever the real time taken, so a script plays
// alike on fast and slow machines. It stops early once the session is finished.
void DesktopSession::frames(int count) {
    for (int i = 0; i < count && !finished_; ++i) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        pump_events(false);
        step(kFrameTime);
        if (paced_)
            pace(start);
    }
}

void DesktopSession::step(double dt) {
    overlays_.advance(dt);
    // An overlay closed since the last frame lets this one run; one opened by the game
    // during it stops the next.
    sync_background();
    // Lines printed during the frame carry its number: the stage counts a frame from its
    // start, and counts none while the game is in the background.
    frame_number_.store(game_->frame_number() + (in_background_ ? 0 : 1));
    game_->frame(dt);
    sync_background();
    finished_ = finished_ || overlays_.leave_requested();
    draw();
}

// Events are polled even when player input is refused, so the window goes on answering and stale
// clicks do not pile up for a later play.
void DesktopSession::pump_events(bool player_input) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, player_input);
}

// A script owns the game's input: then only closing and resizing the window count.
void DesktopSession::handle(const SDL_Event& event, bool player_input) {
    if (event.type == SDL_QUIT) {
        finished_ = true;
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                game_->view().set_frame_size({static_cast<float>(event.window.data1),
                                              static_cast<float>(event.window.data2)});
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                // Scripted frames go on behind a minimised window, so only play lets minimising
                // pause the game.
                if (player_input)
                    minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                break;
            default:
                break;
        }
        sync_background();
        return;
    }
    if (!player_input)
        return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointer(event.type == SDL_MOUSEBUTTONDOWN ? stage::TouchPhase::began
                                                          : stage::TouchPhase::ended,
                        mouse_point(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag with the left button held; hovering is no touch.
            if (event.motion.state & SDL_BUTTON_LMASK)
                pointer(stage::TouchPhase::moved, mouse_point(event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its key-down event; the repeats are dropped so that one hold is
            // one press.
            if (is_back_key(event.key.keysym.sym) && !event.key.repeat)
                back_key(event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

// A touch goes wholly to the overlay or wholly to the game, by where it began.
void DesktopSession::pointer(stage::TouchPhase phase, stage::Vec2 view_point, int id) {
    if (phase == stage::TouchPhase::began) {
        // Decided once per touch and kept until it ends, so an overlay that opens or closes
        // halfway neither steals the touch nor leaks its end into the game. One flag serves all
        // pointer ids.
        touch_in_game_ = !overlays_.is_up();
        if (!touch_in_game_) {
            overlays_.press(game_->view().to_design(view_point));
            return;
        }
    } else if (!touch_in_game_) {
        if (phase == stage::TouchPhase::ended || phase == stage::TouchPhase::cancelled)
            overlays_.release();
        return;
    }
    game_->queue_touch(phase, view_point, id);
    if (phase == stage::TouchPhase::ended || phase == stage::TouchPhase::cancelled)
        touch_in_game_ = false;
}

void DesktopSession::back_key(bool pressed) {
    if (pressed) {
        // The release follows the press: if the press opened an overlay, the game still gets its
        // release, and a press that closed one leaves no stray release for the game.
        back_in_game_ = !overlays_.is_up();
        if (!back_in_game_) {
            overlays_.back();
            return;
        }
    } else if (!back_in_game_) {
        return;
    }
    game_->queue_back_key(pressed);
}

void DesktopSession::sync_background() {
    // Any one reason is enough, and the game is told only when the combined answer changes. If an
    // advert closes while the window is minimised, the game stays in the background until the
    // window is back.
    const bool wanted = minimised_ || script_background_ || overlays_.pauses_game();
    if (wanted == in_background_)
        return;
    in_background_ = wanted;
    if (wanted) {
        game_->background();
    } else {
        game_->foreground();
    }
}

void DesktopSession::draw() {
    draw_into(window_.renderer());
}

// Serves both the window and the offscreen screenshot. The overlays are painted last to lie over
// the scene, and with no running scene they are painted alone.
void DesktopSession::draw_into(stage::Renderer& renderer) const {
    renderer.begin();
    if (stage::Scene* scene = game_->running_scene())
        renderer.draw_tree(*scene);
    painter_->draw(renderer, overlays_, banner_->load());
    renderer.end();
}

void DesktopSession::pace(std::uint64_t frame_start) const {
    const double left =
        window_.refresh_period() - seconds_between(frame_start, SDL_GetPerformanceCounter());
    // With a period of 0.0167 s and 0.005 s used, 0.0117 s is left and the delay is 11 ms, rounded
    // down so as not to ask for too much. A late frame has a negative rest, which this test keeps
    // from the unsigned cast.
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(left * 1000));
}

void DesktopSession::touch(stage::TouchPhase phase, stage::Vec2 design_point, int pointer_id) {
    // Scripts speak in design coordinates, but pointer expects view ones, as the mouse gives them.
    pointer(phase, game_->view().to_view(design_point), pointer_id);
}

void DesktopSession::back() {
    back_key(true);
    back_key(false);
    frames(1);
}

void DesktopSession::reward() {
    game_->reward_from_host_thread();
}

void DesktopSession::background() {
    script_background_ = true;
    sync_background();
}

void DesktopSession::foreground() {
    script_background_ = false;
    sync_background();
}

void DesktopSession::set_banner(float fraction) {
    banner_->store(fraction);
}

bool DesktopSession::close_ad() {
    // The exit dialog and the gate are not adverts and are refused.
    if (!overlays_.is_up() || overlays_.kind() == OverlayKind::exit_dialog ||
        overlays_.kind() == OverlayKind::grown_up_gate)
        return false;
    // The overlay may also go away by itself during the wait, and then there is nothing left to
    // tap.
    while (!overlays_.close_button_shown() && overlays_.is_up() && !finished_)
        frames(1);
    if (overlays_.is_up())
        tap(HostOverlays::kCloseButton.center());
    return true;
}

bool DesktopSession::watch() {
    if (!overlays_.is_up() || overlays_.kind() != OverlayKind::rewarded_video)
        return false;
    while (overlays_.is_up() && !finished_)
        frames(1);
    // The end of the video starts the reward on its own thread; waiting here lets the script's
    // next line find it done.
    reward_thread_.wait();
    return true;
}

bool DesktopSession::pass_gate() {
    if (!overlays_.is_up() || overlays_.kind() != OverlayKind::grown_up_gate)
        return false;
    // Each digit's key held until the digit is in, the last one until the gate is down.
    const auto asking = [this] {
        return overlays_.is_up() && overlays_.kind() == OverlayKind::grown_up_gate && !finished_;
    };
    while (asking()) {
        const GrownUpGate& gate = overlays_.gate();
        const int entered = gate.entered();
        const stage::Vec2 key = GrownUpGate::kKeyBoxes[gate.digit_key(entered)].center();
        touch(stage::TouchPhase::began, key);
        // asking comes first so that the gate is read only while it is up. A change in the number
        // of digits entered shows that the key was taken.
        while (asking() && overlays_.gate().entered() == entered)
            frames(1);
        // The touch began on the overlay, so this release goes there too, even when the last digit
        // has already brought the gate down.
        touch(stage::TouchPhase::ended, key);
    }
    return true;
}

stage::Image DesktopSession::screenshot() const {
    // Drawn afresh at the design size, so the picture does not depend on the window's size. The
    // image is empty when no offscreen renderer can be made.
    auto renderer = stage::Renderer::create_offscreen(static_cast<int>(kDesignSize.width),
                                                      static_cast<int>(kDesignSize.height));
    if (!renderer)
        return {};
    draw_into(*renderer);
    return renderer->read_pixels();
}

std::vector<std::string> DesktopSession::dump() const {
    return game_->dump();
}

std::string DesktopSession::running_screen() const {
    return game_->running_screen();
}
