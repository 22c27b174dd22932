/*
 * Finds and reads assets by relative name, and settles the folder the game may write to. Assets
 * come either from an ordered list of folders or, once one is set, from a reader function that
 * replaces the folders altogether. Names are checked before either source is asked. load_asset
 * returns nothing for a missing asset without logging it, and read_asset adds that log line. The
 * writable folder is worked out and created on the first call of writable_path(), under its own
 * mutex.
 */
#include "stage/assets/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "stage/base/log.h"

namespace stage {
namespace {

std::vector<std::string> build_tree_folders() {
#ifdef STAGE_ASSETS_DIR
    // Only STAGE_ASSETS_DIR is tested, so a build that defines it must define STAGE_PACK_DIR as
    // well.
    return {STAGE_ASSETS_DIR, STAGE_PACK_DIR};
#else
    return {};
#endif
}

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::vector<std::string>& search_paths() {
    static std::vector<std::string> folders = build_tree_folders();
    return folders;
}

AssetReader& asset_reader() {
    static AssetReader reader;
    return reader;
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file gives an empty string, which callers can tell from the nothing returned for a
    // file that cannot be opened.
    return content.str();
}

// An empty path means that none is chosen yet. The created flag records that creation was tried,
// not that it worked.
struct WritableFolder {
    std::mutex mutex;
    std::string path;
    bool created = false;
};

WritableFolder& writable_folder() {
    static WritableFolder folder;
    return folder;
}

std::string with_trailing_slash(std::string folder) {
    // empty() comes first because back() needs a character.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// A name may only reach files below the asset folders.
bool is_inside_asset_folders(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Only a whole part counts: "a/../b.png" is refused, while "a..b.png" passes.
        if (part == "..")
            return false;
    }
    return true;
}

// A folder of the same name does not count, so the search goes on to the next asset folder.
bool is_regular_file(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string default_writable_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Unset, empty and relative values are passed over, and HOME is tried next under the same
    // rule.
    if (data_home && data_home[0] == '/')
        return std::string(data_home) + "/makeover/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/makeover/";
    return "./makeover/";
}

// Creates every missing folder of the path, as mkdir -p does.
bool make_folders(const std::string& folder) {
    // Starting at 1 skips a leading slash. For "/a/b/" this makes "/a" and then "/a/b"; without
    // the trailing slash the last folder would not be made.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

}  // namespace

void set_asset_search_paths(std::vector<std::string> folders) {
    search_paths() = std::move(folders);
}

const std::vector<std::string>& asset_search_paths() {
    return search_paths();
}

std::optional<std::string> find_asset(const std::string& name) {
    if (!is_inside_asset_folders(name)) {
        log_once(name, "asset name outside the asset folders: %s", name.c_str());
        return std::nullopt;
    }
    for (const std::string& folder : search_paths()) {
        const std::string path = with_trailing_slash(folder) + name;
        if (is_regular_file(path))
            return path;
    }
    return std::nullopt;
}

void set_asset_reader(AssetReader reader) {
    asset_reader() = std::move(reader);
}

std::optional<std::string> load_asset(const std::string& name) {
    if (!asset_reader()) {
        const std::optional<std::string> path = find_asset(name);
        // find_asset has already checked the name on this path; the reader path below has to do it
        // itself.
        return path ? read_file(*path) : std::nullopt;
    }
    if (!is_inside_asset_folders(name)) {
        log_once(name, "asset name outside the asset folders: %s", name.c_str());
        return std::nullopt;
    }
    return asset_reader()(name);
}

std::vector<std::string> load_asset_versions(const std::string& name) {
    std::vector<std::string> versions;
    // A name outside the folders was said in the log by the one who first asked for it.
    if (!is_inside_asset_folders(name))
        return versions;
    if (asset_reader()) {
        if (std::optional<std::string> only = asset_reader()(name))
            versions.push_back(std::move(*only));
        return versions;
    }
    for (const std::string& folder : search_paths()) {
        const std::string path = with_trailing_slash(folder) + name;
        if (!is_regular_file(path))
            continue;
        // A version that cannot be read is skipped, and the others keep the order of the search
        // paths.
        if (std::optional<std::string> content = read_file(path))
            versions.push_back(std::move(*content));
    }
    return versions;
}

bool asset_exists(const std::string& name) {
    // A reader can only be asked for the content, so with one set this check fetches the whole
    // asset.
    return asset_reader() ? load_asset(name).has_value() : find_asset(name).has_value();
}

std::optional<std::string> read_asset(const std::string& name) {
    std::optional<std::string> content = load_asset(name);
    if (!content)
        log_once(name, "missing file: %s", name.c_str());
    return content;
}

const std::string& writable_path() {
    WritableFolder& folder = writable_folder();
    std::lock_guard<std::mutex> lock(folder.mutex);
    if (folder.path.empty())
        folder.path = default_writable_folder();
    if (!folder.created) {
        // Set before the attempt, so a failure is not retried on each call. The path is returned
        // even then, and the caller notices when writing fails.
        folder.created = true;
        if (!make_folders(folder.path)) {
            log_once(folder.path, "cannot create the writable folder %s", folder.path.c_str());
        }
    }
    // The reference stays valid after the lock is released, but a later set_writable_path changes
    // the string behind it.
    return folder.path;
}

void set_writable_path(std::string folder) {
    WritableFolder& writable = writable_folder();
    std::lock_guard<std::mutex> lock(writable.mutex);
    writable.path = folder.empty() ? std::string() : with_trailing_slash(std::move(folder));
    // Makes the next writable_path() call create the new folder; nothing is created here.
    writable.created = false;
}

}  // namespace stage
