/*
 * Makes a node as large as the window and connects it to touch and key input on request. Each
 * switch registers one listener with the stage's Input and keeps its id for removal; the
 * listener's callbacks forward to the layer's own handlers.
 */
#include "stage/scene/layer.h"

#include "stage/run/input.h"
#include "stage/run/stage.h"

namespace stage {

Layer::Layer() {
    set_ignore_anchor_for_position(true);
    set_content_size(Stage::instance().window_size());
}

std::unique_ptr<Layer> Layer::create() {
    return std::unique_ptr<Layer>(new Layer());
}

void Layer::set_touch_enabled(bool enabled) {
    // Without this check, enabling twice would register a second listener and lose the id of the
    // first, which could then not be removed by id.
    if (enabled == touch_enabled_)
        return;
    touch_enabled_ = enabled;
    Input& input = Stage::instance().input();
    if (!enabled) {
        input.remove_listener(touch_listener_);
        return;
    }
    TouchListener listener;
    // The closures hold a bare this, so the listener must not outlive the layer.
    listener.on_began = [this](const Touch& t) { return on_touch_began(t); };
    listener.on_moved = [this](const Touch& t) { on_touch_moved(t); };
    listener.on_ended = [this](const Touch& t) { on_touch_ended(t); };
    // A touch cut short (the game sent to the background) ends as a release would: a screen
    // holding something under the finger lets it go.
    listener.on_cancelled = [this](const Touch& t) { on_touch_ended(t); };
    touch_listener_ = input.add_touch_listener(this, std::move(listener));
}

void Layer::set_keyboard_enabled(bool enabled) {
    if (enabled == keyboard_enabled_)
        return;
    keyboard_enabled_ = enabled;
    Input& input = Stage::instance().input();
    if (!enabled) {
        input.remove_listener(key_listener_);
        return;
    }
    KeyListener listener;
    // Only releases are forwarded; on_pressed stays empty.
    listener.on_released = [this](Key key) { on_key_released(key); };
    key_listener_ = input.add_key_listener(this, std::move(listener));
}

}  // namespace stage
