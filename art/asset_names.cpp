/*
 * Answers which files the pack holds from the manifest text built into the program. The text is
 * parsed once, on first use, and its expanded names go into a sorted list that the lookups search.
 */
#include "art/asset_names.h"

#include <algorithm>

namespace art {

// The text of art/manifest.txt, built into the program by the build.
extern const char* const kManifestText;

const Manifest& pack_manifest() {
    static const Manifest manifest = parse_manifest(kManifestText);
    return manifest;
}

const std::vector<std::string>& pack_file_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ManifestEntry& entry : pack_manifest().entries) {
            for (std::string& file : entry.files()) {
                all.push_back(std::move(file));
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    }();
    return names;
}

bool is_pack_file(std::string_view name) {
    const std::vector<std::string>& names = pack_file_names();
    // Views compare in the same order as the strings sorted above, which the binary search depends
    // on.
    return std::binary_search(names.begin(), names.end(), name,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

bool pack_covers(std::string_view pattern, int first, int last) {
    for (int n = first; n <= last; ++n) {
        if (!is_pack_file(expand_name(pattern, n))) {
            return false;
        }
    }
    // An empty range, with first above last, also counts as covered.
    return true;
}

}  // namespace art
