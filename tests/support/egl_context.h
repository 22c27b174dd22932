#pragma once

#include <string>

namespace test_support {

/// An OpenGL ES 2 context with a pbuffer surface of its own on Mesa's surfaceless EGL platform
/// (llvmpipe: no display, no GPU), current on the calling thread while it lives.
class EglContext {
  public:
    EglContext(int width, int height);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// False when no context could be made; failure() says which step failed.
    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    std::string failure_;
};

}  // namespace test_support
