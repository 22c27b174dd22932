#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "art/asset_names.h"
#include "tests/art/pack_reader.h"

namespace {

struct GameName {
    const char* pattern;  ///< a file name, "%d" standing for a number
    int first, last;      ///< 0, 0 for a name without "%d"
};

// Every file name the game's screens use, with the numbers of their "%d" patterns. The
// screens will share these through their own layout tables; until they do, this is the list
// the pack answers to.
constexpr GameName kGameNames[] = {
    // Loading screen
    {"Loading_Background.png", 0, 0}, {"Cloud-1.png", 0, 0}, {"Cloud-2.png", 0, 0},
    {"Cloud-3.png", 0, 0}, {"Tree-1.png", 0, 0}, {"Tree-2.png", 0, 0}, {"Tree-3.png", 0, 0},
    {"Bird-%d.png", 1, 5}, {"Quillora_Loading_Title.png", 0, 0}, {"Loading-%d.png", 1, 4},
    {"boy%d.png", 1, 10}, {"girl%d.png", 1, 10},
    // Home screen, language popup, settings panels, rate-us popup
    {"main_bg.png", 0, 0}, {"Language_title_%d.png", 1, 11}, {"Character-1.png", 0, 0},
    {"Play-Button.png", 0, 0}, {"video_ads_button.png", 0, 0}, {"Multi_Button.png", 0, 0},
    {"black_bg.png", 0, 0}, {"popup.png", 0, 0}, {"PopUp_Close.png", 0, 0},
    {"Language_%d.png", 1, 11}, {"Setting-Button.png", 0, 0}, {"Menu-Button.png", 0, 0},
    {"Rate-Us.png", 0, 0}, {"Sound-On.png", 0, 0}, {"Sound-Off.png", 0, 0},
    {"main_Share-Button.png", 0, 0}, {"More.png", 0, 0}, {"rate_popup.png", 0, 0},
    {"rate_title.png", 0, 0}, {"fonts/Marker Felt.ttf", 0, 0},
    // Hub and cross-promotion screen
    {"level_Background.png", 0, 0}, {"Level-1.png", 0, 0}, {"Level-2.png", 0, 0},
    {"Level-3.png", 0, 0}, {"Level-4.png", 0, 0}, {"Home-Button.png", 0, 0},
    {"Next-Button.png", 0, 0}, {"Level_lock.png", 0, 0}, {"game1.png", 0, 0},
    {"game2.png", 0, 0}, {"game3.png", 0, 0}, {"game4.png", 0, 0}, {"Previous.png", 0, 0},
    // Spa
    {"spa_I Pad Size.png", 0, 0}, {"Eye-White-Part.png", 0, 0}, {"Eye-Ball.png", 0, 0},
    {"spa_character.png", 0, 0}, {"Towel.png", 0, 0}, {"Lips 1_Use.png", 0, 0},
    {"Bottom-Penall.png", 0, 0}, {"Face-Dirty-Mask.png", 0, 0},
    {"Hair-1_Right-Wyw-Brow.png", 0, 0}, {"Hair-2_Left-Eye-Brow.png", 0, 0},
    {"hair-3_Left-Eye-Brow.png", 0, 0}, {"Hair-2_Right-Eye-Brow.png", 0, 0},
    {"Hair-3_Right-Eye-Brow.png", 0, 0}, {"Pimple-Red-Part.png", 0, 0}, {"Pimple.png", 0, 0},
    {"Left Eye Dark part.png", 0, 0}, {"Right Eye Dark Part.png", 0, 0},
    {"Face Mask.png", 0, 0}, {"1471709227_Star Red.png", 0, 0}, {"Applier.png", 0, 0},
    {"Water_Drop.png", 0, 0}, {"Shower.png", 0, 0}, {"Eye Dark Part Remover.png", 0, 0},
    {"Pimple Remover_Use.png", 0, 0}, {"Twizzer_use 2.png", 0, 0},
    {"Pimple Dot remover.png", 0, 0}, {"Cream 2 Face mask.png", 0, 0},
    {"Cream 2 Applier.png", 0, 0}, {"Stemer.png", 0, 0}, {"LEft Cuce Use.png", 0, 0},
    {"Right Cuce Use.png", 0, 0}, {"Pimple Remover Penal.png", 0, 0}, {"Plate.png", 0, 0},
    {"Cream 2.png", 0, 0}, {"Cuce 1 Plate.png", 0, 0}, {"Cuce 2 Plate.png", 0, 0},
    {"shower_particle.plist", 0, 0}, {"steam.plist", 0, 0}, {"eyebrow.plist", 0, 0},
    {"attrection_star.plist", 0, 0},
    // Makeup
    {"makeup_I-Pad-Size.png", 0, 0}, {"makeup_Character.png", 0, 0},
    {"down_panal_next_button.png", 0, 0}, {"down_panal_back_button.png", 0, 0},
    {"Lence-Tool-Penal.png", 0, 0}, {"Eye-Lash-Tool-Penal.png", 0, 0},
    {"Eye-Shadow-Tool.png", 0, 0}, {"Comb-Tool-penal.png", 0, 0}, {"Lipstick-Penal.png", 0, 0},
    {"Blusher-Tool-Penal.png", 0, 0}, {"Earing-Tool-Penal.png", 0, 0},
    {"Neckless-Tool-Penal.png", 0, 0}, {"Side-Penal.png", 0, 0},
    {"dress_up_next_button.png", 0, 0}, {"dress_up_back_button.png", 0, 0},
    {"Lence %d_Penal.png", 1, 10}, {"Lence %d_Use.png", 1, 10}, {"Hair %d_Penal.png", 1, 10},
    {"makeupHair %d_Use.png", 1, 10}, {"Eye Lash %d_Penal.png", 1, 10},
    {"Eye Lash %d_Use.png", 1, 10}, {"Eye Shadow %d_Penal.png", 1, 10},
    {"Eye Shadow %d_Use.png", 1, 10}, {"Lip %d_Penal.png", 1, 10}, {"Lips %d_Use.png", 1, 10},
    {"Blusher %d_Penal.png", 1, 10}, {"Blusher %d_Use.png", 1, 10},
    {"Earing %d_Penal 2.png", 1, 10}, {"Earing %d_Use.png", 1, 10},
    {"Neckless %d_Penal.png", 1, 10}, {"Neckless %d_Use.png", 1, 10},
    {"like.plist", 0, 0}, {"ToolCompleteParticle.plist", 0, 0}, {"dress.plist", 0, 0},
    // Dress-up and photo
    {"Dress_I Pad Size.png", 0, 0}, {"dress_Eye-White-Part.png", 0, 0},
    {"dress_Character.png", 0, 0}, {"Dress button.png", 0, 0}, {"Earing Button.png", 0, 0},
    {"Hair Button.png", 0, 0}, {"Neckless button.png", 0, 0}, {"shoe Buttoon.png", 0, 0},
    {"Lence-%d_Use.png", 1, 10}, {"Eye-Shadow-%d_Use.png", 1, 10},
    {"Blusher-%d_Use.png", 1, 10}, {"Dress %d_Penal.png", 1, 10}, {"Dress %d_Use.png", 1, 10},
    {"Hair-%d_Use.png", 1, 10}, {"Neckless-%d_Use.png", 1, 10}, {"Earing %d_Penal.png", 1, 10},
    {"Earing-%d_Use.png", 1, 10}, {"Shoe_panel_%d.png", 1, 10}, {"Shoe %d_use.png", 1, 10},
    {"Background-%d.png", 1, 5}, {"Camera-Button.png", 0, 0}, {"Bg-Change-Button.png", 0, 0},
    {"FaceBook_sharing.png", 0, 0}, {"Twitter_sharing.png", 0, 0},
    {"IPhone_6S_Rose_Gold.png", 0, 0}, {"Complete_Star_Blue_Particle.plist", 0, 0},
    {"ExplodingRing.plist", 0, 0},
    // Sounds
    {"seaside_main_bg.mp3", 0, 0}, {"click.mp3", 0, 0}, {"play_btn.mp3", 0, 0},
    {"level_viewtap.mp3", 0, 0}, {"tap_sound.mp3", 0, 0}, {"texture_change.mp3", 0, 0},
    {"Particle_sound.mp3", 0, 0}, {"Cream_playing.mp3", 0, 0}, {"shower.mp3", 0, 0},
    {"steam_playing.mp3", 0, 0}, {"ohwow.mp3", 0, 0}, {"cool.mp3", 0, 0},
    {"pretty.mp3", 0, 0}, {"Perfect.mp3", 0, 0}, {"camera_Click.wav", 0, 0},
};

TEST(PackContents, ManifestReadsWithoutFaults) {
    const art::Manifest& manifest = art::pack_manifest();
    EXPECT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    EXPECT_FALSE(manifest.entries.empty());
}

TEST(PackContents, EveryNameTheGameUsesIsAPackFile) {
    for (const GameName& name : kGameNames) {
        const int first = name.first == 0 ? 1 : name.first;
        const int last = name.first == 0 ? 1 : name.last;
        EXPECT_TRUE(art::pack_covers(name.pattern, first, last)) << name.pattern;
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
            const std::string name = std::filesystem::relative(item.path(), root).string();
            EXPECT_TRUE(art::is_pack_file(name)) << name;
        }
    }
}

TEST(PackContents, NamesAreExpandedOverTheirNumbers) {
    EXPECT_EQ(art::expand_name("Lence %d_Use.png", 7), "Lence 7_Use.png");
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
    EXPECT_EQ(TTF_SizeUTF8(font, "To Unlock This View", &width, &height), 0);
    EXPECT_GT(width, 200);
    EXPECT_LT(width, 560);  // fits the rate-us panel
    TTF_CloseFont(font);
    TTF_Quit();
    const std::string licence = art_test::read_pack_file("fonts/LICENSE-DejaVu.txt");
    EXPECT_NE(licence.find("Bitstream Vera"), std::string::npos);
}

}  // namespace
