#pragma once

#include <string>

#include "stage/base/geometry.h"
#include "stage/run/input.h"

/// The game as a host activity runs it: started once, then given frames, touches and the back
/// key on its rendering thread, and paused and resumed with the activity. Frames, touches, keys,
/// pause and resume before the start do nothing.
namespace android_game {

/// Where the game keeps its files: the writable folder, and the host's preferences folder and
/// file name for the store (empty: the writable folder and "settings.xml").
struct Folders {
    std::string data_dir;
    std::string preferences_dir;
    std::string preferences_name;
};

/// Boots the game: its folders, the device language (empty: the platform's), silent audio, the
/// Java host channel, the surface size in pixels; then launches the application. The game lives
/// until the process ends: a later start (a new surface) only takes the new size.
void start(const Folders& folders, const std::string& language, stage::Size surface,
           void* java_env);
/// The surface was resized to this many pixels.
void resize(stage::Size surface);
/// Runs one frame of the given seconds.
void frame(double seconds);
/// Queues a touch phase of a pointer at a surface pixel (origin top left) for the next frame.
void touch(stage::TouchPhase phase, int pointer, stage::Vec2 surface_point);
/// Queues a press or release of the device back key for the next frame.
void back_key(bool pressed);
/// The activity went to the background: no more frames advance the game.
void pause();
/// The activity came back: frames advance the game again.
void resume();

}  // namespace android_game
