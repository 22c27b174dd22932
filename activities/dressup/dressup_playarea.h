#pragma once

#include <memory>

#include "activities/items/item_screen.h"

namespace stage {
class ParticleEmitter;
class Sprite;
}  // namespace stage

/// The dress-up activity: the character, in the makeup chosen before, wears a dress, hair, a
/// necklace, earrings and shoes, chosen in five categories of ten items.
class Dressup_playarea : public ItemScreen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<Dressup_playarea>(); }

    /// Locks input for 1.0 s and plays a random celebration on the part just changed.
    void finel_particle(float) override;

  protected:
    Dressup_playarea();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;
    void category_opening(int category) override;
    void item_touched(int category) override;

    friend class DesignLayer;

  private:
    void add_category_buttons();
    void add_item_panel();

    /// Where the next celebration shows: the changed layer's position, truncated.
    int particle_x_ = 0;
    int particle_y_ = 0;
};
