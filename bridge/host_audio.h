#pragma once

#include <memory>
#include <vector>

#include "bridge/admob_helper.h"
#include "stage/audio/audio.h"

/// Sound played by the host activity: every request of the stage's audio is a call of a static
/// host method through the host channel, on the game's thread, naming the asset
/// that the host opens from its own assets. A host without a method leaves that request silent
/// (the failed lookup is logged once); an effect the host cannot play (id 0) is logged once by
/// name.
std::unique_ptr<stage::AudioBackend> make_host_audio();

/// Asks the host to pause or resume every sound (the activity left or came back).
void pause_host_sounds();
void resume_host_sounds();

/// Brings a new host activity, whose sound starts afresh, to the game's sound: both volumes,
/// the music (paused if it is) and the pause of every sound. The game outlives its activities.
void tell_new_host_sounds();

/// Every host method the host audio calls.
std::vector<HostMethod> host_audio_methods();
