/*
 * Forwards the stage's audio requests to static host methods through the host channel. Requests
 * with a lasting result (music, volumes, the overall pause) are first written to one shared
 * SoundState, while effects are not recorded. tell_new_host_sounds replays that record, so a new
 * lasting setting must be both recorded and replayed.
 */
#include "bridge/host_audio.h"

#include "bridge/host_channel.h"
#include "stage/base/log.h"

namespace {

constexpr HostMethod kPlayMusic{"playMusic", "(Ljava/lang/String;Z)V"};
constexpr HostMethod kPauseMusic{"pauseMusic", "()V"};
constexpr HostMethod kResumeMusic{"resumeMusic", "()V"};
constexpr HostMethod kStopMusic{"stopMusic", "()V"};
constexpr HostMethod kMusicVolume{"setMusicVolume", "(F)V"};
constexpr HostMethod kPlayEffect{"playEffect", "(Ljava/lang/String;ZFFF)I"};
constexpr HostMethod kStopEffect{"stopEffect", "(I)V"};
constexpr HostMethod kStopAllEffects{"stopAllEffects", "()V"};
constexpr HostMethod kEffectsVolume{"setEffectsVolume", "(F)V"};
constexpr HostMethod kPauseAll{"pauseAllSounds", "()V"};
constexpr HostMethod kResumeAll{"resumeAllSounds", "()V"};

// What the game last asked of the host's sound: a new host activity is told all of it.
struct SoundState {
    // While this is empty, loop and music_paused mean nothing: stop_music leaves them as they were
    // and play_music sets both again.
    std::string music;  // empty: none
    bool loop = false;
    bool music_paused = false;
    float music_volume = 1.0f;
    float effects_volume = 1.0f;
    bool all_paused = false;
};

// Built on first use and kept for the whole process, so the record does not depend on the life of
// a HostAudio object.
SoundState& sound_state() {
    static SoundState state;
    return state;
}

// An empty list selects call_void, which each channel must implement; call_void_with has a default
// that fails the lookup.
void call(const HostMethod& method, const HostArguments& arguments = {}) {
    if (arguments.empty()) {
        host_channel().call_void(method.name, method.signature);
    } else {
        host_channel().call_void_with(method.name, method.signature, arguments);
    }
}

class HostAudio : public stage::AudioBackend {
  public:
    bool reads_files() const override { return false; }
    void play_music(const std::string& name, const std::string&, bool loop) override {
        sound_state().music = name;
        sound_state().loop = loop;
        // New music starts unpaused, so an earlier pause must not be replayed onto it.
        sound_state().music_paused = false;
        call(kPlayMusic, {name, loop});
    }
    void pause_music() override {
        sound_state().music_paused = true;
        call(kPauseMusic);
    }
    void resume_music() override {
        sound_state().music_paused = false;
        call(kResumeMusic);
    }
    void stop_music() override {
        sound_state().music.clear();
        call(kStopMusic);
    }
    void set_music_volume(float volume) override {
        sound_state().music_volume = volume;
        call(kMusicVolume, {volume});
    }
    int play_effect(const std::string& name, const std::string&, bool loop, float pitch, float pan,
                    float gain) override {
        const std::optional<std::int32_t> id = host_channel().call_int(
            kPlayEffect.name, kPlayEffect.signature, {name, loop, pitch, pan, gain});
        // Only an id of 0 from the host is logged here by name. A missing answer also returns 0,
        // but without this message.
        if (id && *id == 0)
            stage::log_once(name, "audio: the host cannot play %s", name.c_str());
        return id ? *id : 0;
    }
    void stop_effect(int id) override { call(kStopEffect, {std::int32_t{id}}); }
    void stop_all_effects() override { call(kStopAllEffects); }
    void set_effects_volume(float volume) override {
        sound_state().effects_volume = volume;
        call(kEffectsVolume, {volume});
    }
};

}  // namespace

std::unique_ptr<stage::AudioBackend> make_host_audio() {
    return std::make_unique<HostAudio>();
}

void pause_host_sounds() {
    sound_state().all_paused = true;
    call(kPauseAll);
}

void resume_host_sounds() {
    sound_state().all_paused = false;
    call(kResumeAll);
}

// Volumes go first so that the music starts at the right loudness, and pauses follow the start
// they apply to. Paused music under an overall pause gives setMusicVolume, setEffectsVolume,
// playMusic, pauseMusic, pauseAllSounds. It uses call directly because HostAudio::play_music would
// clear music_paused before it is tested.
void tell_new_host_sounds() {
    const SoundState& state = sound_state();
    call(kMusicVolume, {state.music_volume});
    call(kEffectsVolume, {state.effects_volume});
    if (!state.music.empty()) {
        call(kPlayMusic, {state.music, state.loop});
        if (state.music_paused)
            call(kPauseMusic);
    }
    if (state.all_paused)
        call(kPauseAll);
}

std::vector<HostMethod> host_audio_methods() {
    return {kPlayMusic,  kPauseMusic,     kResumeMusic,   kStopMusic, kMusicVolume, kPlayEffect,
            kStopEffect, kStopAllEffects, kEffectsVolume, kPauseAll,  kResumeAll};
}
