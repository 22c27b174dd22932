// The tour of every screen (tour/*.script), as scripts/play plays it with no display.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_screens.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which then fails the caller's comparison.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Tour, VisitsEveryScreenAndItsIndexShowsEveryPictureInOrder) {
    std::string pattern = (fs::temp_directory_path() / "makeover-tour-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    std::vector<std::string> pieces;
    for (const auto& entry : fs::directory_iterator(fs::path(MAKEOVER_SOURCE_DIR) / "tour")) {
        if (entry.path().extension() == ".script")
            pieces.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to give the order of play.
    std::sort(pieces.begin(), pieces.end());
    std::string command = std::string(MAKEOVER_BUILD_DIR) + "/makeover --headless --index" +
                          " --data " + (dir / "data").string() + " --shots " +
                          (dir / "shots").string();
    for (const std::string& piece : pieces)
        command += " --script " + piece;
    command += " > " + (dir / "play.log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = read(dir / "play.log");
    // A failure here leaves the test before the folder is removed, so the log and the pictures
    // stay on disk.
    ASSERT_EQ(status, 0) << log;

    std::set<std::string> screens;
    std::istringstream lines(log);
    // Two words are read, then the rest of the line with its leading space, which substr(1) drops:
    // "601 scene HelloWorld" gives "HelloWorld".
    for (std::string frame, kind, what; lines >> frame >> kind;) {
        std::getline(lines, what);
        if (kind == "scene")
            screens.insert(what.substr(1));
    }
    for (const std::string& screen : test_support::game_screens()) {
        EXPECT_EQ(screens.count(screen), 1u) << screen;
    }

    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(dir / "shots")) {
        if (entry.path().extension() == ".png")
            pictures.push_back(entry.path().filename().string());
    }
    // The names start with the running number that --index adds, so sorting by name restores the
    // order in which the pictures were taken.
    std::sort(pictures.begin(), pictures.end());
    const std::string html = read(dir / "shots" / "index.html");
    std::vector<std::string> shown;
    for (size_t at = html.find("<img src=\""); at != std::string::npos;
         at = html.find("<img src=\"", at + 1)) {
        // The searched text is 10 characters long, so the file name starts there and ends at the
        // next quote.
        const size_t from = at + 10;
        shown.push_back(html.substr(from, html.find('"', from) - from));
    }
    EXPECT_FALSE(pictures.empty());
    EXPECT_EQ(shown, pictures) << html;
    fs::remove_all(dir);
}

}  // namespace
