#pragma once

#include "app/screen.h"

/// The home screen: the title in the chosen language and the way into the hub.
class HelloWorld : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<HelloWorld>(); }

    /// Enables the back key (one second after the screen is made).
    void set_keypad_enable(float);

  protected:
    HelloWorld();
    bool build() override;

    friend class Screen;
};
