#pragma once

#include "stage/run/application.h"

/// The application object of the game: sets up the view and the music, seeds the stored unlock
/// keys on the first run and shows the loading screen.
class Game_Application : public stage::Application {
  public:
    ~Game_Application() override;
    bool application_did_finish_launching() override;
    void application_did_enter_background() override;
    void application_will_enter_foreground() override;
    void init_context_attributes() override;
};

/// The native start-up entry the host's glue calls: creates the one Game_Application, which
/// lives until the process ends. `java_env` is the host's Java environment (unused here).
Game_Application* native_start_up(void* java_env);
