#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "stage/audio/audio.h"

namespace stage {

/// One request that reached the recording backend.
struct AudioEvent {
    enum class Type {
        music,  ///< background music started (name, loop)
        music_pause,
        music_resume,
        music_stop,
        music_volume,  ///< value
        effect,        ///< effect started (name, loop, pitch, pan, gain; value = id, 0 if missing)
        effect_stop,   ///< value = id
        effects_stop_all,
        effects_volume,  ///< value
    };
    Type type;
    std::string name;
    bool loop = false;
    float value = 0;
    float pitch = 1, pan = 0, gain = 1;
    bool missing = false;  ///< the file was not found
};

/// A backend that plays nothing and keeps the latest requests (kKept of them: a long run keeps
/// no more, as a screen may stop its effects every frame), for tests and the scripted runner;
/// the observer hears every one.
class RecordingAudio : public AudioBackend {
  public:
    using Observer = std::function<void(const AudioEvent&)>;
    static constexpr std::size_t kKept = 4096;

    void play_music(const std::string& name, const std::string& path, bool loop) override;
    void pause_music() override;
    void resume_music() override;
    void stop_music() override;
    void set_music_volume(float volume) override;
    int play_effect(const std::string& name, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stop_effect(int id) override;
    void stop_all_effects() override;
    void set_effects_volume(float volume) override;

    /// The latest requests, oldest first.
    std::vector<AudioEvent> events() const;
    void clear();
    void set_observer(Observer observer);

  private:
    // Keeps the event and returns the id it was given (0 for all but a found effect).
    int record(AudioEvent event);

    mutable std::mutex mutex_;
    std::deque<AudioEvent> events_;
    Observer observer_;
    int next_id_ = 1;
};

}  // namespace stage
