#pragma once

#include "app/screen.h"

/// The first scene: an animated outdoor picture for ten seconds, then the home screen.
class Loading_Screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<Loading_Screen>(); }

    /// Replaces the scene with the home screen.
    void Replace_scene(float);

  protected:
    Loading_Screen();
    bool build() override;

    friend class Screen;
};
