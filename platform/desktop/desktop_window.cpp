/*
 * Opens an SDL window and puts a stage::Renderer on it, over one of two backends: a software
 * canvas uploaded as a texture, or GLES2 drawing straight into the window. The constructor opens
 * the video subsystem, the window, the presenter or GL context and then the renderer, each needing
 * the one before. A failure is logged and leaves renderer_ null, which is how is_open() knows.
 * Both backends ask for the output size at every begin(), so a resized window needs no call from
 * outside.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <cmath>

#include "stage/base/log.h"
#include "stage/render/gles_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/software_canvas.h"

namespace {

// Room left for the desktop's panels and the window's title bar.
constexpr double kDesktopHeightShare = 0.85;
// Used when there is no window or its display does not tell its rate.
constexpr int kFallbackRefreshRate = 60;

// The largest window of the design's shape that fits the desktop's height.
stage::Size fitting_size(stage::Size design) {
    SDL_DisplayMode mode;
    // Display 0 is asked because no window exists yet. If its mode is unknown, the design size is
    // used as it is.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return design;
    // For a design of 768 by 1024 on a desktop 1080 high, the height is 918 and the width 918 *
    // 768 / 1024 = 688.5, rounded to 689.
    const double height = std::floor(mode.h * kDesktopHeightShare);
    return {static_cast<float>(std::round(height * design.width / design.height)),
            static_cast<float>(height)};
}

// The video subsystem (and so the display connection) is opened once and kept for the process:
// reconnecting for every window fails now and then on a busy X server.
bool open_video() {
    // The static is set on the first call, and a failure is remembered too: after three failed
    // attempts, later windows fail at once without trying again.
    static const bool opened = [] {
        constexpr int kAttempts = 3;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                return true;
            // There is no wait after the last attempt, so a complete failure sleeps for 400 ms in
            // all.
            if (attempt < kAttempts)
                SDL_Delay(200);
        }
        return false;
    }();
    return opened;
}

// The software canvas, shown in the window through an SDL renderer.
class WindowCanvas : public stage::RenderBackend {
  public:
    // Takes over the presenter and destroys it with the canvas. The canvas starts empty and gets
    // its size in the first begin().
    WindowCanvas(SDL_Renderer* presenter, stage::Size design)
        : presenter_(presenter), canvas_(design, 0, 0) {}
    // The texture belongs to the renderer, so it has to go first.
    ~WindowCanvas() override {
        if (frame_)
            SDL_DestroyTexture(frame_);
        SDL_DestroyRenderer(presenter_);
    }

    void begin(stage::Color4B clear) override {
        // The window may have been resized since the last frame.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(presenter_, &width, &height);
        // Canvas and texture are replaced together, because end() uploads the canvas's rows into a
        // texture of the same size. A texture that could not be created is tried again on the next
        // frame.
        if (!frame_ || width != canvas_.pixels().width() || height != canvas_.pixels().height()) {
            canvas_.resize(width, height);
            if (frame_)
                SDL_DestroyTexture(frame_);
            // RGBA32 means the bytes R, G, B, A in memory order on any machine, four to a pixel,
            // which matches the row length of width * 4 given in end().
            frame_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
        }
        canvas_.begin(clear);
    }
    void draw(const stage::DrawList& list) override { canvas_.draw(list); }
    void end() override {
        // Without a texture there is nothing to present, so the frame is skipped.
        if (!frame_)
            return;
        SDL_UpdateTexture(frame_, nullptr, canvas_.pixels().data().data(),
                          canvas_.pixels().width() * 4);
        SDL_RenderCopy(presenter_, frame_, nullptr, nullptr);
        SDL_RenderPresent(presenter_);
    }
    stage::Image read_pixels() const override { return canvas_.read_pixels(); }

  private:
    SDL_Renderer* presenter_;
    SDL_Texture* frame_ = nullptr;
    stage::SoftwareCanvas canvas_;
};

// GLES2 drawing into the window's own framebuffer. Its pictures are drawn offscreen: the back
// buffer is undefined once swapped, so the window cannot be read.
class WindowGles : public stage::RenderBackend {
  public:
    // The backend attaches to the surface that is bound now, so the window's GL context must
    // already be current.
    WindowGles(SDL_Window* window, stage::Size design)
        : window_(window), gl_(stage::GlesBackend::for_bound_surface(design, 0, 0)) {}

    void begin(stage::Color4B clear) override {
        int width = 0, height = 0;
        // The drawable's size is in pixels, which is what the framebuffer needs; the window's size
        // may be in other units.
        SDL_GL_GetDrawableSize(window_, &width, &height);
        gl_->resize(width, height);
        gl_->begin(clear);
    }
    void draw(const stage::DrawList& list) override { gl_->draw(list); }
    void end() override {
        gl_->end();
        SDL_GL_SwapWindow(window_);
    }
    stage::Image read_pixels() const override { return {}; }

  private:
    SDL_Window* window_;
    std::unique_ptr<stage::GlesBackend> gl_;
};

// Tries for a presenter that waits for the display and accepts any other if there is none. The
// WindowCanvas becomes the presenter's owner.
std::unique_ptr<stage::Renderer> software_renderer(SDL_Window* window, stage::Size design) {
    SDL_Renderer* presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!presenter)
        presenter = SDL_CreateRenderer(window, -1, 0);
    if (!presenter) {
        stage::log("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<stage::Renderer>(std::make_unique<WindowCanvas>(presenter, design),
                                             stage::Renderer::Kind::software);
}

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title, stage::Size design_size, stage::Size size,
                             bool vsync, bool gles) {
    if (!open_video()) {
        stage::log("cannot open a window: %s", SDL_GetError());
        return;
    }
    // One side of zero or less is enough to have both replaced by the fitted size.
    if (size.width <= 0 || size.height <= 0)
        size = fitting_size(design_size);
    if (gles) {
        // These must be set before the window is created, as SDL chooses the window's pixel format
        // from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE | (gles ? SDL_WINDOW_OPENGL : 0));
    if (!window_) {
        stage::log("cannot open a window: %s", SDL_GetError());
        return;
    }
    if (!gles) {
        // The hint overrides what the renderer asks for.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
        // SDL reads the hint while creating the renderer, so it has to be set before this call. A
        // null result leaves the window closed for is_open(), and the destructor still destroys
        // it.
        renderer_ = software_renderer(window_, design_size);
        return;
    }
    // SDL also makes the new context current, which both the swap interval and the WindowGles
    // constructor below rely on.
    gl_context_ = SDL_GL_CreateContext(window_);
    if (!gl_context_) {
        stage::log("cannot make an OpenGL ES 2 context for the window: %s", SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    renderer_ = std::make_unique<stage::Renderer>(
        std::make_unique<WindowGles>(window_, design_size), stage::Renderer::Kind::gles2);
}

// The renderer goes first: its backend holds objects that live in the GL context or draw into the
// window. The context then goes before its window.
DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    if (gl_context_)
        SDL_GL_DeleteContext(gl_context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

// Gives 0 by 0 when no window was opened.
stage::Size DesktopWindow::size() const {
    int width = 0, height = 0;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// SDL reports a rate of 0 when it does not know it, which would divide by zero here. The order of
// the tests also keeps `mode` from being read unless the call filled it. A rate of 144 gives about
// 0.0069 s.
double DesktopWindow::refresh_period() const {
    SDL_DisplayMode mode;
    const bool known =
        window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / (known ? mode.refresh_rate : kFallbackRefreshRate);
}

std::string DesktopWindow::video_driver() const {
    // SDL may return null, and a std::string must not be built from that.
    const char* name = window_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}
