#pragma once

#include <memory>

#include "stage/scene/scene.h"

// Scenes that other screens lead to, each a new scene holding a new screen.

/// The home screen (HelloWorld).
std::unique_ptr<stage::Scene> home_scene();
/// The activity selection hub (level_screen).
std::unique_ptr<stage::Scene> hub_scene();
