/*
 * Gives game code one entry point for sound and hands each request to the backend it owns. File
 * names are resolved to paths on the way, and volumes, pan and gain are brought into range, so
 * backends receive bounded values. The volumes are also kept here for the getters.
 */
#include "stage/audio/audio.h"

#include <algorithm>
#include <optional>

#include "stage/assets/files.h"
#include "stage/base/log.h"

namespace stage {
namespace {

float clamp_volume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// A null backend becomes the silent one, so the other methods call backend_ without checking it.
Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : make_silent_audio()) {}

Audio::~Audio() = default;

void Audio::play_background_music(const std::string& file, bool loop) {
    backend_->play_music(file, resolve(file), loop);
}

void Audio::pause_background_music() {
    backend_->pause_music();
}

void Audio::resume_background_music() {
    backend_->resume_music();
}

void Audio::stop_background_music() {
    backend_->stop_music();
}

void Audio::set_background_music_volume(float volume) {
    // Stored after clamping, so the getter reports what the backend received: 1.7 is kept as 1.
    music_volume_ = clamp_volume(volume);
    backend_->set_music_volume(music_volume_);
}

int Audio::play_effect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    return backend_->play_effect(file, resolve(file), loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                                 clamp_volume(gain));
}

void Audio::stop_effect(int id) {
    backend_->stop_effect(id);
}

void Audio::stop_all_effects() {
    backend_->stop_all_effects();
}

void Audio::set_effects_volume(float volume) {
    effects_volume_ = clamp_volume(volume);
    backend_->set_effects_volume(effects_volume_);
}

std::string Audio::resolve(const std::string& file) {
    // An empty path here means the host opens the file by name, so nothing is logged as missing.
    if (!backend_->reads_files())
        return {};
    const std::optional<std::string> path = find_asset(file);
    if (path)
        return *path;
    log_once(file, "audio: missing file %s", file.c_str());
    return {};
}

}  // namespace stage
