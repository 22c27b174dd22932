#pragma once

#include <memory>

#include "scaffold/design_size.h"
#include "stage/base/geometry.h"
#include "stage/scene/layer.h"

/// A layer laid out in the 768 x 1024 design space: the base of every screen, popup and panel.
///
/// It reads the window size once, when it is made, and places design points through the two
/// factors (window width / 768, window height / 1024; both 1.0 under the exact-fit view).
class DesignLayer : public stage::Layer {
  public:
    /// Allocates, constructs and sets up a layer of the class; nothing when set-up fails.
    template <class T>
    static std::unique_ptr<T> create() {
        std::unique_ptr<T> layer(new T());
        // Through the base, whose init() a derived class may keep protected.
        if (!static_cast<DesignLayer*>(layer.get())->init())
            return nullptr;
        return layer;
    }

    stage::Size window_size() const { return window_; }
    /// The design-space factors: window width / 768 and window height / 1024.
    float factor_x() const { return scale_x_; }
    float factor_y() const { return scale_y_; }
    /// Places a design point (X, Y) at (factor x * X, factor y * Y).
    stage::Vec2 design(float x, float y) const { return {scale_x_ * x, scale_y_ * y}; }
    stage::Vec2 design(stage::Vec2 point) const { return design(point.x, point.y); }
    /// The mean of the two factors, for buttons that scale uniformly.
    float mean_scale() const { return (scale_x_ + scale_y_) / 2; }

  protected:
    DesignLayer();
    /// Sets the layer up; false fails the creation.
    virtual bool init() { return true; }

  private:
    stage::Size window_;
    float scale_x_ = 1;
    float scale_y_ = 1;
};
