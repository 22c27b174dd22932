#pragma once

#include <memory>

#include "stage/base/geometry.h"
#include "stage/scene/layer.h"
#include "stage/scene/scene.h"

namespace stage {
struct Touch;
}

/// What the device back key does on a screen.
enum class BackKey { none, exit_dialog, home, hub };

/// How one screen differs from the others in the behaviour every screen shares.
struct ScreenTraits {
    bool input_reenabled;    ///< switches input dispatch on at creation
    bool top_centre_anchor;  ///< anchors the layer at (0.5, 1.0), so a squeeze keeps its top edge
    bool touch_listener;     ///< registers the screen's touch handlers
    bool touch_correction;   ///< lowers touches in the lower half of a squeezed screen
    bool keeps_touch_point;  ///< keeps the last touch position in touch_point
    BackKey back_key;
    bool keypad_at_creation;  ///< enables the back key at once (else the screen does it later)
    float squeeze_delay;      ///< seconds before delay_5_second
    float squeeze_duration;   ///< seconds of the squeeze's scale-to
};

/// The shared behaviour of every screen layer: creation steps, design-space scale factors,
/// touch conversion and correction, the back key, the input lock and the banner squeeze.
///
/// A screen derives from it, gives its traits, builds its content in build() and handles hits
/// in touch_began_at(). Screens are made by create<T>() and shown by scene<T>().
class Screen : public stage::Layer {
  public:
    /// Allocates, constructs and sets up a screen; nothing when set-up fails.
    template <class T>
    static std::unique_ptr<T> create() {
        std::unique_ptr<T> screen(new T());
        if (!screen->init())
            return nullptr;
        return screen;
    }
    /// A new scene holding a new screen of this class as its only child.
    template <class T>
    static std::unique_ptr<stage::Scene> scene() {
        auto scene = stage::Scene::create();
        scene->add_child(create<T>());
        return scene;
    }

    /// Switches input dispatch back on (the end of an input lock).
    void set_touch_enable(float);
    /// Starts polling the host for the banner fraction, once a frame.
    void delay_5_second(float);
    /// Asks the host for the banner fraction until it is known, then starts view_scale.
    void getscale_method(float);
    /// Squeezes the layer by the banner fraction once any entrance zoom has finished.
    void view_scale(float);

    stage::Size window_size() const { return window_; }
    /// The design-space factors: window width / 768 and window height / 1024.
    float factor_x() const { return scale_x_; }
    float factor_y() const { return scale_y_; }
    stage::Vec2 touch_point() const { return touch_point_; }

  protected:
    explicit Screen(const ScreenTraits& traits) : traits_(traits) {}

    /// Runs the common creation steps around build().
    virtual bool init();
    /// Builds the screen's content (between the common steps); false fails the creation.
    virtual bool build() { return true; }
    /// Tests a touch at a design point (converted and corrected); the touch is always claimed.
    virtual void touch_began_at(stage::Vec2) {}
    /// The back key was released on this screen (after the common log line).
    virtual void back_pressed();

    /// Switches input dispatch off and schedules set_touch_enable after the given seconds.
    void lock_input(float seconds);
    /// Places a design point (X, Y) at (scale x * X, scale y * Y).
    stage::Vec2 design(float x, float y) const { return {scale_x_ * x, scale_y_ * y}; }
    /// The mean of the two scale factors, for buttons that scale uniformly.
    float mean_scale() const { return (scale_x_ + scale_y_) / 2; }
    /// Converts a touch into design space.
    stage::Vec2 design_point(const stage::Touch& touch) const;
    /// A touch in the lower half of a squeezed screen is moved down 40 points.
    stage::Vec2 corrected(stage::Vec2 point) const;

    bool on_touch_began(const stage::Touch& touch) override;
    void on_touch_moved(const stage::Touch& touch) override;
    void on_touch_ended(const stage::Touch& touch) override;
    void on_key_released(stage::Key key) override;

    stage::Vec2 touch_point_;

  private:
    void register_touch_listener();

    ScreenTraits traits_;
    stage::Size window_;
    float scale_x_ = 1;
    float scale_y_ = 1;
};
