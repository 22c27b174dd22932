#pragma once

namespace stage {

/// The bits the rendering context asks for.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

/// The application object of a game: the platform calls its lifecycle hooks.
class Application {
  public:
    Application();
    virtual ~Application();

    /// The one application of the process, or null before one is made.
    static Application* instance();

    /// Called once when the application has launched; return false to stop.
    virtual bool application_did_finish_launching() = 0;
    /// Called when the application goes to the background.
    virtual void application_did_enter_background() = 0;
    /// Called when the application comes back to the foreground.
    virtual void application_will_enter_foreground() = 0;

    /// Sets the time between two frames, in seconds.
    virtual void set_animation_interval(double interval);
    /// Asks the platform for the rendering-context attributes before the view is made.
    virtual void init_context_attributes() {}

    static void set_context_attributes(const ContextAttributes& attributes);
    static ContextAttributes context_attributes();
};

}  // namespace stage
