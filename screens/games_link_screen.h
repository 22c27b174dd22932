#pragma once

#include <array>

#include "scaffold/screen.h"

namespace stage {
class Sprite;
}

/// The cross-promotion screen: four tiles that open other games' links, a video button and
/// the way back to the hub.
class GamesLink_Screen : public Screen {
  public:
    static std::unique_ptr<stage::Scene> scene() { return Screen::scene<GamesLink_Screen>(); }

  protected:
    GamesLink_Screen();
    bool build() override;
    void touch_began_at(stage::Vec2 point) override;

    friend class DesignLayer;

  private:
    bool hit(int slot, stage::Vec2 point) const;

    /// Background, game tiles 1 to 4, previous button, video button.
    std::array<stage::Sprite*, 7> pictures_{};
};
