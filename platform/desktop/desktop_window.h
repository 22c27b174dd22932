#pragma once

#include <memory>
#include <string>

#include "stage/base/geometry.h"

struct SDL_Window;
namespace stage {
class Renderer;
}

/// The game's window: resizable, opened at a size that fits the desktop's height unless a
/// size is given, with a renderer that stretches the design space onto it, each axis on its
/// own, and that waits for the display's refresh unless told not to. It draws with the
/// software canvas, or with GLES2 in an OpenGL ES context of the window when asked.
class DesktopWindow {
  public:
    /// Opens the window; a zero size fits the desktop. Check is_open().
    DesktopWindow(const std::string& title, stage::Size design_size, stage::Size size, bool vsync,
                  bool gles = false);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// False when there is no display or no way to draw into it (logged).
    bool is_open() const { return renderer_ != nullptr; }
    /// The window's size in pixels.
    stage::Size size() const;
    stage::Renderer& renderer() { return *renderer_; }
    /// Seconds between two refreshes of the window's display.
    double refresh_period() const;
    /// The name of the video driver in use ("x11", "wayland", ...).
    std::string video_driver() const;

  private:
    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;
    std::unique_ptr<stage::Renderer> renderer_;
};
