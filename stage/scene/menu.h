#pragma once

#include <memory>

#include "stage/scene/node.h"

namespace stage {

class MenuItem;
struct Touch;

/// A window-sized holder of menu items (placed at the window centre by default). It claims
/// and swallows a touch that begins on one of its items and fires that item when the touch
/// ends on it. Items that are invisible, disabled, or under a zero scale cannot be hit.
class Menu : public Node {
  public:
    /// Makes a menu holding the given item (or none).
    static std::unique_ptr<Menu> create(std::unique_ptr<MenuItem> item = nullptr);
    NodeKind kind() const override { return NodeKind::menu; }

    /// A disabled menu ignores touches.
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

  protected:
    Menu();
    void on_enter() override;
    void on_exit() override;

  private:
    MenuItem* item_at(Vec2 world_point) const;
    bool touch_began(const Touch& touch);
    void touch_moved(const Touch& touch);
    void touch_ended(const Touch& touch);

    bool enabled_ = true;
    MenuItem* pressed_ = nullptr;
};

}  // namespace stage
