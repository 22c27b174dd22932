#pragma once

#include <memory>

#include "stage/base/geometry.h"
#include "stage/render/gles_backend.h"
#include "stage/render/renderer.h"

/// The page's canvas with a WebGL context (WebGL 2 where the browser has it, else 1: both
/// run the GLES2 shaders) and the GLES2 renderer that draws the frames into it. A lost
/// context is reported by lost() until the browser restores it; then the renderer sends its
/// pictures to the GPU again.
class WebCanvas {
  public:
    /// The canvas element, by its CSS selector.
    static constexpr const char* kSelector = "#canvas";
    /// Device pixels a CSS pixel at most, unless the page asks for more: a phone's 3 would
    /// draw 9 times the pixels of 1 for a picture the eye does not tell from 2's.
    static constexpr double kMostPixelRatio = 2;

    /// Null (logged) when the canvas has no WebGL.
    static std::unique_ptr<WebCanvas> open();
    ~WebCanvas();

    /// Sizes the drawing buffer to the canvas's size on the page in device pixels (at most
    /// kMostPixelRatio of them a CSS pixel, or the page's Module.maxPixelRatio), and the
    /// stage's view with it, when either changed.
    void fit();
    /// At most about this many bytes of pictures go to the GPU in a frame, the screen's first;
    /// a picture still decoding is left out of a few frames at most (as on Android).
    void bound_uploads(std::size_t bytes_per_frame);
    /// Keeps the drawing buffer at this many pixels whatever the page does with the canvas.
    void fix_size(stage::Size pixels);
    /// A point on the canvas in CSS pixels (origin top left) in drawing-buffer pixels.
    stage::Vec2 to_surface(stage::Vec2 css_point) const;
    bool lost() const { return lost_; }
    stage::Renderer& renderer() { return *renderer_; }
    stage::Size size() const { return size_; }

  private:
    WebCanvas() = default;
    void resize(stage::Size pixels);
    static int on_lost(int, const void*, void* canvas);
    static int on_restored(int, const void*, void* canvas);

    int context_ = 0;
    std::unique_ptr<stage::Renderer> renderer_;
    stage::GlesBackend* gl_ = nullptr;  // renderer_'s backend
    stage::Size size_;
    double most_ratio_ = kMostPixelRatio;
    bool fixed_ = false;
    bool lost_ = false;
};
