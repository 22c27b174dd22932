// The game as the kill test starts it: boots in a data folder (seeding it on a first run), then
// until it is killed takes rewards from the host's thread and chooses languages in the popup,
// reporting on a pipe each write once it is on disk; or, with "photos", goes to the photo
// screen and takes photo after photo, reporting each tap of the camera, each save as it begins
// and each saved photo.
//   game_writer DATA_DIR PIPE_FD SEED [photos]

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "platform/headless/headless_game.h"
#include "stage/render/image_saver.h"
#include "stage/run/stage.h"
#include "stage/store/settings.h"
#include "state/shared_state.h"
#include "tests/app/written_keys.h"
#include "tests/support/build_tree_assets.h"

namespace {

using written_keys::Written;

// The home screen's language button and the popup's language buttons 1..11.
constexpr stage::Vec2 kLanguageButton{713.457764f, 965.254089f};
constexpr stage::Vec2 kLanguageButtons[written_keys::kLanguages] = {
    {180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
    {180, 400}, {380, 400}, {580, 400}, {180, 235}, {380, 235}};

// The home screen's play button, the hub's photo tile, the camera, the popup's close button.
constexpr stage::Vec2 kPlayButton{134.410797f, 103.672005f};
constexpr stage::Vec2 kPhotoTile{540, 850};
constexpr stage::Vec2 kCamera{85, 750};
constexpr stage::Vec2 kPopupClose{610, 950};

void report(int pipe, Written written) {
    if (::write(pipe, &written, sizeof written) != sizeof written)
        std::_Exit(1);
}

// Frames of the photo screen after the camera's tap: the save begins within them.
constexpr int kCameraFrames = 72;

// Runs frames until the saver is busy (or idle again) or the frames are up; the frames run.
int frames_until(HeadlessGame& game, bool busy, int frames) {
    const stage::ImageSaver& saver = stage::Stage::instance().image_saver();
    int run = 0;
    while (run < frames && (saver.pending() > 0) != busy) {
        game.frames(1);
        ++run;
    }
    return run;
}

// Each photo is saved on the saver's thread while the popup opens; its save is reported as it
// begins, the moment the kills aim at.
[[noreturn]] void take_photos(HeadlessGame& game, int pipe) {
    game.wait(10.2);
    game.tap(kPlayButton);
    game.wait(1);
    game.tap(kPhotoTile);
    game.wait(1.2);
    for (int photo = 1;; ++photo) {
        report(pipe, {written_keys::kPhotoTaken, photo});
        game.tap(kCamera);
        int frames = frames_until(game, true, kCameraFrames);
        report(pipe, {written_keys::kPhotoSaveStarted, photo});
        frames += frames_until(game, false, kCameraFrames - frames);
        stage::Stage::instance().image_saver().wait_all();
        report(pipe, {written_keys::kPhotoSaved, photo});
        game.frames(kCameraFrames - frames);
        game.tap(kPopupClose);
        game.wait(0.7);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool photos = argc == 5 && std::strcmp(argv[4], "photos") == 0;
    if (argc != 4 && !photos)
        return 2;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test_support::use_build_tree_assets();
    const int pipe = std::atoi(argv[2]);
    HeadlessOptions options;
    options.data_dir = argv[1];
    options.language = "en";
    HeadlessGame game(options, [](const std::string&) {});
    stage::Settings& store = stage::Stage::instance().settings();
    report(pipe, {written_keys::kSeeded, 1});
    if (photos)
        take_photos(game, pipe);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    game.wait(11);
    for (;;) {
        int category = 0;
        do {
            category = static_cast<int>(random() % std::size(kUnlockTable));
        } while (!kUnlockTable[category]->flag);
        kUnlockTable[category]->flag->store(1);
        game.reward();  // returns once the callback has: its keys are on disk
        report(pipe, {category, 1});

        const int language = written_keys::next_language(store.get_int(keys::kLanguage));
        game.tap(kLanguageButton);
        game.wait(1.1);
        game.tap(kLanguageButtons[language - 1]);
        store.wait_for_background_writes();
        if (store.get_int(keys::kLanguage) == language)
            report(pipe, {written_keys::kLanguage, language});
        game.wait(0.7);
    }
}
