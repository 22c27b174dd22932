/*
 * Converts between window pixels, y down, and design units, y up, with a separate scale for each
 * axis.
 */
#include "stage/run/view.h"

namespace stage {
namespace {

Size g_default_frame_size{768, 1024};

}  // namespace

Size default_frame_size() {
    return g_default_frame_size;
}

void set_default_frame_size(Size size) {
    g_default_frame_size = size;
}

View::View(std::string name, Size frame_size) : name_(std::move(name)), frame_(frame_size) {}

void View::set_design_resolution(Size size, FitPolicy) {
    design_ = size;
    has_design_ = true;
}

Size View::design_size() const {
    return has_design_ ? design_ : frame_;
}

// With a 1536 x 2048 frame and a 768 x 1024 design both scales are 2, so pixel (300, 200) becomes
// (150, 924).
Vec2 View::to_design(Vec2 view_point) const {
    return {view_point.x / scale_x(), design_size().height - view_point.y / scale_y()};
}

Vec2 View::to_view(Vec2 design_point) const {
    return {design_point.x * scale_x(), (design_size().height - design_point.y) * scale_y()};
}

}  // namespace stage
