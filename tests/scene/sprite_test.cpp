#include <gtest/gtest.h>

#include <string>

#include "stage/assets/files.h"
#include "stage/scene/menu_item.h"
#include "stage/scene/sprite.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using test_support::StageTest;

// A PNG header that claims a picture of 100000 x 100000, with nothing after it.
std::string huge_png() {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0",
                       29);
}

struct RefusedCase {
    const char* name;
    bool pack_has_one;  // a later folder holds a picture of that name the game may decode
    stage::Size size;   // what the sprite and the button measure
};

constexpr RefusedCase kRefused[] = {
    {"the pack's size", true, {6, 4}},
    {"no size without another", false, {}},
};

class RefusedPicture : public StageTest, public testing::WithParamInterface<RefusedCase> {};

// A studio's picture that is refused keeps the size of the pack's picture of that name, so
// what is placed by it or touched on it stays where it was.
TEST_P(RefusedPicture, KeepsTheSizeOfAPictureOfItsNameTheGameMayDecode) {
    test_assets::LogCapture captured;
    test_assets::AssetFolder studio;
    test_assets::AssetFolder pack;
    studio.write("tile.png", huge_png());
    if (GetParam().pack_has_one)
        pack.write_png("tile.png", stage::Image(6, 4));
    stage::set_asset_search_paths({studio.root(), pack.root()});
    EXPECT_EQ(stage::Sprite::create("tile.png")->content_size(), GetParam().size);
    EXPECT_EQ(stage::MenuItem::create("tile.png", "tile.png", {})->content_size(), GetParam().size);
    EXPECT_EQ(captured.count("broken picture: tile.png (too large to decode (100000 x 100000))"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Sources, RefusedPicture, testing::ValuesIn(kRefused),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == ' ' || c == '\'' ? '_' : c;
                             return name;
                         });

}  // namespace
