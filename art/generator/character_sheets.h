#pragma once

#include <string>

namespace art {

/// Writes the character as the scenes stack its pictures: "sheet-character-dressup.png"
/// (dress-up wearing item n of every category, n = 1..10) and "sheet-character-scenes.png"
/// (the photo, its popup, the home screen and the makeup face). Returns false, after
/// printing why, when a picture is missing or a sheet cannot be written.
bool write_character_sheets(const std::string& pack_dir, const std::string& out_dir);

}  // namespace art
