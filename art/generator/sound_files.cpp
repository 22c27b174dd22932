/*
 * Turns a clip's float samples into a WAV or MP3 file. Both writers build the complete file in
 * memory and hand it to one save helper, so nothing is written to disk when MP3 encoding fails.
 */
#include "art/generator/sound_files.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace art {
namespace {

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order: 16 becomes
// 10 00 00 00 in hex.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// The tag must have at least four characters; its terminator is not written.
void put_tag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

bool save(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

bool write_wav(const std::string& path, const Clip& clip) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    put_tag(out, "RIFF");
    // This size counts everything after its own field: 4 bytes of WAVE, 24 of format chunk, 8 of
    // data header, then the samples. Three samples give 42, in a file of 50 bytes.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, Clip::kRate);
    put32(out, Clip::kRate * 2);
    put16(out, 2);
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (const float s : clip.samples) {
        // Clamping comes first because a louder sample would overflow 16 bits and wrap to the
        // opposite sign. 1.5 becomes 32767.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        put16(out,
              static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767))));
    }
    return save(path, out);
}

bool write_mp3(const std::string& path, const Clip& clip, int kbps) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, Clip::kRate);
    lame_set_out_samplerate(lame, Clip::kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // Reserves the first frame, which is filled in after the flush.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    const int n = static_cast<int>(clip.samples.size());
    // Leaves room for LAME's worst case of 1.25 bytes per sample plus 7200, with extra space for
    // the flush that shares this buffer.
    std::vector<unsigned char> out(static_cast<size_t>(n * 1.25 + 7200 + 8192));
    // The mono samples are passed for both channels. A negative result is an error and skips the
    // remaining steps.
    int size = lame_encode_buffer_ieee_float(lame, clip.samples.data(), clip.samples.data(), n,
                                             out.data(), static_cast<int>(out.size()));
    if (size >= 0) {
        const int tail =
            lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
        size = tail < 0 ? tail : size + tail;
    }
    if (size >= 0) {
        // The first frame was left empty for the info frame, which is known only now.
        unsigned char tag[4096];
        // Must come after the flush, when the totals are final, and before the encoder is closed.
        const size_t tag_size = lame_get_lametag_frame(lame, tag, sizeof tag);
        std::copy(tag, tag + std::min(tag_size, static_cast<size_t>(size)), out.begin());
        out.resize(static_cast<size_t>(size));
    }
    lame_close(lame);
    return size > 0 && save(path, out);
}

}  // namespace art
