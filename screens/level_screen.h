#pragma once

#include "app/screen.h"

/// The activity selection hub.
class level_screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<level_screen>(); }

  protected:
    level_screen();

    friend class Screen;
};
