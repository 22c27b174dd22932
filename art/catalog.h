#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace art {

/// One row of the pack manifest: a file name ("%d" standing for a number), the numbers it
/// takes, the pixel size of its pictures, what makes it, its colours and its parameters.
struct ManifestEntry {
    std::string family;  ///< the manifest section; one contact sheet per family
    std::string pattern;
    int first = 0, last = 0;  ///< both 0 for a file name without "%d"
    int width = 0, height = 0;
    std::string kind;                  ///< the painter or generator that makes the file
    std::vector<std::string> colours;  ///< "#rrggbb" or "#rrggbbaa"
    std::map<std::string, std::string> params;
    int line = 0;

    /// The file names of the row, in number order.
    std::vector<std::string> files() const;
    /// The value of a parameter, or `fallback` when the row does not give it.
    std::string param(const std::string& key, const std::string& fallback = "") const;
    /// A numeric parameter, or `fallback`.
    double number(const std::string& key, double fallback) const;
};

/// The rows of a manifest and the faults found while reading it.
struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors;  ///< "line N: what is wrong"
};

/// Reads the manifest's line format:
/// `name | numbers | WxH | kind | colours | key=value ...`, `[family]` starting a section and
/// `#` a comment. `numbers` is "-" or "A-B"; a value with spaces is written in double quotes.
Manifest parse_manifest(std::string_view text);

/// The file name of a pattern for a number ("Lence %d_Use.png", 3 -> "Lence 3_Use.png").
std::string expand_name(std::string_view pattern, int number);

}  // namespace art
