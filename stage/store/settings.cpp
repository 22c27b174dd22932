#include "stage/store/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "stage/base/log.h"

namespace stage {
namespace {

constexpr const char* kBooleanType = "boolean";
constexpr const char* kIntType = "int";
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
// Keeps a value of only spaces (a foreign <string>) instead of dropping it as formatting.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string backup_path(const std::string& file) {
    return file + ".bak";
}

std::string folder_of(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string value_text(bool boolean, int number) {
    if (boolean)
        return number != 0 ? "true" : "false";
    return std::to_string(number);
}

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

std::string node_xml(const pugi::xml_node& node) {
    std::string xml;
    StringWriter writer(xml);
    node.print(writer, "", pugi::format_raw);
    return xml;
}

bool is_boolean(const pugi::xml_node& node) {
    return std::strcmp(node.name(), kBooleanType) == 0;
}

std::optional<int> parse_int(const char* text) {
    int number = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, number);
    if (error != std::errc() || rest != end || rest == text)
        return std::nullopt;
    return number;
}

// The value of a well-formed boolean or int element; nothing for any other element.
std::optional<int> number_of(const pugi::xml_node& node) {
    const char* value = node.attribute("value").value();
    if (is_boolean(node)) {
        if (std::strcmp(value, "true") == 0)
            return 1;
        if (std::strcmp(value, "false") == 0)
            return 0;
        return std::nullopt;
    }
    return std::strcmp(node.name(), kIntType) == 0 ? parse_int(value) : std::nullopt;
}

bool write_all(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Readers see either the old file or the new one, and after a power loss the new one is
// on disk once this returns true.
bool replace_file(const std::string& file, const std::string& text) {
    const std::string temp = file + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    return sync_folder(folder_of(file));
}

// Moves a damaged file to the first free "<file>.damaged[.N]"; link() fails rather than
// replace an earlier damaged copy.
std::string keep_aside(const std::string& file) {
    for (int n = 0;; ++n) {
        const std::string name = file + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
        if (::link(file.c_str(), name.c_str()) == 0) {
            ::unlink(file.c_str());
            return name;
        }
        if (errno != EEXIST)
            return ::rename(file.c_str(), name.c_str()) == 0 ? name : "";
    }
}

}  // namespace

std::unique_ptr<Settings> Settings::open(const std::string& path) {
    std::unique_ptr<Settings> settings(new Settings(path));
    settings->load();
    return settings;
}

std::unique_ptr<Settings> Settings::in_memory() {
    return std::unique_ptr<Settings>(new Settings({}));
}

Settings::Settings(std::string path) : path_(std::move(path)) {}

Settings::~Settings() {
    flush();
}

bool Settings::get_bool(const std::string& key, bool fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != Kind::boolean)
        return fallback;
    return it->second.number != 0;
}

int Settings::get_int(const std::string& key, int fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != Kind::integer)
        return fallback;
    return it->second.number;
}

void Settings::set_bool(const std::string& key, bool value) {
    set(key, Kind::boolean, value ? 1 : 0);
}

void Settings::set_int(const std::string& key, int value) {
    set(key, Kind::integer, value);
}

void Settings::set(const std::string& key, Kind kind, int number) {
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Entry& entry = entries_[key];
        if (entry.kind != kind || entry.number != number) {
            entry = Entry{kind, number, {}};
            ++version_;
        }
        observer = observer_;
    }
    // Outside the lock, so an observer may read the store.
    if (observer)
        observer(key, value_text(kind == Kind::boolean, number));
}

void Settings::set_write_observer(WriteObserver observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

void Settings::flush() {
    // One flush at a time, each writing everything set before it took its snapshot.
    std::lock_guard<std::mutex> flush_lock(flush_mutex_);
    if (path_.empty())
        return;
    // In key order, so the same values always make the same file.
    std::map<std::string, Entry> sorted;
    std::uint64_t version = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (version_ == flushed_version_)
            return;
        sorted.insert(entries_.begin(), entries_.end());
        version = version_;
    }
    const std::string text = document_text(sorted);
    if (!replace_file(path_, text) || !replace_file(backup_path(path_), text)) {
        log_once(path_, "settings: cannot write %s: %s", path_.c_str(), std::strerror(errno));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    flushed_version_ = version;
}

std::string Settings::document_text(const std::map<std::string, Entry>& entries) {
    pugi::xml_document doc;
    pugi::xml_node map = doc.append_child("map");
    for (const auto& [key, entry] : entries) {
        if (entry.kind == Kind::other) {
            map.append_buffer(entry.xml.data(), entry.xml.size(), kParseOptions);
            continue;
        }
        const bool boolean = entry.kind == Kind::boolean;
        pugi::xml_node node = map.append_child(boolean ? kBooleanType : kIntType);
        node.append_attribute("name") = key.c_str();
        node.append_attribute("value") = value_text(boolean, entry.number).c_str();
    }
    std::string text = kDeclaration;
    StringWriter writer(text);
    doc.save(writer, "    ", pugi::format_indent | pugi::format_no_declaration);
    return text;
}

void Settings::load() {
    if (load_checked(path_))
        return;
    // The main file is damaged or gone: start from the backup and put the main file back at
    // the next flush.
    if (load_checked(backup_path(path_)))
        ++version_;
}

bool Settings::load_checked(const std::string& file) {
    if (load_file(file))
        return true;
    if (!std::filesystem::exists(file))
        return false;
    const std::string aside = keep_aside(file);
    log("settings: damaged file %s, kept as %s", file.c_str(),
        aside.empty() ? "(could not move it)" : aside.c_str());
    return false;
}

bool Settings::load_file(const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str(), kParseOptions))
        return false;
    const pugi::xml_node map = doc.child("map");
    if (!map)
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    for (const pugi::xml_node& node : map.children()) {
        const char* name = node.attribute("name").value();
        if (node.type() != pugi::node_element || *name == '\0')
            continue;
        const std::optional<int> number = number_of(node);
        const Kind kind = !number ? Kind::other : is_boolean(node) ? Kind::boolean : Kind::integer;
        entries_[name] = Entry{kind, number.value_or(0), number ? "" : node_xml(node)};
    }
    return true;
}

}  // namespace stage
