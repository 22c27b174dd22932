#pragma once

#include <string>

#include "art/generator/clip.h"

namespace art {

/// Writes a clip as a 16-bit mono PCM WAV file; false when the file cannot be written.
bool write_wav(const std::string& path, const Clip& clip);

/// Encodes a clip as a constant-bit-rate mono MP3 with a LAME info frame (so players can
/// trim the encoder's delay and loop without a gap) and no ID3 tag.
bool write_mp3(const std::string& path, const Clip& clip, int kbps);

}  // namespace art
