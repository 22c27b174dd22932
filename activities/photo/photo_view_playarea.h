#pragma once

#include <memory>

#include "app/screen.h"

/// The photo view of the finished look.
class photo_view_playarea : public Screen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<photo_view_playarea>(); }
    ~photo_view_playarea() override;

  protected:
    photo_view_playarea();
    bool build() override;

    friend class DesignLayer;
};
