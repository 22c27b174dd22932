/*
 * Plays music and effects through SDL_mixer, opening the sound device at the first request that
 * needs it. Volumes set before then are remembered: the music volume is applied on opening, the
 * effects volume when an effect starts. Music is one stream replaced by each new request, while
 * effects share a fixed set of mixer channels and a cache of loaded sounds. Ids given to callers
 * are separate from channel numbers, because channels are reused.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "stage/audio/alsa_messages.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"

namespace stage {
namespace {

// The number of effects that can sound at once; with all channels busy, play_effect() returns 0
// rather than cutting one off.
constexpr int kEffectChannels = 16;
constexpr int kChunkSize = 2048;
// The mixer counts repeats after the first playing, so 0 plays a sound once and -1 repeats it
// without end.
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Balance law: the centre keeps both sides at full level, a side fades the other out.
Uint8 pan_level(float towards) {
    return static_cast<Uint8>(std::lround(std::clamp(towards, 0.0f, 1.0f) * 255));
}

class SdlAudio : public AudioBackend {
  public:
    ~SdlAudio() override;

    void play_music(const std::string& name, const std::string& path, bool loop) override;
    void pause_music() override;
    void resume_music() override;
    void stop_music() override;
    void set_music_volume(float volume) override;
    // SDL_mixer has no pitch control, so effects play at their recorded pitch.
    int play_effect(const std::string& name, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stop_effect(int id) override;
    void stop_all_effects() override;
    void set_effects_volume(float volume) override;

  private:
    // The last effect started on a mixer channel, kept after it ends. An id of 0 means the channel
    // was never used, and stop_effect() refuses 0, so it cannot match.
    struct Channel {
        int id = 0;
        float gain = 1;
    };
    enum class Device { unopened, open, unavailable };

    bool open_device();
    bool device_open() const { return device_ == Device::open; }
    Mix_Chunk* chunk(const std::string& path);
    int free_channel() const;
    void free_music();

    Device device_ = Device::unopened;
    Mix_Music* music_ = nullptr;
    // By full path; a null value marks a file that failed to load.
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    int next_id_ = 1;
};

SdlAudio::~SdlAudio() {
    // Without an open device nothing was loaded, since music and chunks are only loaded after
    // open_device() succeeds.
    if (!device_open())
        return;
    // Playback stops first because channels may still be reading the chunks freed below; those
    // must go before the mixer closes.
    Mix_HaltChannel(-1);
    free_music();
    for (const auto& [path, loaded] : chunks_) {
        if (loaded)
            Mix_FreeChunk(loaded);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open_device() {
    if (device_ != Device::unopened)
        return device_open();
    // Set before trying, so either failure below leaves it in place and later requests stay silent
    // without another attempt.
    device_ = Device::unavailable;
    // Lives until the function returns, covering both the SDL start and the mixer's opening.
    const QuietAlsaMessages quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_once("audio device", "audio: no sound device (%s), playing silently", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log_once("audio device", "audio: no sound device (%s), playing silently", Mix_GetError());
        // Balances the successful SDL_InitSubSystem() above, as the destructor does nothing unless
        // the device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = Device::open;
    // Sized by what the mixer really allocated, so an index here is also a valid channel number.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kEffectChannels)));
    Mix_VolumeMusic(mixer_volume(music_volume_));
    return true;
}

void SdlAudio::play_music(const std::string&, const std::string& path, bool loop) {
    if (!open_device())
        return;
    // Runs before the path is checked, so asking for a missing file still ends the music that was
    // playing.
    free_music();
    if (path.empty())
        return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log_once(path, "audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
        return;
    }
    Mix_PlayMusic(music_, loop ? kLoopForever : kPlayOnce);
}

void SdlAudio::pause_music() {
    if (device_open())
        Mix_PauseMusic();
}

void SdlAudio::resume_music() {
    if (device_open())
        Mix_ResumeMusic();
}

void SdlAudio::stop_music() {
    if (device_open())
        Mix_HaltMusic();
}

void SdlAudio::set_music_volume(float volume) {
    // Kept even with no device, for open_device() to apply.
    music_volume_ = volume;
    if (device_open())
        Mix_VolumeMusic(mixer_volume(volume));
}

int SdlAudio::play_effect(const std::string&, const std::string& path, bool loop, float, float pan,
                          float gain) {
    if (path.empty() || !open_device())
        return 0;
    Mix_Chunk* sound = chunk(path);
    const int channel = free_channel();
    if (!sound || channel < 0)
        return 0;
    // Level and balance are set before the sound starts, so its first samples are right.
    Mix_Volume(channel, mixer_volume(effects_volume_ * gain));
    // Left and right levels for pan -1..1: at 0.5 the left gets 0.5, or 128 of 255, and the right
    // 1.5, clamped to 255.
    Mix_SetPanning(channel, pan_level(1 - pan), pan_level(1 + pan));
    if (Mix_PlayChannel(channel, sound, loop ? kLoopForever : kPlayOnce) < 0)
        return 0;
    // The gain is kept so that set_effects_volume() can work out this channel's level again. The
    // id advances only when the mixer accepted the sound.
    channels_[static_cast<size_t>(channel)] = Channel{next_id_, gain};
    return next_id_++;
}

void SdlAudio::stop_effect(int id) {
    if (!device_open() || id <= 0)
        return;
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [id](const Channel& channel) { return channel.id == id; });
    const int channel = static_cast<int>(it - channels_.begin());
    // A finished effect's channel may already play a newer one; its id then differs.
    if (it != channels_.end() && Mix_Playing(channel))
        Mix_HaltChannel(channel);
}

void SdlAudio::stop_all_effects() {
    if (device_open())
        Mix_HaltChannel(-1);
}

void SdlAudio::set_effects_volume(float volume) {
    effects_volume_ = volume;
    if (!device_open())
        return;
    for (size_t channel = 0; channel < channels_.size(); ++channel) {
        // Each effect keeps its own share: volume 0.5 with gain 0.5 gives 0.25, or 32 of 128.
        Mix_Volume(static_cast<int>(channel), mixer_volume(volume * channels_[channel].gain));
    }
}

// Loads each file once; a file that cannot be decoded is remembered as silent.
Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    const auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded)
        log_once(path, "audio: cannot play effect %s (%s)", path.c_str(), Mix_GetError());
    // A failed load is stored too, so the file is not read again at each request.
    chunks_.emplace(path, loaded);
    return loaded;
}

int SdlAudio::free_channel() const {
    for (size_t channel = 0; channel < channels_.size(); ++channel) {
        if (!Mix_Playing(static_cast<int>(channel)))
            return static_cast<int>(channel);
    }
    return -1;
}

void SdlAudio::free_music() {
    if (!music_)
        return;
    // Halted before freeing, and the pointer is cleared so that a second call does nothing.
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace

std::unique_ptr<AudioBackend> make_sdl_audio() {
    return std::make_unique<SdlAudio>();
}

}  // namespace stage
