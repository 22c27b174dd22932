#pragma once

#include <array>
#include <memory>

#include "activities/spa/spa_tables.h"
#include "scaffold/screen.h"

namespace stage {
class ColorLayer;
class Node;
class ParticleEmitter;
class Sprite;
}  // namespace stage

/// The spa activity: a dirty face cleaned by eleven tools, one step after the other, each
/// picked up from a paging strip at the bottom and dragged over the face.
class spa_screen_playarea : public Screen {
  public:
    /// A new scene holding a new screen of this activity.
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<spa_screen_playarea>(); }

    /// Builds the paging strip and its icons (the argument is not used).
    void TOOL_PANEL(float);
    /// Shrinks the water drops away.
    void water_drop_finish(float);
    /// After the left slice: the right slice's turn, its icon pulsing.
    void cucumber_method(float);
    /// After the right slice: both slices go, the strip pages to the steamer.
    void cucumber_method2(float);
    /// The steamer's time is up: the treatment is finished.
    void tool_7_complitions(float);
    /// A star burst in the middle of the window, with its sound.
    void complition_particle();

  protected:
    spa_screen_playarea();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;
    void touch_moved_at(stage::Vec2 point) override;
    void touch_ended_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    void add_nodes();
    void add_icon(spa::Icon icon);
    stage::Node* node(spa::Slot slot) const { return nodes_[slot]; }
    stage::Vec2 icon_home(spa::Icon icon) const;
    void send_icon_home(spa::Icon icon);

    void pick_up(const spa::StepRow& row);
    void carry(const spa::StepRow& row, stage::Vec2 point);
    void start_loop(const spa::StepRow& row);
    void release(const spa::StepRow& row);
    void park(const spa::StepRow& row, float tip_drop = 0);
    void finish_step(const spa::StepRow& row);
    void page_on();
    void add_burst(const char* file, stage::Vec2 at);

    int tool_needto_use = 1;
    int tool_using = 0;
    int tool_sound_flag = 1;
    float touch_lock_time = 1.0f;

    std::array<stage::Node*, spa::kNodeCount> nodes_{};
    stage::ColorLayer* tool_strip = nullptr;
    std::array<stage::Sprite*, spa::kIconCount> icons_{};
};
