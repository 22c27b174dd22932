/*
 * Accepts each backend request and drops it, which lets Audio run the same calls when it was given
 * no backend.
 */
#include "stage/audio/audio.h"

namespace stage {
namespace {

class SilentAudio : public AudioBackend {
  public:
    void play_music(const std::string&, const std::string&, bool) override {}
    void pause_music() override {}
    void resume_music() override {}
    void stop_music() override {}
    void set_music_volume(float) override {}
    int play_effect(const std::string&, const std::string&, bool, float, float, float) override {
        // Zero is the id for nothing playing, the same answer a missing effect gets.
        return 0;
    }
    void stop_effect(int) override {}
    void stop_all_effects() override {}
    void set_effects_volume(float) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> make_silent_audio() {
    return std::make_unique<SilentAudio>();
}

}  // namespace stage
