/*
 * Selects the kBabySettingPanel variant of the shared settings panel and sends a press on its
 * second button to the host bridge.
 */
#include "screens/baby_setting_panel.h"

#include "bridge/admob_helper.h"
#include "screens/panel_variants.h"
#include "stage/base/log.h"

std::unique_ptr<Baby_setting_panel> Baby_setting_panel::create() {
    return DesignLayer::create<Baby_setting_panel>();
}

Baby_setting_panel::Baby_setting_panel() : Settings_panel(panel_variants::kBabySettingPanel) {}

void Baby_setting_panel::second_button_pressed() {
    stage::log("RATE US");
    AdmobHelper::rateUs();
}
