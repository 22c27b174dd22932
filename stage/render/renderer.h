#pragma once

#include <cstdint>
#include <memory>

#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace stage {

class Node;
class Texture;

/// Draws node trees into an image in memory, which it can show in a window. World coordinates
/// are design space (y up); the target is `design_size` pixels mapped onto the output, each
/// axis on its own. What a renderer prepares for a picture serves every renderer of the
/// process (a capture reuses what the screen's renderer prepared); renderers are used on the
/// main thread.
class Renderer {
  public:
    /// Draws into an RGBA image of the given size, with no display at all.
    static std::unique_ptr<Renderer> create_offscreen(int width, int height);
    /// Draws into a window, stretching the design size onto it.
    static std::unique_ptr<Renderer> create_for_window(SDL_Window* window, Size design_size);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the target to a colour and starts a frame.
    void begin(Color4B clear = {0, 0, 0, 255});
    /// Draws a node tree, the root placed by its own transform.
    void draw_tree(const Node& root);
    /// Shows the frame (window) or finishes the drawing (image).
    void end();
    /// The pixels drawn so far (offscreen renderers; an empty image for a window).
    Image read_pixels() const;

    /// Draws a texture over the rectangle (0, 0, size) of a space that `world` maps into
    /// the world, tinted and faded by `tint` (alpha is the opacity).
    void draw_texture(const Texture& texture, const Affine& world, Size size, Color4B tint,
                      BlendMode blend, bool flip_x = false, bool flip_y = false);
    /// Fills the rectangle (0, 0, size) of the mapped space with a colour.
    void fill_rect(const Affine& world, Size size, Color4B color);

    Size design_size() const { return design_; }

  private:
    Renderer(SDL_Renderer* window_renderer, Size design, int out_w, int out_h);
    bool make_canvas();

    SDL_Renderer* window_renderer_;  // presents the canvas in a window; null offscreen
    SDL_Texture* frame_ = nullptr;   // the canvas's copy in the window renderer
    SDL_Surface* canvas_ = nullptr;  // what every draw paints into, RGBA32
    Size design_;
    int out_w_, out_h_;
};

}  // namespace stage
