/*
 * Maps points between window pixels and a design space, using one scale per axis and a flipped y.
 * Frame sizes are checked for area before they are stored, and until a design size is set the
 * frame size stands in for it, which makes both scales 1.
 */
#include "stage/run/view.h"

#include <cmath>

#include "stage/base/log.h"

namespace stage {
namespace {

Size g_default_frame_size{768, 1024};

// Says once that a window size was refused; true when it may be used.
bool usable(Size size) {
    if (has_area(size))
        return true;
    log_once("view size refused", "window of %g x %g pixels refused: the last good size stays",
             size.width, size.height);
    return false;
}

}  // namespace

bool has_area(Size size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
           size.height > 0;
}

Size default_frame_size() {
    return g_default_frame_size;
}

void set_default_frame_size(Size size) {
    if (usable(size))
        g_default_frame_size = size;
}

View::View(std::string name, Size frame_size)
    : name_(std::move(name)), frame_(has_area(frame_size) ? frame_size : g_default_frame_size) {}

void View::set_frame_size(Size size) {
    if (usable(size))
        frame_ = size;
}

void View::set_design_resolution(Size size, FitPolicy) {
    design_ = size;
    has_design_ = true;
}

Size View::design_size() const {
    return has_design_ ? design_ : frame_;
}

// The scales are pixels per design unit: a 1536 x 2048 frame over a 768 x 1024 design gives 2, so
// pixel (300, 400) becomes (150, 1024 - 200) = (150, 824).
Vec2 View::to_design(Vec2 view_point) const {
    return {view_point.x / scale_x(), design_size().height - view_point.y / scale_y()};
}

Vec2 View::to_view(Vec2 design_point) const {
    return {design_point.x * scale_x(), (design_size().height - design_point.y) * scale_y()};
}

}  // namespace stage
