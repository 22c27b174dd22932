#pragma once

#include <string>

#include "stage/base/geometry.h"
#include "stage/run/input.h"

/// The game as a host activity runs it: started once, then given frames, touches and the back
/// key on its GL thread, and paused and resumed with the activity. Frames, touches, keys, pause
/// and resume before the start do nothing. Every entry point may be called from any thread:
/// touches and keys are queued, a trim, a new context and a new size are taken at the start
/// of the next frame on the frame's thread, and a start, a frame, a pause and a resume wait
/// for one another (a pause from the UI thread waits for the frame in progress, as
/// GLSurfaceView's own does).
namespace android_game {

/// The module's tag in the Android log.
constexpr const char* kLogTag = "makeover";

/// Where the game finds and keeps its files: the writable folder; the host's preferences folder
/// and file name for the store (empty: the writable folder and "settings.xml"); the folder of
/// the assets (empty: read through the host's "readAsset").
struct Folders {
    std::string data_dir;
    std::string preferences_dir;
    std::string preferences_name;
    std::string asset_dir;
};

/// Boots the game: the log to Android's log, its folders, the device language (empty: the
/// platform's), sound through the host, the Java host channel, a GLES2 renderer of the surface
/// size in pixels; then launches the application. The game lives until the process ends: a
/// later start (a new activity) takes the new size and brings the new host to the game's sound.
void start(const Folders& folders, const std::string& language, stage::Size surface,
           void* java_env);
/// A new GL context was made for the surface (the first one, or one after a loss): what the
/// renderer had on the GPU is gone and comes back at the next frame.
void surface_created();
/// The surface was resized to this many pixels, from the next frame on; a size of no area (a
/// host's first one during a resize) keeps the last good one, said once in the log.
void resize(stage::Size surface);
/// Runs one frame of the given seconds and draws it into the framebuffer bound on this thread,
/// at the surface's size. With no GL context current the frame runs undrawn (logged once).
void frame(double seconds);
/// Queues a touch phase of a pointer at a surface pixel (origin top left) for the next frame.
void touch(stage::TouchPhase phase, int pointer, stage::Vec2 surface_point);
/// Queues a press or release of the device back key for the next frame.
void back_key(bool pressed);
/// The activity went to the background: no more frames advance the game; the host's sounds
/// are paused.
void pause();
/// The activity came back: frames advance the game again and the host's sounds go on.
void resume();
/// The system is short of memory (Android's trim level, any of them): at the next frame,
/// every picture the running scene does not hold leaves memory and the GPU; the game draws on
/// as before.
void trim_memory(int level);

}  // namespace android_game
