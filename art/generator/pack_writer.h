#pragma once

#include <string>

#include "art/catalog.h"

namespace art {

/// Makes every file of the manifest in `pack_dir`, replacing whatever the folder held, with
/// pictures painted on `threads` threads. Prints each failure and returns false if any.
bool write_pack(const Manifest& manifest, const std::string& pack_dir, int threads);

}  // namespace art
