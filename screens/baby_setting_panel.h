#pragma once

#include <memory>

#include "screens/settings_panel.h"

/// The home screen's settings panel: bottom right, opens upwards, its second button asks the
/// host for the rating page.
class Baby_setting_panel : public Settings_panel {
  public:
    /// Makes a new, closed panel; the host screen adds it as a child.
    static std::unique_ptr<Baby_setting_panel> create();

  protected:
    Baby_setting_panel();
    friend class DesignLayer;

  private:
    void second_button_pressed() override;
};
