#pragma once

#include <memory>

#include "stage/scene/node.h"

namespace stage {

struct Touch;
enum class Key;

/// A full-window node that can take touches and keys. Its position places its bottom-left
/// corner; it scales and rotates about its anchor point (default the centre).
class Layer : public Node {
  public:
    /// Makes an empty layer of the window's size.
    static std::unique_ptr<Layer> create();
    NodeKind kind() const override { return NodeKind::layer; }

    /// Registers (or removes) a one-touch-at-a-time listener that calls the touch hooks below;
    /// a cancelled touch ends as a release does. It never swallows.
    void set_touch_enabled(bool enabled);
    bool touch_enabled() const { return touch_enabled_; }
    /// Registers (or removes) a key listener that calls on_key_released.
    void set_keyboard_enabled(bool enabled);
    bool keyboard_enabled() const { return keyboard_enabled_; }

  protected:
    Layer();
    /// Touch began; return true to receive the move and end of this touch.
    virtual bool on_touch_began(const Touch&) { return false; }
    virtual void on_touch_moved(const Touch&) {}
    virtual void on_touch_ended(const Touch&) {}
    /// A key was released (the device back key is Key::back).
    virtual void on_key_released(Key) {}

  private:
    bool touch_enabled_ = false;
    bool keyboard_enabled_ = false;
    int touch_listener_ = 0;
    int key_listener_ = 0;
};

}  // namespace stage
