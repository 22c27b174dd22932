#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "stage/base/geometry.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"

namespace test_support {

/// A fresh stage with a 768 x 1024 exact-fit view for every test, and small helpers to step
/// frames and touch the screen at design points.
class StageTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        stage::Stage::reset_instance();
        use_window({768, 1024});
    }
    void TearDown() override { stage::Stage::reset_instance(); }

    stage::Stage& st() { return stage::Stage::instance(); }

    /// Sets the window size in pixels; the design space stays 768 x 1024.
    void use_window(stage::Size pixels) {
        auto view = std::make_unique<stage::View>("test", pixels);
        view->set_design_resolution({768, 1024}, stage::FitPolicy::exact_fit);
        st().set_view(std::move(view));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            st().frame(kFrame);
    }

    /// Runs a scene holding one layer and returns the layer (running after one frame).
    stage::Layer* run_layer() {
        auto scene = stage::Scene::create();
        stage::Layer* layer = scene->add_child(stage::Layer::create());
        st().run_with_scene(std::move(scene));
        frames(1);
        return layer;
    }

    void touch(stage::TouchPhase phase, stage::Vec2 design, int id = 0) {
        st().input().queue_touch(phase, id, st().view()->to_view(design));
    }
    /// Down in one frame, up in the next.
    void tap(stage::Vec2 design) {
        touch(stage::TouchPhase::began, design);
        frames(1);
        touch(stage::TouchPhase::ended, design);
        frames(1);
    }
};

}  // namespace test_support
