/*
 * Parses the particle descriptions of the art pack and checks that their values give the effect
 * the game needs. The `PackParticles` fixture points the asset search at the pack for each test
 * and puts the old paths back afterwards; its `parse` reads the text straight from the pack. One
 * test goes through every description, while the others name single files and check duration,
 * direction and the embedded picture.
 */
#include "stage/assets/particle_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/asset_names.h"
#include "stage/assets/files.h"
#include "stage/assets/texture.h"
#include "tests/art/pack_reader.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::ParticleDescription;

// The descriptions are read from the pack alone, so a studio file in assets/ does not hide
// a fault of the pack.
class PackParticles : public test_support::StageTest {
  protected:
    // The paths are saved after the base set-up and before they are replaced; saving them later
    // would store the pack path as the one to restore.
    void SetUp() override {
        StageTest::SetUp();
        previous_ = stage::asset_search_paths();
        stage::set_asset_search_paths({MAKEOVER_PACK_DIR});
    }
    // Undoes `SetUp` in reverse order, so the base class tears down with the search paths it had
    // set up with.
    void TearDown() override {
        stage::set_asset_search_paths(previous_);
        StageTest::TearDown();
    }

    static std::optional<ParticleDescription> parse(const std::string& name) {
        return stage::parse_particle_description(art_test::read_pack_file(name), name);
    }

  private:
    std::vector<std::string> previous_;
};

std::vector<std::string> descriptions() {
    std::vector<std::string> out;
    for (const std::string& name : art::pack_file_names()) {
        // The length check comes first because `size() - 6` would wrap round for a shorter name.
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0) {
            out.push_back(name);
        }
    }
    return out;
}

TEST_F(PackParticles, EveryDescriptionParsesWithItsPicture) {
    const std::vector<std::string> files = descriptions();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        const std::optional<ParticleDescription> d = parse(name);
        // ASSERT, because the lines after it dereference `d`; the same holds for the texture
        // further down.
        ASSERT_TRUE(d) << name;
        EXPECT_GT(d->max_particles, 0) << name;
        EXPECT_GT(d->emission_rate, 0) << name;
        EXPECT_GT(d->life, 0) << name;
        EXPECT_GT(d->start_size, 0) << name;
        EXPECT_GT(d->start_color.a, 0) << name;
        ASSERT_TRUE(d->texture) << name;
        EXPECT_GT(d->texture->width(), 0) << name;
    }
}

struct Lifetime {
    const char* name;
    bool forever;
};

// The shower spray and the steam run as long as their tool is held; every celebration and
// burst is over within about two seconds.
TEST_F(PackParticles, SpraysRunForEverAndBurstsEndByThemselves) {
    constexpr Lifetime kLifetimes[] = {
        {"shower_particle.plist", true},
        {"steam.plist", true},
        {"ExplodingRing.plist", false},
        {"Complete_Star_Blue_Particle.plist", false},
        {"ToolCompleteParticle.plist", false},
        {"attrection_star.plist", false},
        {"dress.plist", false},
        {"eyebrow.plist", false},
        {"like.plist", false},
    };
    for (const Lifetime& l : kLifetimes) {
        const std::optional<ParticleDescription> d = parse(l.name);
        ASSERT_TRUE(d) << l.name;
        if (l.forever) {
            // A duration of -1 stands for an emitter without an end, so the value is compared
            // exactly.
            EXPECT_EQ(d->duration, -1) << l.name;
        } else {
            EXPECT_GT(d->duration, 0) << l.name;
            // The last particle can be born when the emitter stops and then live for `life` plus
            // its variance. A duration of 0.5, a life of 1 and a variance of 0.25 end after 1.75
            // seconds at the latest.
            EXPECT_LE(d->duration + d->life + d->life_var, 2.05f) << l.name;
        }
    }
}

TEST_F(PackParticles, ShowerFallsAndSteamRises) {
    const std::optional<ParticleDescription> shower = parse("shower_particle.plist");
    const std::optional<ParticleDescription> steam = parse("steam.plist");
    ASSERT_TRUE(shower && steam);
    constexpr float kDegree = 3.14159265f / 180;
    // A sine below -0.5 means the spray points within 60 degrees of straight down, and above 0.5
    // the steam points as closely to straight up. Testing the sine accepts equal angles such as
    // -90 and 270 alike.
    EXPECT_LT(std::sin(shower->angle * kDegree), -0.5f);
    EXPECT_LT(shower->gravity.y, 0);
    EXPECT_GT(std::sin(steam->angle * kDegree), 0.5f);
    EXPECT_GE(steam->gravity.y, 0);
    EXPECT_GT(steam->end_size, steam->start_size);  // puffs spread as they rise
}

// One description carries its picture inside, so the embedded path is used by a real file.
TEST_F(PackParticles, HeartsCarryTheirPictureInside) {
    const std::string text = art_test::read_pack_file("like.plist");
    EXPECT_NE(text.find("<key>textureImageData</key>"), std::string::npos);
    // With no file name in the text, the texture can come only from the embedded data.
    EXPECT_EQ(text.find("<key>textureFileName</key>"), std::string::npos);
    const std::optional<ParticleDescription> d = parse("like.plist");
    ASSERT_TRUE(d && d->texture);
    const stage::Size heart = art_test::png_size("particle_heart.png");
    // The expected size comes from the header of the separate picture file, so a change to that
    // picture has to be carried into the description as well.
    EXPECT_EQ(d->texture->size(), heart);
}

}  // namespace
