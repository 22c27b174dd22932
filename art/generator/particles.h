#pragma once

#include <string>

#include "art/catalog.h"

namespace art {

/// Writes a particle description in the Apple-plist key format from a manifest row:
/// style= picks the motion (shower, steam, ring, burst, fountain, swirl, confetti, puff,
/// hearts), the colours give the start and finish colours, texture= names the particle
/// picture and embed= names a picture of the pack to build in as gzip + base64 data instead.
/// Returns false when the style is unknown or the file cannot be written.
bool write_particles(const ManifestEntry& entry, const std::string& pack_dir);

}  // namespace art
