#pragma once

#include <array>
#include <memory>

#include "scaffold/design_layer.h"
#include "stage/base/geometry.h"

namespace stage {
class Menu;
class MenuItem;
}  // namespace stage

/// One step of a button's bounce: scale to factor * s over the given seconds.
struct BounceStep {
    float factor;
    float seconds;
};

/// A bounce run on a tapped button: up to three scale-to steps.
struct Bounce {
    int count;
    BounceStep steps[3];
};

/// What one settings-panel variant is made of.
struct PanelVariant {
    int slide_direction;         ///< 1 down, 2 up, 3 right, 4 left
    stage::Vec2 stack;           ///< design position of all five menus while closed
    const char* second_file;     ///< picture of the tag-2 button (menu or rate)
    bool settings_turns;         ///< the settings button turns 180 degrees on a slide
    Bounce second_bounce;        ///< tag 2
    Bounce sound_bounce;         ///< tag 3, before the toggle
    bool share_plays_tap_again;  ///< tag 4 plays the tap sound a second time
    Bounce share_bounce;         ///< tag 4
    Bounce more_bounce;          ///< tag 5
};

/// The fold-out bar of five buttons (settings, menu or rate, sound, share, more games) that a
/// screen lays over its content. It lets taps outside its buttons through to the screen.
class Settings_panel : public DesignLayer {
  public:
    /// Number of button menus that slide and are locked together.
    int button_count = 5;
    /// Direction in which the buttons open: 1 down, 2 up, 3 right, 4 left.
    int slide_direction = 0;
    /// True while the buttons are slid out.
    bool panel_open = false;
    /// The menus that slide, by slide index 1..5 (index 0 unused): settings, menu or rate,
    /// sound, share, more games. Each button's tag is its index.
    std::array<stage::Menu*, 6> button_menus{};

    /// Click callback of all five buttons; acts by the sender's tag.
    void panel_clicked(stage::MenuItem* sender);
    /// Makes all button menus ignore taps.
    void panel_desable(float);
    /// Makes the button menus take taps again.
    void panel_enable(float);
    /// The settings button (tag 1), which opens and closes the panel.
    stage::MenuItem* settings_button() const { return settings_button_; }

  protected:
    explicit Settings_panel(const PanelVariant& variant) : variant_(variant) {}
    /// Creates the buttons in drawing order.
    bool init() override;

  private:
    /// The variant's own effect of the tag-2 button, after its bounce.
    virtual void second_button_pressed() = 0;

    stage::MenuItem* add_button(int tag, const char* file, float scale);
    /// The sound button, applying the sound switch to the volumes.
    void add_sound_button();
    void slide();
    void switch_sound(stage::MenuItem* button);
    void share(stage::MenuItem* button);
    void more_games(stage::MenuItem* button);
    void bounce(stage::MenuItem* button, const Bounce& bounce) const;

    const PanelVariant& variant_;
    stage::MenuItem* settings_button_ = nullptr;
};
