#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace stage {

/// The persistent key-value store of booleans and integers, kept in one file in the XML map
/// format of Android's shared preferences:
/// `<map><boolean name="hair" value="true" /><int name="temp" value="1" /></map>`.
///
/// Reads come from memory; a key never written reads as false or 0. flush() replaces the file
/// atomically and durably, and only when something changed. Every operation may be called
/// from any thread. A damaged file (unreadable, not a regular file, far larger than any this
/// store writes, or not a map) is reported in the log and kept aside under another name; the
/// store then starts from the last good copy, so no flushed value is lost. Entries of other
/// kinds are written back exactly as they were found.
class Settings {
  public:
    /// Receives every write: the key and the value as text ("true", "false", "42").
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

    /// Makes the flushes asked for on this thread while it lives one flush, when it ends: the
    /// writes of a burst reach the disk together or not at all.
    class Batch {
      public:
        /// How the one flush is made: before the batch ends, or in the background.
        enum class End { wait, in_background };
        explicit Batch(Settings& settings, End end = End::wait);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Settings& settings_;
        End end_;
    };

    /// Opens the store kept at this path; the file is created by the first flush.
    static std::unique_ptr<Settings> open(const std::string& path);
    /// A store kept in memory only, until the platform opens its file.
    static std::unique_ptr<Settings> in_memory();
    /// Flushes what is not yet on disk.
    ~Settings();

    /// Becomes the store `opened` (its file and values), which is left an empty store in
    /// memory. This object stays the store, so a writer on another thread keeps a valid one.
    /// Values written while this store was in memory only (a reward before the file was
    /// opened) are kept over the file's and written at the next flush.
    void take_over(Settings& opened);

    bool get_bool(const std::string& key, bool fallback = false) const;
    int get_int(const std::string& key, int fallback = 0) const;
    void set_bool(const std::string& key, bool value);
    void set_int(const std::string& key, int value);
    /// Writes the values to disk if any changed since the last flush (at the end of the
    /// batch, inside one).
    void flush();
    /// Writes at once, also inside a batch: for a writer whose values must be on disk before
    /// it returns.
    void flush_now();
    /// Writes what changed on a thread of the store's own: the caller goes on at once and the
    /// values reach the disk a moment later, as a flush would write them (at once where there
    /// are no threads).
    void flush_in_background();
    /// Returns once the writes asked for in the background are made.
    void wait_for_background_writes();

    /// Number of times the values were written to disk.
    int disk_writes() const;

    /// The file of the store; empty for a store in memory.
    const std::string& path() const { return path_; }
    /// The copy of the last flush, used when the file itself is damaged.
    std::string last_good_path() const { return path_ + ".lastgood"; }
    void set_write_observer(WriteObserver observer);

  private:
    explicit Settings(std::string path);
    enum class Kind { boolean, integer, other };
    struct Entry {
        Kind kind = Kind::other;
        int number = 0;   // a boolean as 0 or 1, or the int
        std::string xml;  // the whole element of another kind, as it stood in the file
    };
    std::string document_text(const std::map<std::string, Entry>& entries) const;
    void load();
    // Takes over a backup that Android's own writer left, as Android's reader would.
    void adopt_android_backup();
    // Loads a file; a damaged one is logged and kept aside under another name.
    bool load_checked(const std::string& file);
    bool load_text(const std::string& text);
    void set(const std::string& key, Kind kind, int number);
    bool changed() const;
    void write_in_background();

    std::string path_;
    mutable std::mutex mutex_;
    std::mutex flush_mutex_;
    std::unordered_map<std::string, Entry> entries_;
    std::string nameless_xml_;  // an element without a name attribute, kept as found
    std::uint64_t version_ = 0;
    std::uint64_t flushed_version_ = 0;
    int disk_writes_ = 0;
    WriteObserver observer_;

    std::mutex writer_mutex_;
    std::condition_variable writer_wake_;
    std::condition_variable writer_idle_;
    bool write_asked_ = false;
    bool writing_ = false;
    bool writer_stopping_ = false;
    std::thread writer_;  // started by the first write in the background
};

}  // namespace stage
