#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <cmath>

#include "stage/base/log.h"
#include "stage/render/renderer.h"

namespace {

// Room left for the desktop's panels and the window's title bar.
constexpr double kDesktopHeightShare = 0.85;
constexpr int kFallbackRefreshRate = 60;

// The largest window of the design's shape that fits the desktop's height.
stage::Size fitting_size(stage::Size design) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return design;
    const double height = std::floor(mode.h * kDesktopHeightShare);
    return {static_cast<float>(std::round(height * design.width / design.height)),
            static_cast<float>(height)};
}

// The video subsystem (and so the display connection) is opened once and kept for the process:
// reconnecting for every window fails now and then on a busy X server.
bool open_video() {
    static const bool opened = [] {
        constexpr int kAttempts = 3;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                return true;
            if (attempt < kAttempts)
                SDL_Delay(200);
        }
        return false;
    }();
    return opened;
}

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title, stage::Size design_size, stage::Size size,
                             bool vsync) {
    if (!open_video()) {
        stage::log("cannot open a window: %s", SDL_GetError());
        return;
    }
    if (size.width <= 0 || size.height <= 0)
        size = fitting_size(design_size);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        stage::log("cannot open a window: %s", SDL_GetError());
        return;
    }
    // The hint overrides what the renderer asks for.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    renderer_ = stage::Renderer::create_for_window(window_, design_size);
}

DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
}

stage::Size DesktopWindow::size() const {
    int width = 0, height = 0;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

stage::Image DesktopWindow::read_pixels() const {
    SDL_Renderer* presenter = window_ ? SDL_GetRenderer(window_) : nullptr;
    int width = 0, height = 0;
    if (!presenter || SDL_GetRendererOutputSize(presenter, &width, &height) != 0)
        return {};
    stage::Image image(width, height);
    if (SDL_RenderReadPixels(presenter, nullptr, SDL_PIXELFORMAT_RGBA32, image.data().data(),
                             width * 4) != 0) {
        stage::log("cannot read the window's pixels: %s", SDL_GetError());
        return {};
    }
    // The window has no transparency, whatever its pixel format keeps in the alpha bits.
    for (size_t i = 3; i < image.data().size(); i += 4)
        image.data()[i] = 255;
    return image;
}

double DesktopWindow::refresh_period() const {
    SDL_DisplayMode mode;
    const bool known =
        window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / (known ? mode.refresh_rate : kFallbackRefreshRate);
}

std::string DesktopWindow::video_driver() const {
    const char* name = window_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}
