#pragma once

#include <memory>

#include "scaffold/screen.h"

namespace stage {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace stage

/// The popup that gates the hub's dress-up tile: rating the game opens the gate. It covers the
/// whole screen with a background button, so taps that miss its buttons go nowhere.
class Rate_Us_Popup_screen : public Screen {
  public:
    /// Makes a new popup; the hub adds it over itself.
    static std::unique_ptr<Rate_Us_Popup_screen> create() {
        return Screen::create<Rate_Us_Popup_screen>();
    }

    /// Rate button: asks the host for its rating page, opens the gate and hides the popup.
    void rate_TouchMethod(stage::MenuItem* sender);
    /// Close button: hides the popup.
    void cancel_TouchMethod(stage::MenuItem* sender);
    /// Background button: takes the tap and does nothing.
    void Button_TouchMethod(stage::MenuItem* sender);

  protected:
    Rate_Us_Popup_screen();
    bool build() override;

    friend class DesignLayer;

  private:
    /// Adds a white text line.
    stage::Label* add_line(const char* text, stage::Vec2 position);
    /// Moves every part of the popup out of sight.
    void park();

    stage::MenuItem* background_button_ = nullptr;
    stage::Menu* background_menu_ = nullptr;
    stage::Sprite* panel_ = nullptr;
    stage::Sprite* title_ = nullptr;
    stage::Label* first_line_ = nullptr;
    stage::Label* second_line_ = nullptr;
    stage::MenuItem* rate_button_ = nullptr;
    stage::Menu* rate_menu_ = nullptr;
    stage::MenuItem* close_button_ = nullptr;
    stage::Menu* close_menu_ = nullptr;
};
