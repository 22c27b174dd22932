#pragma once

#include <string>

#include "stage/base/geometry.h"

namespace stage {

/// How the design area is fitted onto the window.
enum class FitPolicy {
    exact_fit,  ///< each axis stretched on its own: no borders, no cropping
};

/// The window the game draws into, and the design space mapped onto it.
class View {
  public:
    /// Makes a view of a given name and window size in pixels.
    View(std::string name, Size frame_size);

    const std::string& name() const { return name_; }
    /// The window's size in pixels.
    Size frame_size() const { return frame_; }
    /// A window of no area (a host's first size during a resize) keeps the last good size,
    /// said once in the log: no point would map into design space.
    void set_frame_size(Size size);

    void set_design_resolution(Size size, FitPolicy policy);
    /// The design size (the window size the game reads); the frame size before one is set.
    Size design_size() const;
    float scale_x() const { return frame_.width / design_size().width; }
    float scale_y() const { return frame_.height / design_size().height; }

    /// Converts a window pixel (origin top left) into design space (origin bottom left).
    Vec2 to_design(Vec2 view_point) const;
    /// Converts a design point into a window pixel.
    Vec2 to_view(Vec2 design_point) const;

  private:
    std::string name_;
    Size frame_;
    Size design_;
    bool has_design_ = false;
};

/// The size of the device's screen in pixels, as the platform reports it (768 x 1024 where
/// the platform reports none); a view made by the game takes it. A size of no area is refused,
/// as a view refuses it.
Size default_frame_size();
void set_default_frame_size(Size size);

/// True for a size both of whose sides are finite and more than 0.
bool has_area(Size size);

}  // namespace stage
