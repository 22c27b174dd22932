#pragma once

#include <memory>

#include "activities/items/item_screen.h"

namespace stage {
class ParticleEmitter;
class Sprite;
}  // namespace stage

/// The makeup activity: the character's face, hair and jewellery in eight categories of ten
/// items, opened from a tool panel of three pages.
class Makeup_screen_playarea : public ItemScreen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<Makeup_screen_playarea>(); }

    /// Locks input for 0.7 s and plays a random celebration in front of the character.
    void finel_particle(float) override;

  protected:
    Makeup_screen_playarea();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;
    Closing closing(int opened, int other) const override;

    friend class DesignLayer;

  private:
    void add_pictures();
    void test_tool_pages(stage::Vec2 point);
    void turn_tool_page(int step);

    /// Page of the tool panel, 1..3.
    int tool_page_ = 1;
    stage::Sprite* tool_next_button_ = nullptr;
    stage::Sprite* tool_back_button_ = nullptr;
};
