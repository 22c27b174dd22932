#pragma once

#include <cstddef>
#include <vector>

#include "scaffold/layout.h"
#include "scaffold/screen.h"

namespace stage {
class ColorLayer;
class Menu;
class MenuItem;
class ParticleEmitter;
class Sprite;
}  // namespace stage

/// One activity of the hub, as the app's table of activities hands it over.
struct HubActivity {
    PictureRow tile;      ///< its tile on the hub
    const char* burst;    ///< the particle file started at the tap
    const char* replace;  ///< name of the one-shot callback that opens it
    SceneFactory scene;   ///< a new scene of the activity
    const char* screen;   ///< class of the activity's screen
    bool behind_rate_us;  ///< its tile opens only once the rate-us gate is open
};

/// The activity selection hub: one tile for each activity of the handed table (spa, makeup,
/// dress-up, photo), each opening its activity 1.0 s after a tap, with the dress-up tile gated
/// behind the rate-us popup.
class level_screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<level_screen>(); }

    /// Hands the hub the activities it shows, in the order of its tiles; the app does so at
    /// launch.
    static void set_activities(const HubActivity* activities, std::size_t count);

    /// Home button: back to the home screen.
    void Home_clicked(stage::MenuItem* sender);
    /// Starts the chosen activity's particle effect at the last touch point.
    void particle(float);
    /// Opens the dress-up gate; runs every frame.
    void lockopen(float);

  protected:
    level_screen();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    void add_home_menu();
    /// True when the tile (1..n) contains the point of the hub layer's own space.
    bool tile_hit(int number, stage::Vec2 point) const;
    /// Remembers the tile tapped and plays the tap sound.
    void choose(int activity);
    /// Schedules the particle and, 1.0 s after the tap, the chosen activity in place of the hub.
    void open_activity();
    /// The gated tile's tap; false when the rate-us popup took it.
    bool gated_tile_tapped(int activity);
    void show_gated_tiles();

    stage::Sprite* background_ = nullptr;
    stage::ColorLayer* container_ = nullptr;
    std::vector<stage::Sprite*> tiles_;
    stage::Sprite* next_button_ = nullptr;
    stage::Sprite* lock_ = nullptr;
    int chosen_activity_ = 0;
    stage::MenuItem* home_item_ = nullptr;
    stage::Menu* home_menu_ = nullptr;
};
