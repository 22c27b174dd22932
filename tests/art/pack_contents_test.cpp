/*
 * Holds the art pack, its manifest and the game's source text against each other. One direction
 * scans the game folders for quoted asset names and asks whether the pack covers them; the other
 * walks the pack folder and asks whether the manifest knows each file. The remaining tests pin
 * down how numbered names expand and check that the font loads, measures text and comes with its
 * licence.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "art/asset_names.h"
#include "tests/art/pack_reader.h"

namespace {

namespace fs = std::filesystem;

// The folders that hold the game's own code; its asset names are the string literals there.
constexpr const char* kGameFolders[] = {"app", "bridge", "screens", "activities"};
// Written by the game, never read from the pack.
constexpr const char* kWrittenFiles[] = {"Image_Save_pelvido.png"};
// Every numbered family of the game starts at 1 and has at least this many members.
constexpr int kSmallestFamily = 4;

std::set<std::string> asset_names_in_game_code() {
    // Matches a whole string literal that ends in one of the five extensions; excluding quotes and
    // backslashes keeps a match inside one literal. The scan sees plain text, so a name quoted in
    // a comment counts too, and patterns keep their "%d".
    const std::regex literal("\"([^\"\\\\]+\\.(png|mp3|wav|plist|ttf))\"");
    std::set<std::string> names;
    for (const char* folder : kGameFolders) {
        const fs::path root = fs::path(MAKEOVER_SOURCE_DIR) / folder;
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            // The extra parentheses around the first argument stop this from being read as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                names.insert((*it)[1].str());
            }
        }
    }
    for (const char* written : kWrittenFiles)
        names.erase(written);
    return names;
}

TEST(PackContents, ManifestReadsWithoutFaults) {
    const art::Manifest& manifest = art::pack_manifest();
    // The message is evaluated only on failure, so `front()` is never called on an empty list.
    EXPECT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    EXPECT_FALSE(manifest.entries.empty());
}

TEST(PackContents, EveryNameTheGameCodeUsesIsAPackFile) {
    const std::set<std::string> names = asset_names_in_game_code();
    // Missing folders are skipped silently by the scan, so a wrong source path would leave nothing
    // to check and the loop would pass; this count catches that.
    EXPECT_GT(names.size(), 50u) << "the scan found the game's names";
    for (const std::string& name : names) {
        const bool numbered = name.find("%d") != std::string::npos;
        // A numbered name has to be covered for 1 to 4, a plain one only for itself.
        EXPECT_TRUE(art::pack_covers(name, 1, numbered ? kSmallestFamily : 1)) << name;
    }
}

TEST(PackContents, EveryManifestFileWasGenerated) {
    for (const std::string& name : art::pack_file_names()) {
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(art_test::pack_path(name), error), 0u) << name;
    }
}

TEST(PackContents, PackHoldsOnlyManifestFiles) {
    const std::filesystem::path root(MAKEOVER_PACK_DIR);
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file()) {
            // Manifest names are relative to the pack's root and include the subfolder, as in
            // "fonts/Marker Felt.ttf".
            const std::string name = std::filesystem::relative(item.path(), root).string();
            EXPECT_TRUE(art::is_pack_file(name)) << name;
        }
    }
}

TEST(PackContents, NamesAreExpandedOverTheirNumbers) {
    EXPECT_EQ(art::expand_name("Lence %d_Use.png", 7), "Lence 7_Use.png");
    // The pair 11 and 12 marks the end of a family, and a pattern with its "%d" still in place is
    // not a file. The last check shows that a range is refused when the family does not cover all
    // of it.
    EXPECT_TRUE(art::is_pack_file("Language_title_11.png"));
    EXPECT_FALSE(art::is_pack_file("Language_title_12.png"));
    EXPECT_FALSE(art::is_pack_file("Lence %d_Use.png"));
    EXPECT_FALSE(art::pack_covers("Background-%d.png", 1, 6));
}

TEST(PackContents, FontRendersTextAndCarriesItsLicence) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(art_test::pack_path("fonts/Marker Felt.ttf").c_str(), 40);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int width = 0, height = 0;
    // The checks up to `TTF_CloseFont` are EXPECTs, so the font is closed even when one fails, and
    // it is closed before `TTF_Quit` as SDL_ttf requires.
    EXPECT_EQ(TTF_SizeUTF8(font, "To Unlock This View", &width, &height), 0);
    EXPECT_GT(width, 200);
    EXPECT_LT(width, 560);  // fits the rate-us panel
    TTF_CloseFont(font);
    TTF_Quit();
    // A missing file reads as an empty string, so the search below fails for it too.
    const std::string licence = art_test::read_pack_file("fonts/LICENSE-DejaVu.txt");
    EXPECT_NE(licence.find("Bitstream Vera"), std::string::npos);
}

}  // namespace
