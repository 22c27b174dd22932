#pragma once

#include <cstddef>
#include <string>

namespace stage {

/// Replaces the file at `path` with `size` bytes so that a reader sees either the old file or
/// the new one whole, and the new one survives a power loss once this returns true: the bytes
/// go to a temporary file beside it under a name no other write uses, which is flushed,
/// renamed over `path`, and the folder flushed. Temporary files that earlier writes left behind
/// (a crash, a kill) are removed first. On failure the old file is untouched, the temporary
/// file is gone and errno says why. `mode` is the new file's permissions (before the umask).
bool replace_file_durably(const std::string& path, const void* data, std::size_t size, int mode);

}  // namespace stage
