#pragma once

#include <array>
#include <memory>

#include "scaffold/design_layer.h"
#include "stage/base/geometry.h"

namespace stage {
class Menu;
class MenuItem;
class Sprite;
}  // namespace stage

/// The language popup of the home screen: eleven language buttons that store the choice and
/// rebuild the home screen, a close button, and a full-screen background button that takes
/// every other tap.
class LanguageSelection : public DesignLayer {
  public:
    /// Makes a new popup; the home screen adds it over itself.
    static std::unique_ptr<LanguageSelection> create();

    /// Click callback of every button, told apart by tag: 0..10 languages, 420 close,
    /// 1000 background.
    void Button_TouchMethod(stage::MenuItem* sender);

  protected:
    LanguageSelection() = default;
    bool init() override;

    friend class DesignLayer;

  private:
    std::unique_ptr<stage::MenuItem> make_button(const char* file, int tag);
    void add_background();
    void add_close_button();
    void add_language_buttons();
    void choose_language(int id);

    stage::MenuItem* background_button_ = nullptr;
    stage::Menu* background_menu_ = nullptr;
    stage::Sprite* panel_ = nullptr;
    stage::MenuItem* close_button_ = nullptr;
    stage::Menu* close_menu_ = nullptr;
    std::array<stage::MenuItem*, 11> language_buttons_{};
    std::array<stage::Menu*, 11> language_menus_{};
};
