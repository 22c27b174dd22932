#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "art/catalog.h"

namespace art {

/// The manifest the pack was generated from, as built into this program.
const Manifest& pack_manifest();

/// Every file name of the pack, "%d" patterns expanded, sorted.
const std::vector<std::string>& pack_file_names();

/// True when the pack has a file of this name.
bool is_pack_file(std::string_view name);

/// True when the pack has the file of a "%d" pattern for every number from first to last.
bool pack_covers(std::string_view pattern, int first, int last);

}  // namespace art
