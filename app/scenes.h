#pragma once

#include <memory>

#include "activities/dressup/dressup_playarea.h"
#include "activities/makeup/makeup_screen_playarea.h"
#include "activities/photo/photo_view_playarea.h"
#include "activities/spa/spa_screen_playarea.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"
#include "screens/level_screen.h"

// The app's table of activities, handed to the hub at launch: a new activity is one row here
// and a folder of its own.

namespace activity_rows {

constexpr stage::Vec2 kTileAnchor{0.5f, 1.0f};

}  // namespace activity_rows

/// The hub's activities in the order of its tiles 1..4.
inline constexpr HubActivity kActivities[] = {
    {PictureRow("Level-1.png", {185.325928f, 379.218109f}).anchored(activity_rows::kTileAnchor),
     "ExplodingRing.plist", "spa_replace", &spa_screen_playarea::scene, "spa_screen_playarea",
     false},
    {PictureRow("Level-2.png", {519.77655f, 584.88031f}).anchored(activity_rows::kTileAnchor),
     "dress.plist", "makeup_replace", &Makeup_screen_playarea::scene, "Makeup_screen_playarea",
     false},
    {PictureRow("Level-3.png", {146.391083f, 664.748596f}).anchored(activity_rows::kTileAnchor),
     "Complete_Star_Blue_Particle.plist", "dress_replace", &Dressup_playarea::scene,
     "Dressup_playarea", true},
    {PictureRow("Level-4.png", {539.743774f, 985.222839f}).anchored(activity_rows::kTileAnchor),
     "Complete_Star_Blue_Particle.plist", "photoview_replace", &photo_view_playarea::scene,
     "photo_view_playarea", false},
};
