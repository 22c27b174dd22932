#include "app/game_application.h"

#include <iterator>
#include <memory>

#include "app/scenes.h"
#include "scaffold/design_layer.h"
#include "screens/hello_world.h"
#include "screens/loading_screen.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/run/view.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"

namespace {

constexpr const char* kViewName = "brisvane";
constexpr float kFrameInterval = 1.0f / 60;
constexpr const char* kBackgroundMusic = "seaside_main_bg.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr float kEffectsVolume = 1.0f;

// The first run, or a store whose marker is foreign or damaged: every unlock key starts false,
// but one already stored true stays true, since a granted unlock is never taken back.
void seed_store(stage::Settings& store) {
    temp = &store;
    store.set_int(keys::kFirstRun, 1);
    for (const UnlockCategory* entry : kUnlockTable) {
        if (!store.get_bool(entry->key))
            store.set_bool(entry->key, false);
    }
    // One write for the marker and the keys: a start cut short leaves all of them or none.
    store.flush();
}

// What the layers below are handed rather than reach up for: where the screens lead and the
// hub's activities.
void hand_tables() {
    set_scene_links({&HelloWorld::scene, &level_screen::scene});
    level_screen::set_activities(kActivities, std::size(kActivities));
}

}  // namespace

Game_Application::~Game_Application() = default;

void Game_Application::init_context_attributes() {
    set_context_attributes(stage::ContextAttributes{8, 8, 8, 8, 24, 8});
}

bool Game_Application::application_did_finish_launching() {
    hand_tables();
    stage::Stage& stage = stage::Stage::instance();
    if (!stage.view()) {
        stage.set_view(std::make_unique<stage::View>(kViewName, stage::default_frame_size()));
    }
    stage.set_display_stats(false);
    set_animation_interval(kFrameInterval);
    stage.view()->set_design_resolution(kDesignSize, stage::FitPolicy::exact_fit);

    stage::Audio& audio = stage.audio();
    audio.play_background_music(kBackgroundMusic, true);
    audio.set_background_music_volume(kMusicVolume);
    audio.set_effects_volume(kEffectsVolume);

    stage::Settings& store = stage.settings();
    set_language = &store;
    if (store.get_int(keys::kFirstRun) != 1)
        seed_store(store);
    chack_lock = &store;

    stage.run_with_scene(Loading_Screen::scene());
    return true;
}

void Game_Application::application_did_enter_background() {
    stage::Stage::instance().stop_animation();
}

void Game_Application::application_will_enter_foreground() {
    stage::Stage::instance().start_animation();
}

Game_Application* native_start_up(void*) {
    stage::log_tagged("main", "native_start_up");
    return new Game_Application();
}
