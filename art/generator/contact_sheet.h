#pragma once

#include <string>

#include "art/catalog.h"

namespace art {

/// Writes one PNG per manifest family into `out_dir` ("sheet-<family>.png"), showing each
/// picture of the pack on a checkerboard with its name and size. Returns false, after
/// printing why, when a picture is missing or a sheet cannot be written.
bool write_contact_sheets(const Manifest& manifest, const std::string& pack_dir,
                          const std::string& out_dir);

}  // namespace art
