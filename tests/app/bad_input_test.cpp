// Damaged settings files and broken assets under their real names: the game starts and plays
// with each, keeps the last good values (or the defaults where there are none), sets the damaged
// file aside and says so once.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "stage/assets/files.h"
#include "state/shared_state.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameHarness;

constexpr stage::Vec2 kPlayButton{134.410797f, 103.672005f};

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes are the same on every run: 0x00, 0xEF, 0xDE and so on. As 7919 is odd, each stretch of
// 256 steps gives every byte value once, NUL included.
std::string binary_bytes() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919) & 0xff);
    return bytes;
}

// Plays from the loading screen into the hub.
void play_into_the_hub(GameHarness& game) {
    ASSERT_TRUE(game.wait_for_screen("HelloWorld"));
    game.wait(1.0);
    game.tap(kPlayButton.x, kPlayButton.y);
    game.frames(1);
    EXPECT_EQ(game.screen(), "level_screen");
}

// Looks at the folder itself, not below it, and counts a directory as well as a file, as the
// `folder` case leaves one to set aside.
int files_kept_aside(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        n += entry.path().filename().string().find(".damaged") != std::string::npos;
    return n;
}

struct DamagedStore {
    const char* name;
    std::function<void(const fs::path& file)> damage;  // the main file, beside its last good copy
    bool unlock_kept;                                  // else the defaults
    int set_aside;                                     // files kept aside, each said once
};

const DamagedStore kDamagedStores[] = {
    {"empty", [](const fs::path& f) { write_file(f, ""); }, true, 1},
    {"cut_short", [](const fs::path& f) { write_file(f, "<?xml version='1.0' ?>\n<map>\n  <bo"); },
     true, 1},
    {"binary", [](const fs::path& f) { write_file(f, binary_bytes()); }, true, 1},
    {"not_a_map", [](const fs::path& f) { write_file(f, "<html><body/></html>"); }, true, 1},
    {"folder",
     [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     },
     true, 1},
    {"fifo",
     [](const fs::path& f) {
         // mkfifo fails on an existing path, hence the remove. Opening a FIFO to read normally
         // blocks until a writer comes, so a plain open would hang the start. A failed ASSERT_EQ
         // leaves this lambda alone, not the test.
         fs::remove(f);
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
     },
     true, 1},
    {"fifty_megabytes",
     [](const fs::path& f) { write_file(f, "<map>" + std::string(50 << 20, ' ') + "</map>"); },
     true, 1},
    {"foreign_marker",
     [](const fs::path& f) {
         // Well-formed, but `temp` is a string here. The file counts as undamaged, so nothing is
         // set aside, yet `temp` must still read as the integer 1 after the relaunch.
         write_file(f,
                    "<map><string name=\"temp\">abc</string>"
                    "<boolean name=\"makeuplens\" value=\"true\" /></map>");
     },
     true, 0},
    {"both_copies",
     [](const fs::path& f) {
         // With the copy broken too there is no good value to return to: the unlock is lost and
         // both files are set aside.
         write_file(f, binary_bytes());
         write_file(f.string() + ".lastgood", "");
     },
     false, 2},
};

void PrintTo(const DamagedStore& c, std::ostream* out) {
    *out << c.name;
}

class DamagedStoreTest : public testing::TestWithParam<DamagedStore> {};

TEST_P(DamagedStoreTest, TheGameStartsAndPlaysWithTheLastGoodValues) {
    const DamagedStore& c = GetParam();
    GameHarness game;
    // Set before the reward, which is then expected to store `makeuplens`, the value whose
    // survival is checked below.
    get_free_lens_video = 1;
    game.reward();
    ASSERT_TRUE(game.stored_bool("makeuplens"));
    const fs::path file = game.data_dir() / "settings.xml";
    c.damage(file);
    game.relaunch();
    EXPECT_EQ(game.stored_bool("makeuplens"), c.unlock_kept);
    EXPECT_EQ(game.stored_int("temp"), 1);
    EXPECT_EQ(files_kept_aside(game.data_dir()), c.set_aside);
    int said = 0;
    for (const std::string& line : game.events("log "))
        said += line.find("damaged file") != std::string::npos;
    EXPECT_EQ(said, c.set_aside);
    play_into_the_hub(game);
    EXPECT_NE(game.store_file_text().find("\"temp\" value=\"1\""), std::string::npos)
        << "a good file is back in its place";
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, testing::ValuesIn(kDamagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A PNG header that declares a picture of 30000 x 30000 (far too large) or of 300 x 320, with
// nothing of the picture after it.
std::string png_header(bool huge) {
    // The length 8 is given because the literals start with NUL, which would otherwise end them at
    // once. Sizes are big-endian: 0x7530 is 30000, 0x012c is 300 and 0x0140 is 320.
    const std::string size = huge ? std::string("\0\0\x75\x30\0\0\x75\x30", 8)
                                  : std::string("\0\0\x01\x2c\0\0\x01\x40", 8);
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + size +
           std::string("\x08\x06\0\0\0", 5);
}

// The markup is well-formed and the trouble lies in the numbers: 2e9 particles still fits a 32-bit
// int, while an emission rate of 1e30 fits no integer type.
std::string hostile_plist() {
    return "<plist><dict><key>maxParticles</key><real>2e9</real>"
           "<key>emissionRate</key><real>1e30</real><key>particleLifespan</key><real>5</real>"
           "<key>startParticleSize</key><real>8</real><key>duration</key><real>-1</real>"
           "</dict></plist>";
}

// Broken files of a studio under the names the game asks for.
const std::vector<std::pair<const char*, std::string>> kBrokenAssets() {
    // At four bytes a pixel, 30000 x 30000 would need 3.6 GB. Level-4.png declares a modest size
    // instead, so the trouble starts only in the noise after its header.
    return {
        {"main_bg.png", ""},
        {"level_Background.png", png_header(true)},
        {"Level-4.png", png_header(false) + binary_bytes()},
        {"Loading_Background.png", "not a picture at all"},
        {"ExplodingRing.plist", hostile_plist()},
        {"dress.plist", binary_bytes()},
        {"click.mp3", binary_bytes()},
    };
}

TEST(BrokenAssets, TheGameStartsAndPlaysAndSaysOnceWhatIsBroken) {
    std::string pattern = (fs::temp_directory_path() / "studio-XXXXXX").string();
    const fs::path studio = mkdtemp(pattern.data());
    for (const auto& [name, bytes] : kBrokenAssets())
        write_file(studio / name, bytes);
    const std::vector<std::string> previous = stage::asset_search_paths();
    // The broken files come first so that they hide the pack's files of the same name; the rest
    // still comes from the pack.
    stage::set_asset_search_paths({studio.string(), MAKEOVER_PACK_DIR});
    {
        // The block ends the game before the search paths are put back and the folder is deleted.
        GameHarness game;
        play_into_the_hub(game);
        for (int tile : {1, 2, 3}) {
            hub_support::enter_hub(game);
            const stage::Vec2 p = hub_support::tile_point(game, tile);
            game.tap(p.x, p.y);
            game.wait(0.5);
        }
        game.wait(2.0);
        EXPECT_NE(game.screen(), "level_screen") << "a tile still opens its activity";
        hub_support::enter_hub(game);
        game.screenshot();  // the player sees the hub: every picture there has been decoded
        for (const auto& [name, bytes] : kBrokenAssets()) {
            if (std::string(name) == "click.mp3")
                continue;  // the recording audio plays no file; the sound tests decode them
            // The hub has been opened several times by now, yet each file may be reported just
            // once.
            int said = 0;
            for (const std::string& line : game.events("log "))
                said += line.find(name) != std::string::npos;
            EXPECT_EQ(said, 1) << name;
        }
    }
    stage::set_asset_search_paths(previous);
    fs::remove_all(studio);
}

// A studio tile that claims 100000 x 100000 is refused and said once; the tile keeps the size of
// the pack's tile where the pack is a folder of its own, and its box where one source serves
// everything (the host's reader): the spa behind it still opens.
TEST(BrokenAssets, ARefusedHubTileStillOpensItsActivity) {
    const std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                             std::string("\0\x01\x86\xa0\0\x01\x86\xa0", 8) +
                             std::string("\x08\x06\0\0\0", 5);
    std::string pattern = (fs::temp_directory_path() / "studio-XXXXXX").string();
    const fs::path studio = mkdtemp(pattern.data());
    write_file(studio / "Level-1.png", huge);
    const std::vector<std::string> previous = stage::asset_search_paths();
    for (const bool one_source : {false, true}) {
        stage::set_asset_search_paths({studio.string(), MAKEOVER_PACK_DIR});
        if (one_source) {
            stage::set_asset_reader([&](const std::string& name) -> std::optional<std::string> {
                for (const fs::path& folder : {studio, fs::path(MAKEOVER_PACK_DIR)}) {
                    std::ifstream in(folder / name, std::ios::binary);
                    if (in)
                        return std::string(std::istreambuf_iterator<char>(in), {});
                }
                return std::nullopt;
            });
        }
        {
            GameHarness game;
            play_into_the_hub(game);
            hub_support::enter_hub(game);
            const auto tile = scene_reader::only(game, "Level-1.png");
            ASSERT_TRUE(tile);
            EXPECT_GT(tile->box.size.width, 100) << one_source;
            const stage::Vec2 p = hub_support::tile_point(game, 1);
            game.tap(p.x, p.y);
            game.wait(1.2);
            EXPECT_EQ(game.screen(), "spa_screen_playarea") << one_source;
            int said = 0;
            for (const std::string& line : game.events("log "))
                said += line.find("broken picture: Level-1.png") != std::string::npos;
            EXPECT_EQ(said, 1) << one_source;
        }
        stage::set_asset_reader({});
    }
    stage::set_asset_search_paths(previous);
    fs::remove_all(studio);
}

}  // namespace
