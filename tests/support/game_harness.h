#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/in_process_host.h"
#include "platform/headless/headless_game.h"
#include "stage/base/geometry.h"

namespace test_support {

/// The whole game, headless, with a temporary data folder, the recording host and recording
/// audio. Tests drive it as a player and a host would and read what they would observe.
class GameHarness {
  public:
    /// Boots a first launch in a fresh data folder.
    explicit GameHarness(HeadlessOptions options = {});
    ~GameHarness();

    /// Ends the game and launches it again in the same data folder (a new process).
    void relaunch();
    /// Relaunches with the data folder holding only this store (the text of its settings file;
    /// empty: a first launch).
    void relaunch_from(const std::string& store);

    // --- driving --------------------------------------------------------------------------
    void frames(int n) { game_->frames(n); }
    void wait(double seconds) { game_->wait(seconds); }
    void tap(float x, float y) { game_->tap({x, y}); }
    void drag(stage::Vec2 from, stage::Vec2 to, int moves) { game_->drag(from, to, moves); }
    /// One touch phase of a finger (pointer id) at a design point, for the next frame.
    void touch(stage::TouchPhase phase, float x, float y, int pointer = 0) {
        game_->touch(phase, {x, y}, pointer);
    }
    void back() { game_->back(); }
    void background() { game_->background(); }
    void foreground() { game_->foreground(); }
    void reward() { game_->reward(); }
    void set_banner(float fraction) { game_->set_banner(fraction); }
    /// Runs frames until the running screen is of the class, at most `seconds`; true if reached.
    bool wait_for_screen(const std::string& screen, double seconds = 15);

    // --- observing ------------------------------------------------------------------------
    std::string screen() const { return game_->running_screen(); }
    std::uint64_t frame() const { return game_->frame_number(); }
    /// Every event line so far (`log ...`, `host ...`, `sound ...`, `store ...`, ...).
    std::vector<std::string> events() const;
    /// The events that start with the prefix, with the prefix removed ("host " gives methods).
    std::vector<std::string> events(const std::string& prefix) const;
    /// Number of events equal to the line.
    int count(const std::string& line) const;
    /// Forgets the events so far.
    void clear_events();
    /// Calls of the host method (found or missing).
    int host_calls(const std::string& method) const;

    bool stored_bool(const std::string& key) const;
    int stored_int(const std::string& key) const;
    /// Number of times the store was written to disk, once its writes in the background are made.
    int store_disk_writes() const;
    /// The settings file as it is on disk once the store's writes in the background are made.
    std::string store_file_text() const;
    const std::filesystem::path& data_dir() const { return data_dir_; }

    HeadlessGame& game() { return *game_; }
    InProcessHost& host() { return game_->host(); }
    stage::Image screenshot() const { return game_->screenshot(); }

  private:
    void boot();

    HeadlessOptions options_;
    std::filesystem::path data_dir_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace test_support
