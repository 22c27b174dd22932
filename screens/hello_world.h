#pragma once

#include <array>
#include <string>
#include <vector>

#include "scaffold/screen.h"

namespace stage {
class Sprite;
}

/// The home screen: the title in the chosen language and the way into the hub.
class HelloWorld : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<HelloWorld>(); }

    /// Enables the back key (one second after the screen is made).
    void set_keypad_enable(float);
    /// Asks the host for its more-games page.
    void moreapp(float);

  protected:
    HelloWorld();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    /// The title picture of the stored language, or of the device language when none is stored.
    std::string title_file();
    /// Logs the chosen language and gives the title picture of the stored language.
    std::string lockopen(int stored_language);
    void add_pictures();
    void start_pulses();
    bool hit(int slot, stage::Vec2 point) const;

    /// Background, title, character, play button, video button, language button.
    std::array<stage::Sprite*, 6> pictures_{};
};

/// The device languages the game knows (the language popup's, in its order); Italian,
/// Portuguese and any other show the English title on a first start.
std::vector<std::string> device_languages();
