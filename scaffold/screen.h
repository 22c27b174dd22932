#pragma once

#include <memory>
#include <vector>

#include "scaffold/design_layer.h"
#include "stage/base/geometry.h"
#include "stage/scene/scene.h"

namespace stage {
struct Touch;
}

/// A new scene holding a new screen.
using SceneFactory = std::unique_ptr<stage::Scene> (*)();

/// The two scenes every screen may lead back to, handed over by the app at launch, so that
/// the scaffold and the screens below the app need not know where those screens live.
struct SceneLinks {
    SceneFactory home;  ///< the home screen (HelloWorld)
    SceneFactory hub;   ///< the activity selection hub (level_screen)
};
void set_scene_links(const SceneLinks& links);

/// A new home scene from the handed links.
std::unique_ptr<stage::Scene> home_scene();
/// A new hub scene from the handed links.
std::unique_ptr<stage::Scene> hub_scene();

/// What the device back key does on a screen.
enum class BackKey { none, exit_dialog, home, hub };

/// When the banner squeeze starts (seconds after creation; 0 is the next frame) and how long
/// its scale-to runs (0 is instant).
struct Squeeze {
    float start;
    float duration;
};

/// How one screen differs from the others in the behaviour every screen shares.
struct ScreenTraits {
    /// The shared behaviours a screen takes part in; combined with |.
    enum Flag : unsigned {
        input_reenabled = 1 << 0,     ///< switches input dispatch on at creation
        top_centre_anchor = 1 << 1,   ///< anchors at (0.5, 1.0), so a squeeze keeps the top edge
        touch_listener = 1 << 2,      ///< registers the screen's touch handlers
        touch_correction = 1 << 3,    ///< tests touches where a squeezed screen draws them
        keeps_touch_point = 1 << 4,   ///< keeps the last touch position in touch_point
        keypad_at_creation = 1 << 5,  ///< enables the back key at once (else the screen does)
    };

    unsigned flags;
    BackKey back_key;
    Squeeze squeeze;

    constexpr bool has(Flag flag) const { return (flags & flag) != 0; }
};

/// The shared behaviour of every screen layer: creation steps, touch conversion and correction,
/// the back key, the input lock and the banner squeeze.
///
/// A screen derives from it, gives its traits, builds its content in build() and handles
/// touches in touch_began_at(), touch_moved_at() and touch_ended_at(). Screens are made by
/// create<T>() and shown by scene<T>().
class Screen : public DesignLayer {
  public:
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

    stage::Vec2 touch_point() const { return touch_point_; }

  protected:
    explicit Screen(const ScreenTraits& traits) : traits_(traits) {}

    /// Runs the common creation steps around build().
    bool init() override;
    /// Builds the screen's content (between the common steps); false fails the creation.
    virtual bool build() { return true; }
    /// A touch began at a point of the screen (converted and corrected); the touch is always
    /// claimed.
    virtual void touch_began_at(stage::Vec2) {}
    /// The claimed touch moved to a point of the screen (converted and corrected).
    virtual void touch_moved_at(stage::Vec2) {}
    /// The claimed touch ended at a point of the screen (converted and corrected), before the
    /// common log line of the touch's end.
    virtual void touch_ended_at(stage::Vec2) {}
    /// The back key was released on this screen (after the common log line).
    virtual void back_pressed();

    /// Switches input dispatch off and schedules set_touch_enable after the given seconds.
    void lock_input(float seconds);
    /// Starts a looping effect that ends with the screen at the latest.
    void play_loop(const char* file);
    /// The screen leaves the running scene: its looping effects stop.
    void on_exit() override;
    /// Converts a touch into design space.
    stage::Vec2 design_point(const stage::Touch& touch) const;
    /// On a screen with the correction, a touch under a banner is taken into the squeezed
    /// layer's own space, where its pictures are drawn; without a banner it stays as it is.
    stage::Vec2 corrected(stage::Vec2 point) const;

    bool on_touch_began(const stage::Touch& touch) final;
    void on_touch_moved(const stage::Touch& touch) final;
    void on_touch_ended(const stage::Touch& touch) final;
    void on_key_released(stage::Key key) override;

    stage::Vec2 touch_point_;

  private:
    ScreenTraits traits_;
    std::vector<int> loops_;
};
