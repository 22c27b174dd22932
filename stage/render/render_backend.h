#pragma once

#include <memory>

#include "stage/base/color.h"
#include "stage/render/image.h"

namespace stage {

class DrawList;
class Texture;

/// Where draw commands become pixels: the software canvas or a GL context.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    /// Clears the target to a colour and starts a frame.
    virtual void begin(Color4B clear) = 0;
    /// Draws the commands over what the frame holds so far.
    virtual void draw(const DrawList& list) = 0;
    /// Finishes the frame (a window shows it).
    virtual void end() = 0;
    /// The pixels of the target, rows from the top; empty when it cannot be read.
    virtual Image read_pixels() const = 0;
    /// A texture of what was drawn, whose pixels are `drawn` (read_pixels' answer), to be shown
    /// in later frames; null for an empty image. The backend draws no more then: the software
    /// canvas gives its own pixels to it, a GL image its GPU texture, so that showing it sends
    /// nothing to the GPU again.
    virtual std::shared_ptr<Texture> keep_as_texture(const Image& drawn);
    /// The GL context this backend drew with is gone with all its objects; the next frame
    /// makes them again in the context current then. Nothing to do without GL.
    virtual void context_lost() {}
    /// Lets go now of what it keeps for pictures no longer alive (a scene switch, low memory).
    virtual void drop_unused() {}
};

}  // namespace stage
