/*
 * Opens a WebGL context on the page's canvas, builds the GLES2 renderer over it, and keeps the
 * canvas element, the backend and the stage's view at one pixel size. That size lives in size_:
 * fit() compares against it each frame, resize() changes it, and to_surface() scales pointer
 * positions by it. After fix_size(), fit() does nothing. The browser's lost and restored events
 * reach the object through a raw pointer and flip lost_, which the frame loop reads to skip
 * drawing.
 */
#include "platform/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "scaffold/design_size.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"

namespace {

// Tries WebGL 2 first and falls back to 1. Handles are positive, so 0 tells open() that both
// attempts failed.
int create_context() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    for (const int version : {2, 1}) {
        attributes.majorVersion = version;
        const int context = emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
        if (context > 0)
            return context;
    }
    return 0;
}

// clang-format off
// The page's Module.maxPixelRatio, else 0.
EM_JS(double, page_pixel_ratio, (), {
    const ratio = Number(Module.maxPixelRatio);
    return ratio > 0 ? ratio : 0;
});
// clang-format on

stage::Size css_size() {
    // Zeros stay if the element cannot be measured; fit() and to_surface() both treat a zero size
    // as nothing to scale.
    double width = 0, height = 0;
    emscripten_get_element_css_size(WebCanvas::kSelector, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open() {
    const int context = create_context();
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        stage::log("web: the canvas %s has no WebGL: the game cannot draw", kSelector);
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas);
    // Set before the later early return, so the destructor destroys the context if no backend can
    // be made.
    canvas->context_ = context;
    const double asked = page_pixel_ratio();
    if (asked > 0)
        canvas->most_ratio_ = asked;
    int width = 0, height = 0;
    emscripten_webgl_get_drawing_buffer_size(context, &width, &height);
    canvas->size_ = {static_cast<float>(width), static_cast<float>(height)};
    auto gl = stage::GlesBackend::for_bound_surface(kDesignSize, width, height);
    if (!gl) {
        stage::log("web: the WebGL context of %s cannot draw the game", kSelector);
        return nullptr;
    }
    // Taken before the move below empties gl; the renderer owns the backend from then on.
    canvas->gl_ = gl.get();
    canvas->renderer_ =
        std::make_unique<stage::Renderer>(std::move(gl), stage::Renderer::Kind::gles2);
    // The callbacks keep this address, which stays valid when the unique_ptr is moved; the
    // destructor unregisters them.
    emscripten_set_webglcontextlost_callback(kSelector, canvas.get(), EM_TRUE, on_lost);
    emscripten_set_webglcontextrestored_callback(kSelector, canvas.get(), EM_TRUE, on_restored);
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(kSelector, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(kSelector, nullptr, EM_TRUE, nullptr);
    emscripten_webgl_destroy_context(context_);
}

void WebCanvas::fit() {
    if (fixed_)
        return;
    const stage::Size css = css_size();
    // With a 375 x 667 canvas, a device ratio of 3 and a limit of 2, the buffer becomes 750 x
    // 1334.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), most_ratio_);
    const stage::Size pixels{std::round(css.width * static_cast<float>(ratio)),
                             std::round(css.height * static_cast<float>(ratio))};
    // A collapsed canvas measures 0 and keeps the last size. Both sides are whole numbers, so
    // comparing floats exactly is sound.
    if (pixels.width >= 1 && pixels.height >= 1 &&
        (pixels.width != size_.width || pixels.height != size_.height))
        resize(pixels);
}

void WebCanvas::bound_uploads(std::size_t bytes_per_frame) {
    gl_->set_upload_bytes_per_frame(bytes_per_frame);
}

void WebCanvas::fix_size(stage::Size pixels) {
    fixed_ = true;
    resize(pixels);
}

void WebCanvas::resize(stage::Size pixels) {
    size_ = pixels;
    emscripten_set_canvas_element_size(kSelector, static_cast<int>(pixels.width),
                                       static_cast<int>(pixels.height));
    gl_->resize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    stage::set_default_frame_size(pixels);
    // There may be no view yet.
    if (stage::View* view = stage::Stage::instance().view())
        view->set_frame_size(pixels);
}

stage::Vec2 WebCanvas::to_surface(stage::Vec2 css_point) const {
    const stage::Size css = css_size();
    if (css.width <= 0 || css.height <= 0)
        return css_point;
    // With an 800 pixel buffer shown 400 CSS pixels wide, x = 100 becomes 200.
    return {css_point.x * size_.width / css.width, css_point.y * size_.height / css.height};
}

// Returning true lets the browser restore the context.
int WebCanvas::on_lost(int, const void*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->lost_ = true;
    stage::log("web: the WebGL context was lost; drawing again once the browser restores it");
    return EM_TRUE;
}

int WebCanvas::on_restored(int, const void*, void* canvas) {
    WebCanvas& self = *static_cast<WebCanvas*>(canvas);
    // The context must be current before the backend is told, and lost_ clears last, so lost()
    // holds until then.
    emscripten_webgl_make_context_current(self.context_);
    self.renderer_->backend().context_lost();
    self.lost_ = false;
    stage::log("web: the WebGL context was restored");
    return EM_TRUE;
}
