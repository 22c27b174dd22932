#pragma once

#include <memory>

#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/draw_list.h"
#include "stage/render/image.h"
#include "stage/render/render_backend.h"

namespace stage {

class Node;
class Texture;

/// Draws node trees: each tree is walked once into draw commands, which a backend (the
/// software canvas or GLES2) turns into pixels. World coordinates are design space (y up),
/// stretched onto the target each axis on its own.
class Renderer {
  public:
    enum class Kind { software, gles2 };

    /// Draws into an image of the given size (its design size too), with no display, by the
    /// kind of backend the stage draws its frames with: GLES2 in the GL context current on
    /// this thread, the software canvas when the stage draws with it or draws nothing.
    static std::unique_ptr<Renderer> create_offscreen(int width, int height);
    /// The same with a chosen backend; GLES2 falls back to the software canvas (logged once)
    /// when no GL context is current.
    static std::unique_ptr<Renderer> create_offscreen(int width, int height, Kind kind);

    Renderer(std::unique_ptr<RenderBackend> backend, Kind kind);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the target to a colour and starts a frame.
    void begin(Color4B clear = {0, 0, 0, 255});
    /// Draws a node tree, the root placed by its own transform.
    void draw_tree(const Node& root);
    /// Shows the frame (window) or finishes the drawing (image).
    void end();
    /// The pixels drawn so far, rows from the top (empty when the target cannot be read).
    Image read_pixels() const;
    /// What was drawn as a texture to show and its pixels to read (see RenderBackend); the
    /// renderer draws no more afterwards.
    KeptImage keep_drawn();

    Kind kind() const { return kind_; }
    RenderBackend& backend() { return *backend_; }

  private:
    std::unique_ptr<RenderBackend> backend_;
    Kind kind_;
    DrawList commands_;  // kept between trees, so that its storage is reused
};

}  // namespace stage
