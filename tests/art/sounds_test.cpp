/*
 * Checks the pack's sounds in two ways: as raw bytes, by reading the WAV and MP3 headers directly,
 * and as samples decoded through SDL_mixer. The DecodedSounds fixture opens the mixer once for its
 * whole suite, as 16-bit mono at kRate, and decode() relies on that format when it turns a chunk
 * into floats. A vector's length divided by kRate is therefore its time in seconds, and the tests
 * measure length, loudness and difference on those vectors.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "art/asset_names.h"
#include "tests/art/pack_reader.h"

namespace {

using art_test::read_pack_file;

constexpr int kRate = 44100;

// The size check keeps size() - 4 from wrapping and rejects a name that is nothing but an
// extension. Mp3FilesStartWithAFrame relies on it when it subtracts 4 again.
bool is_sound(const std::string& name) {
    const auto tail = [&](const char* t) {
        return name.size() > 4 && name.compare(name.size() - 4, 4, t) == 0;
    };
    return tail(".mp3") || tail(".wav");
}

std::vector<std::string> sound_files() {
    std::vector<std::string> out;
    for (const std::string& name : art::pack_file_names()) {
        if (is_sound(name)) {
            out.push_back(name);
        }
    }
    return out;
}

// Bytes pass through uint8_t first because char may be signed and would spread its sign bit over
// the result. The top byte is widened before the shift by 24, which could overflow an int. The
// bytes 44 AC 00 00 give 44100. The caller must make sure that at + 3 lies inside the string.
std::uint32_t le32(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

TEST(PackSounds, WavFilesArePlainPcm) {
    const std::string wav = read_pack_file("camera_Click.wav");
    // The reads below use fixed offsets up to byte 43, so a shorter file must stop here.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
    // The RIFF size leaves out the 8 bytes before it ends, and the data size further down leaves
    // out the whole 44-byte header. Both match only if nothing follows the samples.
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    EXPECT_EQ(le16(wav, 22), 1);  // mono
    EXPECT_EQ(le32(wav, 24), static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(le16(wav, 34), 16);
    EXPECT_EQ(wav.compare(36, 4, "data"), 0);
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
}

// Every MP3 starts with an MPEG-1 layer III frame header (no tag before it).
TEST(PackSounds, Mp3FilesStartWithAFrame) {
    constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    for (const std::string& name : sound_files()) {
        if (name.compare(name.size() - 4, 4, ".mp3") != 0) {
            continue;
        }
        const std::string mp3 = read_pack_file(name);
        ASSERT_GE(mp3.size(), 4u) << name;
        const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(mp3[i]); };
        EXPECT_EQ(byte(0), 0xff) << name;
        // The mask drops the lowest bit, which tells whether a checksum follows the header, so
        // both 0xfa and 0xfb are accepted.
        EXPECT_EQ(byte(1) & 0xfe, 0xfa) << name;  // sync, MPEG-1, layer III
        // The third byte holds the bitrate index in its top four bits, then two bits of sample
        // rate index, then the padding bit. 0x90 means index 9, which is 128 kbps, rate 0 and no
        // padding.
        const int bitrate = byte(2) >> 4, rate = (byte(2) >> 2) & 3;
        EXPECT_TRUE(bitrate > 0 && bitrate < 15) << name;
        EXPECT_EQ(rate, 0) << name;  // 44.1 kHz
        // The EXPECT above does not stop the test, and index 15 would read past the 15 entries of
        // the table.
        const int kbps = kBitrates[bitrate < 15 ? bitrate : 0];
        // The length of a frame in bytes, rounded down: 144000 * 128 / 44100 gives 417, or 418
        // with the padding bit set. The next frame must start exactly there.
        const size_t frame = 144000 * kbps / kRate + ((byte(2) >> 1) & 1);
        ASSERT_GT(mp3.size(), frame + 2) << name;
        EXPECT_EQ(byte(frame), 0xff) << name << ": no second frame where the first ends";
    }
}

// The decoded sounds, through the same mixer library the game plays them with.
class DecodedSounds : public ::testing::Test {
  protected:
    // The mixer converts loaded sounds to the format opened here, so changing the sample type or
    // the single channel would break decode().
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Closes things in the reverse order of SetUpTestSuite.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Gives an empty vector when loading fails. alen counts bytes, two to a sample, and dividing
    // by 32768 brings the samples into the range from -1 to just under 1. They are copied out
    // before the chunk is freed.
    static std::vector<float> decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV(art_test::pack_path(name).c_str());
        if (!chunk) {
            return {};
        }
        std::vector<float> samples(chunk->alen / 2);
        const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = pcm[i] / 32768.0f;
        }
        Mix_FreeChunk(chunk);
        return samples;
    }

    // The peak of the samples from 'from' up to but not including 'to', cut off at the end of the
    // sound. An empty range gives 0.
    static float loudest(const std::vector<float>& s, size_t from, size_t to) {
        float peak = 0;
        for (size_t i = from; i < to && i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
        }
        return peak;
    }
};

TEST_F(DecodedSounds, EverySoundDecodesAndIsHeard) {
    for (const std::string& name : sound_files()) {
        const std::vector<float> s = decode(name);
        ASSERT_FALSE(s.empty()) << name << ": " << Mix_GetError();
        const double seconds = s.size() / double(kRate);
        EXPECT_GT(seconds, 0.03) << name;
        EXPECT_LT(seconds, 30) << name;
        EXPECT_GT(loudest(s, 0, s.size()), 0.3f) << name;
    }
}

TEST_F(DecodedSounds, NoTwoSoundsAreTheSame) {
    const std::vector<std::string> names = sound_files();
    std::vector<std::vector<float>> decoded;
    for (const std::string& name : names) {
        // A sound that fails to decode becomes an empty vector, so two failures would compare
        // equal and be reported below.
        decoded.push_back(decode(name));
    }
    for (size_t i = 0; i < decoded.size(); ++i) {
        for (size_t k = i + 1; k < decoded.size(); ++k) {
            EXPECT_NE(decoded[i], decoded[k]) << names[i] << " and " << names[k];
        }
    }
}

// Both limits are inclusive. Each minimum in the table is above 0, so a sound that fails to
// decode, with length 0, is caught as too short.
struct Length {
    const char* name;
    double min_seconds, max_seconds;
};

TEST_F(DecodedSounds, TapsAreShortCheersAreWordsAndTheMusicIsATune) {
    constexpr Length kLengths[] = {
        {"click.mp3", 0.02, 0.2},         {"tap_sound.mp3", 0.02, 0.2},
        {"level_viewtap.mp3", 0.05, 0.4}, {"camera_Click.wav", 0.1, 0.6},
        {"pretty.mp3", 0.3, 2},           {"ohwow.mp3", 0.3, 2},
        {"Perfect.mp3", 0.3, 2},          {"cool.mp3", 0.3, 2},
        {"seaside_main_bg.mp3", 12, 30},
    };
    for (const Length& l : kLengths) {
        const double seconds = decode(l.name).size() / double(kRate);
        EXPECT_GE(seconds, l.min_seconds) << l.name;
        EXPECT_LE(seconds, l.max_seconds) << l.name;
    }
}

// Looped sounds start and end in silence, so the jump from the end back to the start is
// never a click.
TEST_F(DecodedSounds, LoopsJoinWithoutAClick) {
    for (const char* name :
         {"seaside_main_bg.mp3", "Cream_playing.mp3", "shower.mp3", "steam_playing.mp3"}) {
        const std::vector<float> s = decode(name);
        // Besides asking for half a second of sound, this keeps s.size() - edge below from
        // wrapping round.
        ASSERT_GT(s.size(), static_cast<size_t>(kRate / 2)) << name;
        // 44100 / 2000 rounds down to 22 samples.
        const size_t edge = kRate / 2000;  // half a millisecond
        EXPECT_LT(loudest(s, 0, edge), 0.03f) << name << " starts loud";
        EXPECT_LT(loudest(s, s.size() - edge, s.size()), 0.03f) << name << " ends loud";
        // The middle half must be loud, or a silent file would pass the two checks above.
        EXPECT_GT(loudest(s, s.size() / 4, s.size() * 3 / 4), 0.2f) << name;
    }
}

}  // namespace
