#pragma once

#include <array>

#include "app/screen.h"

namespace stage {
class ColorLayer;
class Menu;
class MenuItem;
class ParticleEmitter;
class Sprite;
}  // namespace stage

/// The activity selection hub: four tiles (spa, makeup, dress-up, photo), each opening its
/// activity 1.0 s after a tap, with the dress-up tile gated behind the rate-us popup.
class level_screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<level_screen>(); }

    /// Home button: back to the home screen.
    void Home_clicked(stage::MenuItem* sender);
    /// Starts the chosen activity's particle effect at the last touch point.
    void particle(float);
    /// Each opens its activity in place of the hub.
    void spa_replace(float);
    void makeup_replace(float);
    void dress_replace(float);
    void photoview_replace(float);
    /// Opens the dress-up gate; runs every frame.
    void lockopen(float);

  protected:
    level_screen();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    void add_home_menu();
    /// True when the tile (1..4) contains the point of the hub layer's own space.
    bool tile_hit(int number, stage::Vec2 point) const;
    /// Remembers the tile tapped and plays the tap sound.
    void choose(int activity);
    /// Schedules the particle and, 1.0 s after the tap, the activity.
    void open_activity(void (level_screen::*replace)(float));
    /// The dress-up tile's tap; false when the rate-us popup took it.
    bool dress_tile_tapped();
    void show_dress_tile();

    stage::Sprite* background_ = nullptr;
    stage::ColorLayer* container_ = nullptr;
    std::array<stage::Sprite*, 4> tiles_{};
    stage::Sprite* next_button_ = nullptr;
    stage::Sprite* lock_ = nullptr;
    int chosen_activity_ = 0;
    stage::ParticleEmitter* particle_ = nullptr;
    stage::MenuItem* home_item_ = nullptr;
    stage::Menu* home_menu_ = nullptr;
};
