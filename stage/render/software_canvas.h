#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "stage/base/geometry.h"
#include "stage/render/render_backend.h"

namespace stage {

class Texture;
struct DrawCommand;

/// Paints draw commands with the CPU into an RGBA image, the design space stretched onto it
/// each axis on its own, so that an image, a headless run and a window show the same pixels.
class SoftwareCanvas : public RenderBackend {
  public:
    SoftwareCanvas(Size design, int width, int height);
    ~SoftwareCanvas() override;

    void begin(Color4B clear) override;
    void draw(const DrawList& list) override;
    void end() override {}
    Image read_pixels() const override { return canvas_; }

    /// Changes the size of the image (a window resized); its pixels start anew.
    void resize(int width, int height);
    /// The pixels painted so far.
    const Image& pixels() const { return canvas_; }

  private:
    struct AlphaRuns;
    struct CachedRuns {
        std::weak_ptr<const Texture> source;
        std::unique_ptr<AlphaRuns> runs;
    };

    void draw_picture(const DrawCommand& command);
    void fill(const DrawCommand& command);
    const AlphaRuns& alpha_runs(const Texture& texture);
    void sweep_alpha_runs();

    Size design_;
    Image canvas_;
    std::unordered_map<std::uint64_t, CachedRuns> runs_;  // by Texture::id
    int frames_since_sweep_ = 0;
};

}  // namespace stage
