#pragma once

#include <memory>
#include <string>

namespace stage {

/// Where sound goes: a sound device, nowhere, or a recording for tests. `name` is the asset
/// name the game asked for and `path` its full path (empty when the file is missing).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// False for a backend that hands names to a host that opens the files itself: then no
    /// path is looked up (and `path` stays empty).
    virtual bool reads_files() const { return true; }
    virtual void play_music(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void pause_music() = 0;
    virtual void resume_music() = 0;
    virtual void stop_music() = 0;
    virtual void set_music_volume(float volume) = 0;
    /// Starts an effect and returns its id (0 when nothing plays).
    virtual int play_effect(const std::string& name, const std::string& path, bool loop,
                            float pitch, float pan, float gain) = 0;
    virtual void stop_effect(int id) = 0;
    virtual void stop_all_effects() = 0;
    virtual void set_effects_volume(float volume) = 0;
};

/// Background music and sound effects, by asset name. A missing file is logged once by name
/// and stays silent.
class Audio {
  public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();

    void play_background_music(const std::string& file, bool loop);
    void pause_background_music();
    void resume_background_music();
    void stop_background_music();
    void set_background_music_volume(float volume);
    float background_music_volume() const { return music_volume_; }

    /// Plays an effect: loop, pitch (1 = as recorded), pan (-1 left .. 1 right), gain (0..1).
    int play_effect(const std::string& file, bool loop = false, float pitch = 1.0f,
                    float pan = 0.0f, float gain = 1.0f);
    void stop_effect(int id);
    void stop_all_effects();
    void set_effects_volume(float volume);
    float effects_volume() const { return effects_volume_; }

    AudioBackend& backend() { return *backend_; }

  private:
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    float music_volume_ = 1.0f;
    float effects_volume_ = 1.0f;
};

/// A backend that plays nothing.
std::unique_ptr<AudioBackend> make_silent_audio();
/// A backend that plays through SDL_mixer on the default sound device; silent (logged)
/// when no device can be opened.
std::unique_ptr<AudioBackend> make_sdl_audio();

}  // namespace stage
