#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/render/quad_batch.h"
#include "stage/render/render_backend.h"

namespace stage {

/// Draws draw commands with OpenGL ES 2 in the context current on the calling thread. Quads
/// are batched by texture and blend mode; each picture goes to the GPU once per context (the
/// textures of every GLES2 backend of the context are shared) and again after a context loss,
/// which the host reports (context_lost) and which is also seen when another EGL context is
/// current than the one the GPU objects were made in. Once on the GPU, a picture of a file
/// lets its pixels in memory go; they are decoded again from the file when needed.
class GlesBackend : public RenderBackend {
  public:
    /// How scaled and turned pictures are sampled: linearly (as the software canvas filters
    /// them), or at the nearest texel.
    enum class Filter { linear, nearest };

    /// Draws into the framebuffer bound when each frame begins (the host's surface), of the
    /// given size in pixels.
    static std::unique_ptr<GlesBackend> for_bound_surface(Size design, int width, int height);
    /// Draws into an image of its own (a framebuffer object of the current context); null when
    /// no context is current or the image cannot be made.
    static std::unique_ptr<GlesBackend> for_image(Size design, int width, int height);
    ~GlesBackend() override;

    void begin(Color4B clear) override;
    void draw(const DrawList& list) override;
    void end() override;
    Image read_pixels() const override;
    KeptImage keep_drawn() override;
    void context_lost() override;

    /// The surface changed size.
    void resize(int width, int height);
    void set_filter(Filter filter) { filter_ = filter; }
    /// At most about this many bytes of pictures go to the GPU in a frame (0: no bound), those
    /// on the screen first; a picture still decoding or over the bound is left out of the frame
    /// until a later one can send it, so that a frame seldom waits for pictures. A picture on
    /// the screen is left out for kWholeAfterFrames frames at most: then the frame waits for
    /// its decode and sends it, so that a new screen is whole within 0.1 s on any machine.
    /// What else the GPU moved in the frame counts against the bound too (a GL image made for
    /// a capture, rows of one read back, which wait while pictures do, a few frames at most),
    /// and a picture sent lets its pixels in memory go in the next frame. For the screen, not
    /// images.
    void set_upload_bytes_per_frame(std::size_t most) { upload_bytes_per_frame_ = most; }
    static constexpr int kWholeAfterFrames = 6;
    /// The bound for a screen: a few milliseconds of uploads on a slow phone.
    static constexpr std::size_t kScreenUploadBytesPerFrame = 1 << 20;
    /// Draw calls made since the frame began.
    int draw_calls() const { return draw_calls_; }

    void drop_unused() override;

    /// Pictures sent to the GPU since the process started, in every context.
    static int texture_uploads();
    /// Bytes of the pictures the GPU holds now, in the current context.
    static std::size_t gpu_texture_bytes();

  private:
    GlesBackend(Size design, int width, int height, bool own_image);
    // Which runs of the batch this frame draws, under the upload bound.
    void choose_runs();
    bool may_send(const Texture& texture, bool on_screen);
    bool make_image();
    void restore_outer_target() const;

    Size design_;
    int width_, height_;
    bool own_image_;
    unsigned framebuffer_ = 0;  // the frame's target: ours (an image) or the bound one
    unsigned image_texture_ = 0;
    unsigned outer_framebuffer_ = 0;  // an image's: the target bound when its frame began
    int outer_viewport_[4] = {};
    Filter filter_ = Filter::linear;
    int draw_calls_ = 0;
    std::size_t upload_bytes_per_frame_ = 0;
    std::size_t upload_bytes_left_ = 0;
    bool uploaded_this_frame_ = false;
    std::uint64_t frames_ = 0;
    // Pictures on the screen left out of frames, by Texture::id: the first frame they were
    // and the last.
    struct LeftOut {
        std::uint64_t since, seen;
    };
    std::unordered_map<std::uint64_t, LeftOut> left_out_;
    std::vector<bool> run_drawn_;
    QuadBatch batch_;
};

/// True when a GL context is current on this thread.
bool gl_context_current();

}  // namespace stage
