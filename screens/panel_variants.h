#pragma once

#include "screens/settings_panel.h"

// How the two settings panels differ. Bounces are scale-to steps (factor of s, seconds).
namespace panel_variants {

constexpr Bounce kShareBounce{2, {{0.5f, 0.2f}, {1.0f, 0.2f}}};
constexpr Bounce kHomeBounce{3, {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}}};

constexpr PanelVariant kSettingPlayarea{
    3,                                                // opens to the right
    {60, 960},                                        // top left
    "Menu-Button.png",                                // back to the hub
    true,                                             // the settings button turns
    {2, {{0.9f, 0.2f}, {1.0f, 0.2f}}},                // menu
    {0, {}},                                          // sound: no bounce
    false,                                            // share plays the tap sound once
    kShareBounce,                                     // share
    {3, {{0.5f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.2f}}},  // more games
};

constexpr PanelVariant kBabySettingPanel{
    2,              // opens upwards
    {700, 200},     // bottom right
    "Rate-Us.png",  // the store's rating page
    false,          // the settings button stays still
    kHomeBounce,    // rate
    kHomeBounce,    // sound
    true,           // share plays the tap sound twice
    kShareBounce,   // share
    kHomeBounce,    // more games
};

}  // namespace panel_variants
