#pragma once

#include <cstdint>
#include <memory>

#include "stage/base/geometry.h"
#include "stage/render/render_backend.h"

namespace stage {

class Texture;
struct DrawCommand;

/// Whether rows are mixed four pixels at a time on a CPU that can (SSE2; on by default). Off,
/// every pixel goes the way it goes on CPUs without it (ARM): both ways draw the same pixels.
void set_vector_pixels(bool on);

/// Paints draw commands with the CPU into an RGBA image, the design space stretched onto it
/// each axis on its own, so that an image, a headless run and a window show the same pixels.
/// What a canvas prepares for a picture serves every canvas of the process (a capture reuses
/// what the screen's canvas prepared); canvases are used on the main thread.
class SoftwareCanvas : public RenderBackend {
  public:
    SoftwareCanvas(Size design, int width, int height);
    ~SoftwareCanvas() override;

    void begin(Color4B clear) override;
    void draw(const DrawList& list) override;
    void end() override {}
    Image read_pixels() const override { return canvas_; }
    void drop_unused() override;
    KeptImage keep_drawn() override;

    /// Changes the size of the image (a window resized); its pixels start anew.
    void resize(int width, int height);
    /// The pixels painted so far.
    const Image& pixels() const { return canvas_; }

  private:
    void draw_picture(const DrawCommand& command);
    void fill(const DrawCommand& command);

    Size design_;
    Image canvas_;
};

}  // namespace stage
