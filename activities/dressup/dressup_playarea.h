#pragma once

#include <memory>

#include "app/screen.h"

/// The dress-up activity.
class Dressup_playarea : public Screen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<Dressup_playarea>(); }

  protected:
    Dressup_playarea();
    bool build() override;

    friend class DesignLayer;
};
