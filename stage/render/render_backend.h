#pragma once

#include <memory>

#include "stage/base/color.h"
#include "stage/render/image.h"

namespace stage {

class DrawList;
class Texture;

/// The pixels of a drawn image, read a band of rows at a time so that no frame waits for all
/// of them (a GPU's), or there at once (the software canvas's).
class PixelReading {
  public:
    /// Pixels already read.
    static std::unique_ptr<PixelReading> ready(Image pixels);
    virtual ~PixelReading() = default;

    /// Reads the next band of rows; true once every row is read.
    virtual bool read_more() = 0;
    /// The pixels, rows from the top, once read_more() has said true; empty when they could
    /// not be read (the GL context that held them was lost).
    virtual Image take() = 0;
    /// Reads what is left at once, and gives the pixels.
    Image read_all();
};

/// A drawn image kept: a texture to show it in later frames, and its pixels to read.
struct KeptImage {
    std::shared_ptr<Texture> texture;
    std::unique_ptr<PixelReading> pixels;

    /// Pixels in memory kept: a texture of them, and them already read.
    static KeptImage of(Image drawn);
};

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
    /// What was drawn, kept as a texture to show in later frames (null for an empty image),
    /// with its pixels to read. The backend draws no more then: the software canvas gives its
    /// own pixels to both, a GL image its GPU texture to the texture, so that showing it sends
    /// nothing to the GPU again, and its rows to the reading, a band at a time (the texture
    /// gets them too once they are read).
    virtual KeptImage keep_drawn();
    /// The GL context this backend drew with is gone with all its objects; the next frame
    /// makes them again in the context current then. Nothing to do without GL.
    virtual void context_lost() {}
    /// Lets go now of what it keeps for pictures no longer alive (a scene switch, low memory).
    virtual void drop_unused() {}
};

}  // namespace stage
