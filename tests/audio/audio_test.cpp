/*
 * Drives the Audio front end against a recording backend, a silent one, no backend at all and the
 * SDL one. The fixture writes two small generated WAV files into an asset folder and captures the
 * log, so each test can check returned effect ids, recorded events and logged lines against each
 * other. With the recording backend the events themselves are compared. With SDL nothing listens
 * to the sound: those tests judge by ids and log lines, and two of them skip where SDL's audio
 * cannot start.
 */
#include "stage/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "stage/audio/recording_audio.h"
#include "tests/support/asset_folder.h"

namespace stage {
namespace {

using Type = AudioEvent::Type;

// SetUp writes both files before each test, so a request for either one is not counted as missing.
constexpr const char* kEffect = "sounds/click.wav";
constexpr const char* kMusic = "music/theme.wav";

// Appends the lowest bytes of the value, least significant first, as WAV headers and samples need.
// 4410 (0x113a) in four bytes becomes 3a 11 00 00. The size may be at most 4, since a larger shift
// of a 32-bit value is undefined.
void append_le(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A 16-bit mono PCM file of the given length with a plain square wave.
std::string wav_file(int samples) {
    constexpr std::uint32_t kRate = 22050;
    // Two bytes a sample: 2205 samples, a tenth of a second, make 4410 bytes.
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples) * 2;
    std::string bytes = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's head make 36, then the samples. The whole header is 44 bytes long, which the
    // broken-sound test relies on when it patches or cuts a file.
    append_le(bytes, 36 + data_size, 4);
    bytes += "WAVEfmt ";
    append_le(bytes, 16, 4);
    append_le(bytes, 1, 2);  // PCM
    append_le(bytes, 1, 2);  // channels
    append_le(bytes, kRate, 4);
    append_le(bytes, kRate * 2, 4);
    append_le(bytes, 2, 2);  // bytes per frame
    append_le(bytes, 16, 2);
    bytes += "data";
    append_le(bytes, data_size, 4);
    // The sign flips every 50 samples between -8192 (0xe000) and 8192 (0x2000), so one wave takes
    // 100 samples, about 220 Hz.
    for (int i = 0; i < samples; ++i)
        append_le(bytes, (i / 50) % 2 ? 0x2000 : 0xe000, 2);
    return bytes;
}

// One line per event, so a mismatch shows the whole recording.
std::vector<std::string> describe(const std::vector<AudioEvent>& events) {
    // Indexed by the event type's number, so the names must stand in the order of the enum; a type
    // added there needs its name at the same place here.
    constexpr const char* kNames[] = {"music",       "music_pause",      "music_resume",
                                      "music_stop",  "music_volume",     "effect",
                                      "effect_stop", "effects_stop_all", "effects_volume"};
    std::vector<std::string> lines;
    for (const AudioEvent& e : events) {
        std::ostringstream line;
        line << kNames[static_cast<int>(e.type)] << " '" << e.name << "' loop=" << e.loop
             << " value=" << e.value << " pitch=" << e.pitch << " pan=" << e.pan
             << " gain=" << e.gain << (e.missing ? " missing" : "");
        lines.push_back(line.str());
    }
    return lines;
}

// The members' order matters: audio_ is declared last, so it is destroyed first, while the folder
// and the log capture still exist.
class AudioTest : public testing::Test {
  protected:
    void SetUp() override {
        assets_.write(kEffect, wav_file(2205));
        assets_.write(kMusic, wav_file(22050));
    }
    // The cast holds only because audio_ is built with a RecordingAudio; tests of other backends
    // make their own Audio and must not look here for its events.
    RecordingAudio& recording() { return static_cast<RecordingAudio&>(audio_.backend()); }

    test_assets::AssetFolder assets_;
    test_assets::LogCapture log_;
    Audio audio_{std::make_unique<RecordingAudio>()};
};

TEST_F(AudioTest, MissingFileIsLoggedOnceByNameAndSilent) {
    EXPECT_EQ(audio_.play_effect("sounds/none.wav"), 0);
    EXPECT_EQ(audio_.play_effect("sounds/none.wav"), 0);
    audio_.play_background_music("music/none.mp3", true);
    audio_.play_background_music("music/none.mp3", true);
    EXPECT_GT(audio_.play_effect(kEffect), 0);
    // Four failed requests leave two lines, one a name, while the recording still holds all four,
    // marked missing, ahead of the good effect.
    EXPECT_EQ(log_.lines().size(), 2u);
    EXPECT_EQ(log_.count("sounds/none.wav"), 1);
    EXPECT_EQ(log_.count("music/none.mp3"), 1);
    const std::vector<AudioEvent> events = recording().events();
    ASSERT_EQ(events.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(events[i].missing) << i;
    EXPECT_FALSE(events[4].missing);
}

TEST_F(AudioTest, RequestsAreRecordedInOrderWithTheirValues) {
    audio_.play_background_music(kMusic, true);
    // Pitch, pan and gain each get a value unlike their defaults and unlike each other, so a
    // swapped argument shows in the recorded line.
    const int first = audio_.play_effect(kEffect, false, 1.5f, -0.5f, 0.25f);
    const int second = audio_.play_effect(kEffect, true);
    audio_.stop_effect(first);
    audio_.pause_background_music();
    audio_.resume_background_music();
    audio_.set_background_music_volume(0.5f);
    audio_.set_effects_volume(0.25f);
    audio_.stop_all_effects();
    audio_.stop_background_music();
    // Each test has a fresh backend, so ids start at 1. The same id is the value of the effect's
    // event and of the effect_stop that ends it.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    const std::vector<std::string> expected = {
        "music 'music/theme.wav' loop=1 value=0 pitch=1 pan=0 gain=1",
        "effect 'sounds/click.wav' loop=0 value=1 pitch=1.5 pan=-0.5 gain=0.25",
        "effect 'sounds/click.wav' loop=1 value=2 pitch=1 pan=0 gain=1",
        "effect_stop '' loop=0 value=1 pitch=1 pan=0 gain=1",
        "music_pause '' loop=0 value=0 pitch=1 pan=0 gain=1",
        "music_resume '' loop=0 value=0 pitch=1 pan=0 gain=1",
        "music_volume '' loop=0 value=0.5 pitch=1 pan=0 gain=1",
        "effects_volume '' loop=0 value=0.25 pitch=1 pan=0 gain=1",
        "effects_stop_all '' loop=0 value=0 pitch=1 pan=0 gain=1",
        "music_stop '' loop=0 value=0 pitch=1 pan=0 gain=1",
    };
    EXPECT_EQ(describe(recording().events()), expected);
    recording().clear();
    EXPECT_TRUE(recording().events().empty());
}

// A long run (a screen that stops its effects every frame, for hours) keeps only the latest
// requests, while the observer hears every one.
TEST_F(AudioTest, ALongRunKeepsOnlyTheLatestRequests) {
    int heard = 0;
    recording().set_observer([&heard](const AudioEvent&) { ++heard; });
    constexpr int kRequests = 3 * static_cast<int>(RecordingAudio::kKept);
    for (int i = 0; i < kRequests; ++i)
        audio_.stop_all_effects();
    audio_.set_effects_volume(0.25f);
    EXPECT_EQ(heard, kRequests + 1);
    const std::vector<AudioEvent> events = recording().events();
    // The volume request comes last, after three times as many stops as are kept. It must push out
    // one more old stop and stand at the back, with stops still at the front.
    ASSERT_EQ(events.size(), RecordingAudio::kKept);
    EXPECT_EQ(events.front().type, AudioEvent::Type::effects_stop_all);
    EXPECT_EQ(events.back().type, AudioEvent::Type::effects_volume);
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroToOne) {
    // The values and their differences from 1 are exact in binary, so plain equality works.
    // Setting -0.5 gives the effects 1.5, kept as 1, which is again 1 minus the kept 0.
    constexpr struct {
        float set;
        float kept;
    } kVolumes[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}};
    EXPECT_EQ(audio_.background_music_volume(), 1.0f);
    EXPECT_EQ(audio_.effects_volume(), 1.0f);
    // The effects get the opposite volume, so the two cannot be mixed up.
    for (const auto& volume : kVolumes) {
        // Emptied each round, so the music event is at index 0 and the effects event at index 1.
        // Both must carry the clamped volume, not the requested one.
        recording().clear();
        audio_.set_background_music_volume(volume.set);
        audio_.set_effects_volume(1 - volume.set);
        EXPECT_EQ(audio_.background_music_volume(), volume.kept) << volume.set;
        EXPECT_EQ(audio_.effects_volume(), 1 - volume.kept) << volume.set;
        const std::vector<AudioEvent> events = recording().events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].value, volume.kept);
        EXPECT_EQ(events[1].value, 1 - volume.kept);
    }
}

TEST_F(AudioTest, EffectIdsStayUniqueAndInOrderAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kEffectsPerThread = 200;
    // Atomic because the observer may run on whichever thread asks for the effect.
    std::atomic<int> observed{0};
    recording().set_observer([&](const AudioEvent& event) {
        if (event.type == Type::effect && event.value > 0)
            ++observed;
    });
    // Sized before the threads start, and each thread appends only to its own list, so the lists
    // need no lock.
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEffectsPerThread; ++i)
                ids[t].push_back(audio_.play_effect(kEffect));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The set drops duplicates: 800 distinct ids with lowest 1 and highest 800 can only be 1 to
    // 800 without a gap.
    std::set<int> all;
    for (const std::vector<int>& list : ids) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        all.insert(list.begin(), list.end());
    }
    constexpr int kTotal = kThreads * kEffectsPerThread;
    EXPECT_EQ(all.size(), static_cast<size_t>(kTotal));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), kTotal);
    EXPECT_EQ(observed, kTotal);
    const std::vector<AudioEvent> events = recording().events();
    // The recording must keep at least 800 requests for this to hold, so raising the thread or
    // effect counts beyond RecordingAudio::kKept would fail here.
    ASSERT_EQ(events.size(), static_cast<size_t>(kTotal));
    // Ids must also be recorded in the order they were given, which fails if another thread can
    // get in between numbering an effect and storing its event.
    for (int i = 0; i < kTotal; ++i)
        EXPECT_EQ(events[i].value, i + 1);
}

TEST_F(AudioTest, SilentBackendPlaysNothingButKeepsVolumes) {
    using Factory = std::unique_ptr<AudioBackend> (*)();
    // A null backend must act like the silent one: effects return 0 and the volumes are still
    // remembered.
    const Factory no_backend = [] { return std::unique_ptr<AudioBackend>(); };
    for (const Factory make_backend : {&make_silent_audio, no_backend}) {
        Audio silent(make_backend());
        EXPECT_EQ(silent.play_effect(kEffect), 0);
        silent.play_background_music(kMusic, true);
        silent.set_effects_volume(0.25f);
        silent.set_background_music_volume(0.75f);
        EXPECT_EQ(silent.effects_volume(), 0.25f);
        EXPECT_EQ(silent.background_music_volume(), 0.75f);
    }
}

// Starts SDL's audio only to see whether it can, then gives it back. On failure nothing is
// stopped, and SDL_GetError still holds the reason for the skip message.
bool sound_driver_available() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

TEST_F(AudioTest, SdlBackendPlaysWavFilesOnTheDummyDriver) {
    if (!sound_driver_available())
        GTEST_SKIP() << "no sound driver: " << SDL_GetError();
    assets_.write("sounds/broken.wav", "RIFF not really");
    Audio sdl(make_sdl_audio());
    sdl.set_background_music_volume(0.5f);
    sdl.play_background_music(kMusic, true);
    const int first = sdl.play_effect(kEffect, false, 2.0f, -1.0f, 0.5f);
    const int second = sdl.play_effect(kEffect, true, 1.0f, 0.5f, 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    sdl.set_effects_volume(0.25f);
    sdl.stop_effect(first);
    sdl.pause_background_music();
    sdl.resume_background_music();
    EXPECT_EQ(sdl.play_effect("sounds/broken.wav"), 0);
    EXPECT_EQ(sdl.play_effect("sounds/broken.wav"), 0);
    EXPECT_EQ(sdl.play_effect("sounds/none.wav"), 0);
    sdl.stop_all_effects();
    sdl.stop_background_music();
    // Five good and bad files' requests come to two lines: the broken file is asked for twice but
    // named once, the absent one once.
    EXPECT_EQ(log_.lines().size(), 2u);
    EXPECT_EQ(log_.count("sounds/broken.wav"), 1);
    EXPECT_EQ(log_.count("sounds/none.wav"), 1);
}

// Sounds a studio may drop in broken: each is silent, said once, and the next sound still plays.
TEST_F(AudioTest, SdlBackendPlaysBrokenSoundsAsSilenceAndSaysSoOnce) {
    if (!sound_driver_available())
        GTEST_SKIP() << "no sound driver: " << SDL_GetError();
    std::string huge_claim = wav_file(100);
    // The last 200 bytes are the 100 samples, and the 4 before them, at offset 40, are the data
    // size. The new bytes read as 0x7ffffff0, while the samples stay as they were.
    huge_claim.replace(huge_claim.size() - 200 - 4, 4, std::string("\xf0\xff\xff\x7f", 4));
    // One file has no bytes, one ends 10 bytes into the 16-byte format block, and one is a single
    // byte repeated, with no header.
    const std::pair<const char*, std::string> kBroken[] = {
        {"sounds/empty.wav", ""},
        {"sounds/cut.wav", wav_file(2205).substr(0, 30)},
        {"sounds/noise.mp3", std::string(4096, '\x5a')},
    };
    Audio sdl(make_sdl_audio());
    // A header that claims 2 GB of samples plays what the file holds (and is not allocated).
    assets_.write("sounds/huge_claim.wav", huge_claim);
    EXPECT_GT(sdl.play_effect("sounds/huge_claim.wav"), 0);
    for (const auto& [name, bytes] : kBroken) {
        SCOPED_TRACE(name);
        assets_.write(name, bytes);
        EXPECT_EQ(sdl.play_effect(name), 0);
        EXPECT_EQ(sdl.play_effect(name), 0);
        EXPECT_EQ(log_.count(name), 1);
    }
    assets_.write("music/noise.mp3", std::string(4096, '\x5a'));
    sdl.play_background_music("music/noise.mp3", true);
    sdl.play_background_music("music/noise.mp3", true);
    // Allows no line or one: what matters is that the second request does not add another.
    EXPECT_LE(log_.count("music/noise.mp3"), 1);
    EXPECT_GT(sdl.play_effect(kEffect), 0) << "a good sound still plays";
    sdl.stop_all_effects();
    sdl.stop_background_music();
}

TEST_F(AudioTest, SdlBackendWithoutADeviceIsSilentAndSaysSoOnce) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool had_driver = driver != nullptr;
    // Copied before setenv, which may invalidate the pointer from getenv. had_driver keeps an
    // unset variable apart from an empty one, so the end restores exactly what was there.
    const std::string previous = had_driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        // The inner block destroys this Audio before the variable is restored, so its whole life
        // is spent under the driver name that does not exist.
        Audio sdl(make_sdl_audio());
        sdl.play_background_music(kMusic, true);
        EXPECT_EQ(sdl.play_effect(kEffect), 0);
        EXPECT_EQ(sdl.play_effect(kEffect), 0);
        sdl.stop_all_effects();
    }
    if (had_driver)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // One line for the music and both effects together: the lack of a device is reported once, not
    // for each request or file name.
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.count("no sound device"), 1);
}

}  // namespace
}  // namespace stage
