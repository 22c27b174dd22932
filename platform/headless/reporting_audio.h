#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "stage/audio/audio.h"

/// Passes every request on to another backend and reports the ones a player hears as a line:
/// `sound NAME`, `sound stop NAME` (an effect stopped by its id), `music NAME loop|once`,
/// `volume music V`, `volume effects V`, `sound stop-all`.
class ReportingAudio : public stage::AudioBackend {
  public:
    using Sink = std::function<void(const std::string& line)>;

    ReportingAudio(std::unique_ptr<stage::AudioBackend> inner, Sink sink);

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

  private:
    struct Playing {
        std::string name;
        bool loop;
    };
    void remember(int id, const std::string& name, bool loop);

    std::unique_ptr<stage::AudioBackend> inner_;
    Sink sink_;
    /// The effects that may still play, by id: loops until they are stopped, one-shots (which
    /// end by themselves) among the latest few.
    std::map<int, Playing> playing_;
    std::deque<int> one_shots_;
};
