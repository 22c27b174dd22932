#include "stage/store/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "stage/base/durable_file.h"
#include "stage/base/log.h"
#include "stage/base/markup.h"
#include "stage/base/threads.h"

namespace stage {
namespace {

constexpr const char* kBooleanType = "boolean";
constexpr const char* kIntType = "int";
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
constexpr const char* kIndent = "    ";
// Far more than this store ever writes: a bigger file is not ours to rewrite on every flush.
constexpr off_t kLargestFile = 4 << 20;

// The stores whose flushes this thread holds back until its batches end.
thread_local std::vector<const Settings*> t_batches;

bool in_batch(const Settings* settings) {
    return std::find(t_batches.begin(), t_batches.end(), settings) != t_batches.end();
}

// The name Android's own writer gives its backup; its reader restores it over the file.
std::string android_backup_path(const std::string& file) {
    return file + ".bak";
}

std::string value_text(bool boolean, int number) {
    if (boolean)
        return number != 0 ? "true" : "false";
    return std::to_string(number);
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

// Where the markup item starting at `at` (a '<') ends; npos when the text runs out.
size_t markup_end(const std::string& text, size_t at, bool& opens, bool& closes) {
    opens = closes = false;
    for (const auto& [start, stop] :
         {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"}, std::pair{"<?", "?>"}}) {
        if (text.compare(at, std::strlen(start), start) == 0) {
            const size_t found = text.find(stop, at + std::strlen(start));
            return found == std::string::npos ? found : found + std::strlen(stop);
        }
    }
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            closes = text[at + 1] == '/';
            opens = !closes && text[i - 1] != '/';
            return i + 1;
        }
    }
    return std::string::npos;
}

// The source of the element that starts at `begin`, in text the parser found well formed.
std::optional<std::string> element_source(const std::string& text, size_t begin) {
    int depth = 0;
    for (size_t at = text.find('<', begin); at != std::string::npos; at = text.find('<', at)) {
        bool opens = false;
        bool closes = false;
        const size_t end = markup_end(text, at, opens, closes);
        if (end == std::string::npos)
            break;
        depth += opens ? 1 : closes ? -1 : 0;
        if (depth <= 0 && (at == begin || closes))
            return text.substr(begin, end - begin);
        at = end;
    }
    return std::nullopt;
}

// A character reference's code point as UTF-8 (the text is what stands between '&#' and ';').
std::optional<std::string> character_reference(const std::string& text) {
    const bool hex = !text.empty() && (text[0] == 'x' || text[0] == 'X');
    unsigned long code = 0;
    const char* begin = text.data() + (hex ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(begin, end, code, hex ? 16 : 10);
    if (error != std::errc() || rest != end || begin == end || code > 0x10ffff)
        return std::nullopt;
    std::string utf8;
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else {
        const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        utf8 += static_cast<char>(((0xff00 >> (tail + 1)) & 0xff) | (code >> (6 * tail)));
        for (int i = tail - 1; i >= 0; --i)
            utf8 += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3f));
    }
    return utf8;
}

// An attribute value with its references replaced, as the parser reads it but whole: the
// parser's copy ends at the first NUL ("&#0;").
std::string decoded(const std::string& value) {
    static const std::pair<const char*, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const size_t semicolon = value[i] == '&' ? value.find(';', i) : std::string::npos;
        if (semicolon == std::string::npos) {
            out += value[i];
            continue;
        }
        const std::string entity = value.substr(i + 1, semicolon - i - 1);
        std::optional<std::string> text;
        if (!entity.empty() && entity[0] == '#')
            text = character_reference(entity.substr(1));
        for (const auto& [name, c] : kNamed) {
            if (entity == name)
                text = std::string(1, c);
        }
        if (!text) {
            out += value[i];
            continue;
        }
        out += *text;
        i = semicolon;
    }
    return out;
}

// The value of the attribute `name` in an element's source (which the parser found well
// formed), decoded; nothing when the element has none.
std::optional<std::string> attribute_in_source(const std::string& source, const char* name) {
    size_t i = source.find_first_of(" \t\r\n/>");
    while (i != std::string::npos && i < source.size()) {
        i = source.find_first_not_of(" \t\r\n", i);
        if (i == std::string::npos || source[i] == '/' || source[i] == '>')
            return std::nullopt;
        const size_t equals = source.find('=', i);
        const size_t quote = source.find_first_of("\"'", equals);
        if (equals == std::string::npos || quote == std::string::npos)
            return std::nullopt;
        const size_t close = source.find(source[quote], quote + 1);
        if (close == std::string::npos)
            return std::nullopt;
        const size_t name_end = source.find_last_not_of(" \t\r\n", equals - 1) + 1;
        if (source.compare(i, name_end - i, name) == 0 && name_end - i == std::strlen(name))
            return decoded(source.substr(quote + 1, close - quote - 1));
        i = close + 1;
    }
    return std::nullopt;
}

enum class Read { ok, missing, damaged };

bool read_all(int fd, std::string& text) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kLargestFile)) {
            errno = EFBIG;
            return false;
        }
    }
}

// Reads a settings file without ever blocking on it (a FIFO in its place) or taking in more
// than a settings file can hold; `problem` says why a file is unusable.
Read read_file(const std::string& file, std::string& text, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? Read::missing : Read::damaged;
    }
    struct stat info {};
    Read result = Read::damaged;
    if (::fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (info.st_size > kLargestFile) {
        problem = "far larger than a settings file";
    } else if (!read_all(fd, text)) {
        problem = std::strerror(errno);
    } else {
        result = Read::ok;
    }
    ::close(fd);
    return result;
}

// Readers see either the old file or the new one, and after a power loss the new one is
// on disk once this returns true.
bool replace_file(const std::string& file, const std::string& text) {
    constexpr int kOwnerOnly = 0600;
    return replace_file_durably(file, text.data(), text.size(), kOwnerOnly);
}

// Moves a damaged file (or whatever stands in its place) to the first free
// "<file>.damaged[.N]"; link() fails rather than replace an earlier damaged copy.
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

Settings::Batch::Batch(Settings& settings, End end) : settings_(settings), end_(end) {
    t_batches.push_back(&settings_);
}

Settings::Batch::~Batch() {
    t_batches.erase(std::find(t_batches.rbegin(), t_batches.rend(), &settings_).base() - 1);
    if (in_batch(&settings_))
        return;
    if (end_ == End::in_background) {
        settings_.flush_in_background();
    } else {
        settings_.flush_now();
    }
}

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
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(writer_mutex_);
            writer_stopping_ = true;
        }
        writer_wake_.notify_all();
        writer_.join();
    }
    flush_now();
}

void Settings::take_over(Settings& opened) {
    const std::lock_guard<std::mutex> flush_lock(flush_mutex_);
    const std::scoped_lock lock(mutex_, opened.mutex_);
    std::unordered_map<std::string, Entry> entries;
    entries.swap(opened.entries_);
    const bool carried = path_.empty() && !entries_.empty();
    if (path_.empty()) {
        for (auto& [key, entry] : entries_)
            entries[key] = std::move(entry);
    }
    entries_.swap(entries);
    path_.swap(opened.path_);
    opened.path_.clear();
    nameless_xml_.swap(opened.nameless_xml_);
    version_ = opened.version_ + (carried ? 1 : 0);
    flushed_version_ = opened.flushed_version_;
    disk_writes_ += opened.disk_writes_;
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
    if (!in_batch(this))
        flush_now();
}

bool Settings::changed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return version_ != flushed_version_;
}

void Settings::flush_in_background() {
    // A store in memory has nothing to write.
    if (path_.empty() || !changed())
        return;
    if (!kThreads) {
        flush_now();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(writer_mutex_);
        write_asked_ = true;
        if (!writer_.joinable())
            writer_ = std::thread(&Settings::write_in_background, this);
    }
    writer_wake_.notify_all();
}

void Settings::wait_for_background_writes() {
    std::unique_lock<std::mutex> lock(writer_mutex_);
    writer_idle_.wait(lock, [this] { return !write_asked_ && !writing_; });
}

// Each wake writes everything set until then, so writes asked for meanwhile are one.
void Settings::write_in_background() {
    std::unique_lock<std::mutex> lock(writer_mutex_);
    for (;;) {
        writer_wake_.wait(lock, [this] { return writer_stopping_ || write_asked_; });
        if (!write_asked_)
            return;
        write_asked_ = false;
        writing_ = true;
        lock.unlock();
        flush_now();
        lock.lock();
        writing_ = false;
        writer_idle_.notify_all();
    }
}

void Settings::flush_now() {
    // One flush at a time, each writing everything set before it took its snapshot.
    std::lock_guard<std::mutex> flush_lock(flush_mutex_);
    if (path_.empty())
        return;
    // In key order, so the same values always make the same file.
    std::map<std::string, Entry> sorted;
    std::uint64_t version = 0;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (version_ == flushed_version_)
            return;
        sorted.insert(entries_.begin(), entries_.end());
        version = version_;
        text = document_text(sorted);
    }
    if (!replace_file(path_, text) || !replace_file(last_good_path(), text)) {
        log_once(path_, "settings: cannot write %s: %s", path_.c_str(), std::strerror(errno));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    flushed_version_ = version;
    ++disk_writes_;
}

int Settings::disk_writes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return disk_writes_;
}

std::string Settings::document_text(const std::map<std::string, Entry>& entries) const {
    std::string text = kDeclaration;
    if (entries.empty() && nameless_xml_.empty())
        return text + "<map />\n";
    text += "<map>\n";
    if (!nameless_xml_.empty())
        text += kIndent + nameless_xml_ + "\n";
    for (const auto& [key, entry] : entries) {
        text += kIndent;
        if (entry.kind == Kind::other) {
            text += entry.xml;
        } else {
            const bool boolean = entry.kind == Kind::boolean;
            text += std::string("<") + (boolean ? kBooleanType : kIntType) + " name=\"" +
                    markup_escaped(key) + "\" value=\"" + value_text(boolean, entry.number) +
                    "\" />";
        }
        text += "\n";
    }
    return text + "</map>\n";
}

void Settings::load() {
    adopt_android_backup();
    if (load_checked(path_))
        return;
    // The main file is damaged or gone: start from the last good copy and put the main file
    // back at the next flush.
    if (load_checked(last_good_path()))
        ++version_;
}

void Settings::adopt_android_backup() {
    const std::string backup = android_backup_path(path_);
    struct stat info {};
    if (::lstat(backup.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Android's writer leaves its backup only when a write of the file did not finish.
    if (::rename(backup.c_str(), path_.c_str()) == 0)
        log("settings: %s restored from %s", path_.c_str(), backup.c_str());
}

bool Settings::load_checked(const std::string& file) {
    std::string text;
    std::string problem;
    const Read read = read_file(file, text, problem);
    if (read == Read::missing)
        return false;
    if (read == Read::ok && load_text(text))
        return true;
    if (read == Read::ok)
        problem = "not a settings map";
    const std::string aside = keep_aside(file);
    log("settings: damaged file %s (%s), kept as %s", file.c_str(), problem.c_str(),
        aside.empty() ? "(could not move it)" : aside.c_str());
    return false;
}

bool Settings::load_text(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node map = doc.child("map");
    if (!map)
        return false;
    std::unordered_map<std::string, Entry> entries;
    std::string nameless;
    for (const pugi::xml_node& node : map.children()) {
        if (node.type() != pugi::node_element || node.offset_debug() < 1)
            continue;
        // Kept as the bytes of the file: a reparsed element would lose what the parser
        // cannot hold (a NUL, a CR).
        const std::optional<std::string> source =
            element_source(text, static_cast<size_t>(node.offset_debug()) - 1);
        if (!source)
            return false;
        const pugi::xml_attribute name = node.attribute("name");
        if (!name) {
            nameless = *source;
            continue;
        }
        // A name with a NUL in it is kept whole, so it stays apart from the name before it.
        std::string key = name.value();
        if (const std::optional<std::string> whole = attribute_in_source(*source, "name");
            whole && whole->find('\0') != std::string::npos)
            key = *whole;
        const std::optional<int> number = number_of(node);
        const Kind kind = !number ? Kind::other : is_boolean(node) ? Kind::boolean : Kind::integer;
        entries[key] = Entry{kind, number.value_or(0), number ? "" : *source};
    }
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.swap(entries);
    nameless_xml_ = nameless;
    return true;
}

}  // namespace stage
