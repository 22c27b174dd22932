/*
 * Fixes the factors at construction: a 384 x 1024 window gives 0.5 and 1.0.
 */
#include "scaffold/design_layer.h"

#include "stage/run/stage.h"

DesignLayer::DesignLayer() : window_(stage::Stage::instance().window_size()) {
    scale_x_ = window_.width / kDesignSize.width;
    scale_y_ = window_.height / kDesignSize.height;
}
