#pragma once

#include <string>
#include <vector>

#include "app/scenes.h"

namespace test_support {

/// The classes of the game's full screens: the front end's, then each activity's of the app's
/// table of activities.
inline std::vector<std::string> game_screens() {
    std::vector<std::string> screens = {"Loading_Screen", "HelloWorld", "level_screen",
                                        "GamesLink_Screen"};
    for (const HubActivity& activity : kActivities)
        screens.emplace_back(activity.screen);
    return screens;
}

}  // namespace test_support
