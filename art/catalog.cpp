/*
 * Turns the text of a manifest into rows and turns rows into file names. parse_manifest walks the
 * text line by line, remembers the current section and hands each other line to parse_row, which
 * splits it at the bars and lets one small parser per column fill the entry. A row with a fault is
 * left out of the entries and reported with its line number, and reading goes on. The entries hold
 * copies of their text, so the manifest does not depend on the input staying alive.
 */
#include "art/catalog.h"

#include <cstdlib>
#include <sstream>

namespace art {
namespace {

constexpr std::string_view kPlaceholder = "%d";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Gives one column more than there are bars, empty ones included, so parse_row can check the
// count. The views point into the line. Quotes mean nothing here, so a quoted value cannot hold a
// bar.
std::vector<std::string_view> split_columns(std::string_view line) {
    std::vector<std::string_view> columns;
    size_t start = 0;
    for (size_t bar = line.find('|'); bar != std::string_view::npos; bar = line.find('|', start)) {
        columns.push_back(trim(line.substr(start, bar - start)));
        start = bar + 1;
    }
    columns.push_back(trim(line.substr(start)));
    return columns;
}

// A lone "-" leaves both numbers at 0, which marks a plain file name. "1-10" gives 1 and 10; "5",
// "0-3" and "4-2" are refused.
bool parse_numbers(std::string_view text, ManifestEntry& entry) {
    if (text == "-") {
        return true;
    }
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return false;
    }
    // atoi needs a terminated string, which a view into the line is not, hence the copies.
    entry.first = std::atoi(std::string(text.substr(0, dash)).c_str());
    entry.last = std::atoi(std::string(text.substr(dash + 1)).c_str());
    return entry.first > 0 && entry.last >= entry.first;
}

bool parse_size(std::string_view text, ManifestEntry& entry) {
    if (text == "-") {
        return true;
    }
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    entry.width = std::atoi(std::string(text.substr(0, x)).c_str());
    entry.height = std::atoi(std::string(text.substr(x + 1)).c_str());
    return entry.width > 0 && entry.height > 0;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    // The braces make this an object; with parentheses it could be read as a function declaration.
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        if (word != "-") {
            words.push_back(word);
        }
    }
    return words;
}

// key=value tokens separated by spaces; a value may be quoted to hold spaces.
bool parse_params(std::string_view text, ManifestEntry& entry) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) {
            // No further "=": the rest may only be a lone "-", so stray words after the last pair
            // are a fault. An empty column does not get here and is accepted.
            return text.substr(i) == "-";
        }
        const std::string key(text.substr(i, eq - i));
        size_t end = eq + 1;
        std::string value;
        if (end < text.size() && text[end] == '"') {
            const size_t close = text.find('"', end + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            // For text="Play now" the quotes are at 5 and 14, so 8 characters are taken from
            // position 6 and the scan goes on at 15.
            value = std::string(text.substr(end + 1, close - end - 1));
            end = close + 1;
        } else {
            const size_t space = text.find(' ', end);
            end = space == std::string_view::npos ? text.size() : space;
            value = std::string(text.substr(eq + 1, end - eq - 1));
        }
        // A word without "=" ends up in the key of the next pair, as in "big size=3", whose key
        // reads "big size"; the space gives it away.
        if (key.empty() || key.find(' ') != std::string::npos) {
            return false;
        }
        // A key given twice keeps its last value.
        entry.params[key] = value;
        i = end;
    }
    return true;
}

std::string parse_row(std::string_view line, ManifestEntry& entry) {
    const std::vector<std::string_view> columns = split_columns(line);
    if (columns.size() != 6) {
        return "expected 6 columns separated by '|'";
    }
    entry.pattern = std::string(columns[0]);
    const bool numbered = entry.pattern.find(kPlaceholder) != std::string::npos;
    // parse_numbers must run first, since the second test reads the entry.first it sets. A "%d"
    // name with "-" and a plain name with "1-3" both fail here.
    if (!parse_numbers(columns[1], entry) || numbered != (entry.first > 0)) {
        return "numbers must be \"A-B\" exactly when the name holds %d";
    }
    if (!parse_size(columns[2], entry)) {
        return "size must be WxH or -";
    }
    entry.kind = std::string(columns[3]);
    entry.colours = split_words(columns[4]);
    if (entry.pattern.empty() || entry.kind.empty()) {
        return "name and kind are required";
    }
    if (!parse_params(columns[5], entry)) {
        return "parameters must be key=value";
    }
    return "";
}

}  // namespace

std::vector<std::string> ManifestEntry::files() const {
    if (first == 0) {
        return {pattern};
    }
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back(expand_name(pattern, n));
    }
    return names;
}

std::string ManifestEntry::param(const std::string& key, const std::string& fallback) const {
    const auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

double ManifestEntry::number(const std::string& key, double fallback) const {
    const auto it = params.find(key);
    // Text that is not a number gives 0 from atof; the fallback is only for a missing key.
    return it == params.end() ? fallback : std::atof(it->second.c_str());
}

Manifest parse_manifest(std::string_view text) {
    Manifest manifest;
    std::string family;
    int line_number = 0;
    size_t start = 0;
    // The test is <= so that an empty last line is still visited; start then becomes size + 1 and
    // the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that the reported numbers match
        // the text.
        ++line_number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            family = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        ManifestEntry entry;
        entry.family = family;
        entry.line = line_number;
        const std::string fault = parse_row(line, entry);
        if (fault.empty()) {
            manifest.entries.push_back(std::move(entry));
        } else {
            manifest.errors.push_back("line " + std::to_string(line_number) + ": " + fault);
        }
    }
    return manifest;
}

std::string expand_name(std::string_view pattern, int number) {
    std::string name(pattern);
    const size_t at = name.find(kPlaceholder);
    // Replaces the first placeholder only, without padding the number; a name without one comes
    // back unchanged.
    if (at != std::string::npos) {
        name.replace(at, kPlaceholder.size(), std::to_string(number));
    }
    return name;
}

}  // namespace art
