#pragma once

#include <memory>

#include "screens/settings_panel.h"

/// The activities' settings panel: top left, opens to the right, its second button returns to
/// the hub.
class Setting_Playarea : public Settings_panel {
  public:
    /// Makes a new, closed panel; the host screen adds it as a child.
    static std::unique_ptr<Setting_Playarea> create();
    /// Replaces the running scene with a new hub at once.
    void goto_levelScreen(float);

  protected:
    Setting_Playarea();
    friend class DesignLayer;

  private:
    void second_button_pressed() override;
};
