#pragma once

#include <unistd.h>

// What the game writer (tests/app/game_writer.cpp) reports to the kill test, each once it is on
// disk: one record a write, on a pipe. With "photos" it takes photos instead.
namespace written_keys {

struct Written {
    int what;  ///< an index of the unlock table: that entry's key; or one of the kinds below
    int value;
};
constexpr int kSeeded = 100;
constexpr int kLanguage = 101;
/// Photos: the camera was tapped for photo N; the save of photo N began; photo N is on disk.
constexpr int kPhotoTaken = 102;
constexpr int kPhotoSaved = 103;
constexpr int kPhotoSaveStarted = 104;

constexpr int kLanguages = 11;

/// The language the writer chooses after this one (1..11, then 1 again).
inline int next_language(int language) {
    return language % kLanguages + 1;
}

}  // namespace written_keys
