#pragma once

#include <array>

#include "scaffold/screen.h"

namespace stage {
class Sprite;
}

/// The first scene: an animated outdoor picture for ten seconds, then the home screen.
class Loading_Screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<Loading_Screen>(); }

    /// Replaces the scene with the home screen.
    void Replace_scene(float);

  protected:
    Loading_Screen();
    bool build() override;

    friend class DesignLayer;

  private:
    void add_pictures();
    void start_movements();
    void start_frame_animations();

    /// Background, three clouds, three trees, three birds, title, loading bar, boy, girl.
    std::array<stage::Sprite*, 14> pictures_{};
};
