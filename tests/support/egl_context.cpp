/*
 * Makes an offscreen OpenGL ES 2 context in steps: display, configuration, surface, context, then
 * making it current. When a step fails, the constructor records a message in failure_, which ok()
 * tests, and leaves the handles made so far to the destructor. The display is stored only once it
 * is initialized, so a null display_ tells the destructor that there is nothing to release.
 */
#include "tests/support/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace test_support {
namespace {

EGLDisplay surfaceless_display() {
    const auto get_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Without the extension function the result is EGL_NO_DISPLAY, which the constructor reports
    // as a failure.
    if (!get_display)
        return EGL_NO_DISPLAY;
    return get_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

EglContext::EglContext(int width, int height) {
    EGLDisplay display = surfaceless_display();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        failure_ = "no surfaceless EGL display (packages libegl-mesa0, libgl1-mesa-dri)";
        return;
    }
    display_ = display;
    const EGLint config_wanted[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed with no matching configuration, so the count is tested too.
    if (!eglChooseConfig(display, config_wanted, &config, 1, &configs) || configs < 1) {
        failure_ = "no RGBA8 pbuffer configuration for OpenGL ES 2";
        return;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, size);
    // eglCreateContext makes a context for the API bound at that moment, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, surface_, surface_, context_)) {
        failure_ = "cannot make an OpenGL ES 2 context current";
    }
}

EglContext::~EglContext() {
    if (!display_)
        return;
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT)
        eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
}

}  // namespace test_support
