/*
 * Gives tests temporary asset files, a record of log lines and plain images. AssetFolder and
 * LogCapture change settings of the whole process in their constructors and undo them in their
 * destructors, so each works for one scope. Nested folders must end in reverse order, since each
 * restores the search paths it found. LogCapture leaves an empty sink behind, not the earlier one,
 * so captures must not overlap.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "stage/assets/files.h"
#include "stage/base/log.h"
#include "stage/render/image.h"
#include "stage/render/png_writer.h"

namespace test_assets {

/// A temporary folder that is the only asset folder while it lives.
class AssetFolder {
  public:
    AssetFolder() : previous_(stage::asset_search_paths()) {
        // mkdtemp replaces the six X characters in place and makes the folder, so it needs a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "assets-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        stage::set_asset_search_paths({root_});
    }
    ~AssetFolder() {
        // The old paths return first, so the search list does not name a folder that is already
        // gone.
        stage::set_asset_search_paths(previous_);
        std::filesystem::remove_all(root_);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    /// Writes a file of the given bytes, making its folders.
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    void write_png(const std::string& name, const stage::Image& image) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        // A failed ASSERT_TRUE marks the test as failed but returns only from this method, so the
        // caller goes on.
        ASSERT_TRUE(stage::save_png(image, path(name)));
    }

  private:
    std::vector<std::string> previous_;
    std::string root_;
};

/// Collects the log lines written while it lives (from any thread).
class LogCapture {
  public:
    LogCapture() {
        stage::reset_log_once();
        stage::set_log_sink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // The sink holds this object's address, so it is removed before the members go.
    ~LogCapture() { stage::set_log_sink({}); }

    /// Number of lines that contain the text.
    int count(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// A picture of one colour.
inline stage::Image solid_image(int width, int height, stage::Color4B color) {
    stage::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.set_pixel(x, y, color);
    }
    return image;
}

}  // namespace test_assets
