/*
 * Sits in front of another audio backend, sending a line to the sink before forwarding the calls
 * it reports. Since a stop request carries only an id, it remembers the names of started effects
 * to report which one was stopped. Loops stay remembered until stopped, while one-shots are
 * forgotten by age, which bounds the memory they take.
 */
#include "platform/headless/reporting_audio.h"

#include <cstdio>

namespace {

// A one-shot this many effects old has long ended.
constexpr std::size_t kOneShotsKept = 32;

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

ReportingAudio::ReportingAudio(std::unique_ptr<stage::AudioBackend> inner, Sink sink)
    : inner_(inner ? std::move(inner) : stage::make_silent_audio()), sink_(std::move(sink)) {}

void ReportingAudio::play_music(const std::string& name, const std::string& path, bool loop) {
    sink_("music " + name + (loop ? " loop" : " once"));
    inner_->play_music(name, path, loop);
}

// Pausing, resuming and stopping music are forwarded without a line.
void ReportingAudio::pause_music() {
    inner_->pause_music();
}

void ReportingAudio::resume_music() {
    inner_->resume_music();
}

void ReportingAudio::stop_music() {
    inner_->stop_music();
}

void ReportingAudio::set_music_volume(float volume) {
    sink_("volume music " + number(volume));
    inner_->set_music_volume(volume);
}

// The line is sent even if the backend then returns no usable id. The backend's id is passed back
// unchanged, so callers can stop the effect with it.
int ReportingAudio::play_effect(const std::string& name, const std::string& path, bool loop,
                                float pitch, float pan, float gain) {
    sink_("sound " + name);
    const int id = inner_->play_effect(name, path, loop, pitch, pan, gain);
    remember(id, name, loop);
    return id;
}

// Ids of zero or below are not tracked. Loops skip the queue, so age never drops them.
void ReportingAudio::remember(int id, const std::string& name, bool loop) {
    if (id <= 0)
        return;
    playing_[id] = {name, loop};
    if (loop)
        return;
    one_shots_.push_back(id);
    if (one_shots_.size() <= kOneShotsKept)
        return;
    // The 33rd queued one-shot pushes out the first. That id may already be gone through
    // stop_effect, which leaves the queue alone, or may now belong to a loop, which must stay;
    // hence both checks.
    const auto oldest = playing_.find(one_shots_.front());
    one_shots_.pop_front();
    if (oldest != playing_.end() && !oldest->second.loop)
        playing_.erase(oldest);
}

// An unknown or forgotten id gives no line, but the backend is still asked to stop it.
void ReportingAudio::stop_effect(int id) {
    const auto stopped = playing_.find(id);
    if (stopped != playing_.end()) {
        // The name lives in the map entry, so it is reported before the entry is erased.
        sink_("sound stop " + stopped->second.name);
        playing_.erase(stopped);
    }
    inner_->stop_effect(id);
}

void ReportingAudio::stop_all_effects() {
    sink_("sound stop-all");
    playing_.clear();
    one_shots_.clear();
    inner_->stop_all_effects();
}

void ReportingAudio::set_effects_volume(float volume) {
    sink_("volume effects " + number(volume));
    inner_->set_effects_volume(volume);
}
