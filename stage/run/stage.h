#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/actions/action_manager.h"
#include "stage/base/geometry.h"
#include "stage/run/input.h"
#include "stage/run/scheduler.h"

namespace stage {

class Audio;
class ImageSaver;
class Node;
class ParticleCache;
class Renderer;
class Scene;
class Settings;
class TextureCache;
class View;

/// Runs the game: holds the view, the running scene and the engine services, and steps
/// frames. Each frame runs, in this order:
///   1. the scene switch (a replacement asked for earlier takes effect; the old scene is
///      destroyed with its listeners, timers and actions, and an input lock it took with it;
///      the pictures only it used leave memory and the GPU),
///   2. input (queued touches and keys, unless input is switched off),
///   3. actions, advanced by the frame time,
///   4. timers and per-frame callbacks, in the order they were scheduled,
///   5. drawing, where a renderer is attached.
class Stage {
  public:
    /// The stage of this process, made by the first call from any thread.
    static Stage& instance();
    /// Replaces the stage of this process by a fresh one (tests start each game anew).
    static void reset_instance();

    ~Stage();

    // --- view -----------------------------------------------------------------------------

    View* view() const { return view_.get(); }
    void set_view(std::unique_ptr<View> view);
    /// The size the game reads: the design size of the view (768 x 1024 in this game).
    Size window_size() const;
    void set_display_stats(bool show) { display_stats_ = show; }
    bool display_stats() const { return display_stats_; }
    void set_animation_interval(double seconds) { animation_interval_ = seconds; }
    double animation_interval() const { return animation_interval_; }

    // --- scenes ---------------------------------------------------------------------------

    /// Makes a scene the first running scene (it enters at the next frame's switch).
    void run_with_scene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at the start of the next frame. Asking again before then
    /// keeps the first request: the first replacement wins.
    void replace_scene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene with one the factory makes, at the start of the next frame.
    /// While a replacement is on its way the factory is not called, so a second tap on a
    /// button that leaves builds no second screen (nor asks the host for its advert again).
    void replace_scene(const std::function<std::unique_ptr<Scene>()>& make);
    /// The scene being shown, or null before the first frame.
    Scene* running_scene() const { return running_.get(); }
    /// Called with every scene that becomes the running scene.
    void set_scene_observer(std::function<void(Scene&)> observer) {
        scene_observer_ = std::move(observer);
    }

    // --- frames ---------------------------------------------------------------------------

    /// Runs one frame of `seconds` (nothing while the frame loop is stopped). The step is
    /// within [0, 0.25] s: a negative, infinite or NaN time steps 0 s, a longer one 0.25 s
    /// (each said once in the log).
    void frame(double seconds);
    /// Stops the frame loop (background): frame() then does nothing, and input is dropped.
    void stop_animation();
    /// Restarts the frame loop (foreground).
    void start_animation();
    bool animating() const { return animating_; }
    /// Number of frames run so far; may be read from any thread.
    std::uint64_t frame_count() const { return frames_; }
    /// Draws each frame with this renderer (null: no drawing). Pictures are decoded for the
    /// GPU from then on when it draws with GLES2.
    void set_renderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    // --- services -------------------------------------------------------------------------

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    Input& input() { return input_; }
    TextureCache& textures() { return *textures_; }
    ParticleCache& particles() { return *particles_; }
    ImageSaver& image_saver() { return *image_saver_; }
    /// The audio of the game; silent until the platform sets another backend.
    Audio& audio() { return *audio_; }
    void set_audio(std::unique_ptr<Audio> audio);
    /// The settings store: in memory until the platform opens its file with set_settings().
    Settings& settings() const { return *settings_; }
    /// Makes this store the one given (a null one is ignored), in place: the reference
    /// settings() gave stays valid. Values written to the store in memory before its file was
    /// opened are kept, and written to the file at once.
    void set_settings(std::unique_ptr<Settings> settings);

    /// Keeps a detached node until the next frame's switch, then destroys it.
    void release_later(std::unique_ptr<Node> node);

    /// Low memory (on the frame's thread): every picture that the running scene does not hold
    /// leaves memory and the GPU now; pictures asked for again are decoded again.
    void trim_memory();

  private:
    Stage();
    void switch_scene();
    void drop_unused_pictures(bool keep_recent);

    // Declared first so that they outlive the nodes destroyed with the scenes below.
    Scheduler scheduler_;
    ActionManager actions_;
    Input input_;

    std::unique_ptr<View> view_;
    bool display_stats_ = false;
    double animation_interval_ = 1.0 / 60;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    std::function<void(Scene&)> scene_observer_;
    bool animating_ = true;
    std::atomic<std::uint64_t> frames_{0};
    Renderer* renderer_ = nullptr;

    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ParticleCache> particles_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ImageSaver> image_saver_;
    std::vector<std::unique_ptr<Node>> graveyard_;
};

}  // namespace stage
