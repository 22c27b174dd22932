/*
 * Turns each audio request into an event and passes it to one recording step, which numbers found
 * effects, stores the event in a bounded queue and then tells the observer. A mutex guards the
 * queue, the observer and the id counter, so requests and readers may come from different threads.
 */
#include "stage/audio/recording_audio.h"

namespace stage {
namespace {

// Fields not set here keep their defaults, so a pause event still shows pitch 1 and gain 1.
AudioEvent event_of(AudioEvent::Type type, float value = 0) {
    AudioEvent event;
    event.type = type;
    event.value = value;
    return event;
}

}  // namespace

void RecordingAudio::play_music(const std::string& name, const std::string& path, bool loop) {
    AudioEvent event = event_of(AudioEvent::Type::music);
    event.name = name;
    event.loop = loop;
    event.missing = path.empty();
    record(std::move(event));
}

void RecordingAudio::pause_music() {
    record(event_of(AudioEvent::Type::music_pause));
}

void RecordingAudio::resume_music() {
    record(event_of(AudioEvent::Type::music_resume));
}

void RecordingAudio::stop_music() {
    record(event_of(AudioEvent::Type::music_stop));
}

void RecordingAudio::set_music_volume(float volume) {
    record(event_of(AudioEvent::Type::music_volume, volume));
}

int RecordingAudio::play_effect(const std::string& name, const std::string& path, bool loop,
                                float pitch, float pan, float gain) {
    AudioEvent event = event_of(AudioEvent::Type::effect);
    event.name = name;
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
    event.missing = path.empty();
    return record(std::move(event));
}

void RecordingAudio::stop_effect(int id) {
    record(event_of(AudioEvent::Type::effect_stop, static_cast<float>(id)));
}

void RecordingAudio::stop_all_effects() {
    record(event_of(AudioEvent::Type::effects_stop_all));
}

void RecordingAudio::set_effects_volume(float volume) {
    record(event_of(AudioEvent::Type::effects_volume, volume));
}

std::vector<AudioEvent> RecordingAudio::events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, which later requests do not change.
    return {events_.begin(), events_.end()};
}

void RecordingAudio::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empties the recording only: the observer stays and ids go on counting, so an old id is not
    // handed out again.
    events_.clear();
}

void RecordingAudio::set_observer(Observer observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

int RecordingAudio::record(AudioEvent event) {
    Observer observer;
    int id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Like a real device, a missing effect plays nothing and gets no id.
        if (event.type == AudioEvent::Type::effect && !event.missing) {
            // Counting starts at 1, which leaves 0 to mean that nothing plays.
            id = next_id_++;
            event.value = static_cast<float>(id);
        }
        // Makes room before adding, so the queue never exceeds kKept: request 4097 pushes out the
        // first.
        if (events_.size() == kKept)
            events_.pop_front();
        // Stored as a copy because the observer still needs the event below.
        events_.push_back(event);
        // The call uses this copy, so another thread may replace the observer meanwhile; the old
        // one can still receive this event.
        observer = observer_;
    }
    // Outside the lock, so an observer may look at the recording.
    if (observer)
        observer(event);
    return id;
}

}  // namespace stage
