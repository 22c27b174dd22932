#pragma once

#include <memory>

#include "app/screen.h"

/// The spa activity: the face treatment.
class spa_screen_playarea : public Screen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<spa_screen_playarea>(); }

  protected:
    spa_screen_playarea();
    bool build() override;

    friend class DesignLayer;
};
