/*
 * Turns node trees into pixels by flattening each into a command list and handing that to one
 * owned backend, and wraps finished images for later display and reading. A frame runs begin, any
 * number of draw_tree calls, then end. Keeping the drawing comes last, since a backend may give
 * its pixels away.
 */
#include "stage/render/renderer.h"

#include "stage/assets/texture.h"
#include "stage/base/log.h"
#include "stage/render/gles_backend.h"
#include "stage/render/software_canvas.h"
#include "stage/run/stage.h"

namespace stage {

namespace {

class ReadyPixels : public PixelReading {
  public:
    explicit ReadyPixels(Image pixels) : pixels_(std::move(pixels)) {}
    bool read_more() override { return true; }
    // Moves the pixels out, so a reading can be taken only once.
    Image take() override { return std::move(pixels_); }

  private:
    Image pixels_;
};

}  // namespace

std::unique_ptr<PixelReading> PixelReading::ready(Image pixels) {
    return std::make_unique<ReadyPixels>(std::move(pixels));
}

Image PixelReading::read_all() {
    // Blocks until the last band is read; a ready reading leaves the loop at its first test.
    while (!read_more()) {
    }
    return take();
}

KeptImage KeptImage::of(Image drawn) {
    // The texture is made before the image is moved into the reading; the other order would build
    // it from a moved-from image.
    std::shared_ptr<Texture> texture = Texture::from_image(drawn);
    return {std::move(texture), PixelReading::ready(std::move(drawn))};
}

KeptImage RenderBackend::keep_drawn() {
    return KeptImage::of(read_pixels());
}

std::unique_ptr<Renderer> Renderer::create_offscreen(int width, int height) {
    // Null when the stage has no renderer, which selects software.
    const Renderer* frames = Stage::instance().renderer();
    return create_offscreen(width, height, frames ? frames->kind() : Kind::software);
}

std::unique_ptr<Renderer> Renderer::create_offscreen(int width, int height, Kind kind) {
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    if (kind == Kind::gles2) {
        if (std::unique_ptr<GlesBackend> gl = GlesBackend::for_image(size, width, height))
            return std::make_unique<Renderer>(std::move(gl), Kind::gles2);
        log_once("gles:offscreen", "no GL context for an image: drawn by the software canvas");
    }
    // Also reached when GLES2 was asked for but for_image gave null, so kind() tells the backend
    // in use, not the one requested.
    return std::make_unique<Renderer>(std::make_unique<SoftwareCanvas>(size, width, height),
                                      Kind::software);
}

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, Kind kind)
    : backend_(std::move(backend)), kind_(kind) {}

Renderer::~Renderer() = default;

void Renderer::begin(Color4B clear) {
    backend_->begin(clear);
}

void Renderer::draw_tree(const Node& root) {
    // Without this, a second tree in the same frame would draw the first one's commands again.
    commands_.clear();
    collect_draw_commands(root, commands_);
    backend_->draw(commands_);
}

void Renderer::end() {
    backend_->end();
}

Image Renderer::read_pixels() const {
    return backend_->read_pixels();
}

KeptImage Renderer::keep_drawn() {
    return backend_->keep_drawn();
}

}  // namespace stage
