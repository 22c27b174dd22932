#pragma once

#include <memory>

#include "stage/scene/scene.h"

// Scenes that other screens lead to, each a new scene holding a new screen. Each is defined
// beside its screen, so a screen that leads to another needs only this header.

/// The home screen (HelloWorld).
std::unique_ptr<stage::Scene> home_scene();
/// The activity selection hub (level_screen).
std::unique_ptr<stage::Scene> hub_scene();
/// The spa activity (spa_screen_playarea).
std::unique_ptr<stage::Scene> spa_scene();
/// The makeup activity (Makeup_screen_playarea).
std::unique_ptr<stage::Scene> makeup_scene();
/// The dress-up activity (Dressup_playarea).
std::unique_ptr<stage::Scene> dressup_scene();
/// The photo activity (photo_view_playarea).
std::unique_ptr<stage::Scene> photo_scene();
