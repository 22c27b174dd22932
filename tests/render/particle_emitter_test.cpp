/*
 * Drives particle emitters through their life: emitting, reaching a limit, playing out, and
 * leaving the scene or staying in it. Many tests start from one motionless particle and change
 * just the settings they examine. Some call update() by hand in fixed steps, which makes counts
 * and positions predictable; others put the emitter in a running scene and let its frames advance
 * it. Drawing tests render offscreen and compare painted bounds or colours with values computed
 * from the description.
 */
#include "stage/scene/particle_emitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "stage/assets/texture.h"
#include "stage/render/renderer.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/scene.h"
#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;
using stage::Image;
using stage::ParticleDescription;
using stage::ParticleEmitter;
using stage::Rect;
using stage::Vec2;

// Step for the updates made by hand; the expected counts and offsets below assume 60 of them per
// second.
constexpr float frame_time = 1.0f / 60;

// One white square particle of 10 px that stands still and lives long.
ParticleDescription still_particle() {
    // At 1000 particles per second one step of 1/60 s is due about 16, so the single slot fills on
    // the first update. The duration keeps its default, which tests of endless emission rely on.
    ParticleDescription d;
    d.max_particles = 1;
    d.emission_rate = 1000;
    d.life = 100;
    d.start_size = 10;
    d.start_color = {1, 1, 1, 1};
    d.end_color = {1, 1, 1, 1};
    return d;
}

// Adding 0.5 rounds to the nearest whole step. Without it, 0.3 s could come out just under 18
// steps and be cut to 17.
void run_for(ParticleEmitter& emitter, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / frame_time + 0.5f); ++i)
        emitter.update(frame_time);
}

// The background is fully transparent, so any pixel with alpha was painted by the tree.
Image render(const stage::Node& root, int size = 300) {
    auto renderer = stage::Renderer::create_offscreen(size, size);
    renderer->begin({0, 0, 0, 0});
    renderer->draw_tree(root);
    renderer->end();
    return renderer->read_pixels();
}

class ParticleEmitterTest : public test_support::StageTest {};

TEST_F(ParticleEmitterTest, EndsByItselfAfterItsDuration) {
    ParticleDescription d = still_particle();
    d.max_particles = 50;
    d.emission_rate = 20;
    d.duration = 0.5f;
    d.life = 0.25f;
    auto emitter = ParticleEmitter::create(d);
    // The three runs end at about 0.3, 0.6 and 0.9 s. Emission stops at 0.5 s, and a particle born
    // just before that lives until about 0.75 s, so the second check still finds some and the
    // third finds none.
    run_for(*emitter, 0.3f);
    EXPECT_TRUE(emitter->active());
    EXPECT_GT(emitter->particle_count(), 0);
    run_for(*emitter, 0.3f);
    EXPECT_FALSE(emitter->active());
    EXPECT_GT(emitter->particle_count(), 0);  // the last ones play out
    run_for(*emitter, 0.3f);
    EXPECT_EQ(emitter->particle_count(), 0);
}

TEST_F(ParticleEmitterTest, DurationMinusOneEmitsForEver) {
    ParticleDescription d = still_particle();
    d.max_particles = 10;
    d.emission_rate = 10;
    d.life = 0.5f;
    auto emitter = ParticleEmitter::create(d);
    // Ten particles per second living half a second leave about five alive, so the maximum of 10
    // is not what keeps emission going or halts it.
    run_for(*emitter, 30);
    EXPECT_TRUE(emitter->active());
    EXPECT_GT(emitter->particle_count(), 0);
}

TEST_F(ParticleEmitterTest, EmitsAtItsRateUpToItsMaximum) {
    ParticleDescription d = still_particle();
    d.max_particles = 25;
    d.emission_rate = 10;
    auto emitter = ParticleEmitter::create(d);
    run_for(*emitter, 1);
    // Sixty steps at 10 per second add up to 10, but rounding in the sum may hold the last one
    // back for a step, so 9 is accepted too.
    EXPECT_GE(emitter->particle_count(), 9);
    EXPECT_LE(emitter->particle_count(), 10);
    run_for(*emitter, 5);
    // Six seconds would emit 60 particles, and with a life of 100 s none has died, so the maximum
    // alone holds the count at 25.
    EXPECT_EQ(emitter->particle_count(), 25);
}

TEST_F(ParticleEmitterTest, StopSystemLetsLiveParticlesPlayOut) {
    ParticleDescription d = still_particle();
    d.max_particles = 10;
    d.emission_rate = 100;
    d.life = 0.2f;
    auto emitter = ParticleEmitter::create(d);
    run_for(*emitter, 0.1f);
    emitter->stop_system();
    const int live = emitter->particle_count();
    EXPECT_GT(live, 0);
    // The oldest particle is now about 0.15 s old, below its life of 0.2 s, so the count may
    // neither fall nor, after the stop, grow. The next run takes every particle past its life.
    run_for(*emitter, 0.05f);
    EXPECT_EQ(emitter->particle_count(), live);
    run_for(*emitter, 0.2f);
    EXPECT_EQ(emitter->particle_count(), 0);
    EXPECT_FALSE(emitter->active());
}

TEST_F(ParticleEmitterTest, RunsOnceAFrameWhileInTheRunningScene) {
    ParticleDescription d = still_particle();
    d.max_particles = 100;
    d.emission_rate = 60;
    d.duration = 0.5f;
    d.life = 0.2f;
    auto scene = stage::Scene::create();
    // The scene takes the emitter over and the plain pointer only refers to it, so it may be used
    // just as long as the scene keeps the emitter.
    ParticleEmitter* emitter = scene->add_child(ParticleEmitter::create(d));
    st().run_with_scene(std::move(scene));
    frames(15);
    EXPECT_GT(emitter->particle_count(), 5);
    // The emitter schedules its own update under this key.
    EXPECT_TRUE(emitter->is_scheduled("particles"));
    // Finished, it has left the scene: only its address may still be compared.
    frames(60);
    EXPECT_FALSE(st().running_scene()->has_child(emitter));
}

TEST_F(ParticleEmitterTest, StopsUpdatingWhenItLeavesTheScene) {
    ParticleDescription d = still_particle();
    d.max_particles = 100;
    d.emission_rate = 60;
    auto scene = stage::Scene::create();
    ParticleEmitter* emitter = scene->add_child(ParticleEmitter::create(d));
    st().run_with_scene(std::move(scene));
    frames(10);
    emitter->remove_from_parent();
    EXPECT_FALSE(emitter->is_scheduled("particles"));
}

// One way of moving and where it should lead. Speed, angle and gravity drive the gravity mode; the
// radii and the rotation drive the radius mode, and the fields of the other mode stay zero. The
// expected offset is measured from the emitter's position.
struct MotionCase {
    const char* name;
    stage::EmitterMode mode;
    float speed, angle;
    Vec2 gravity;
    float start_radius, end_radius, rotate_per_second;
    Vec2 expected_offset;  // after one second
};

// In the radius case the particle is halfway through its 2 s life after one second, so the radius
// has shrunk from 30 to 15 while the angle has turned by 90 degrees. In the gravity case the sum
// has one term for each of the 60 updates, including the one that emits the particle.
constexpr MotionCase motion_cases[] = {
    {"speed_along_x", stage::EmitterMode::gravity, 100, 0, {0, 0}, 0, 0, 0, {100, 0}},
    {"speed_upwards", stage::EmitterMode::gravity, 100, 90, {0, 0}, 0, 0, 0, {0, 100}},
    // Semi-implicit Euler over 60 frames: 100 * (1 + ... + 60) / 3600.
    {"gravity", stage::EmitterMode::gravity, 0, 0, {0, -100}, 0, 0, 0, {0, -50.83f}},
    {"radius_turning_and_shrinking", stage::EmitterMode::radius, 0, 0, {0, 0}, 30, 0, 90, {0, -15}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes, so it must stay in the namespace of the type.
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is not parameterised, so the parameter interface is mixed in here to make
// TEST_P and GetParam() work.
class ParticleMotionTest : public ParticleEmitterTest,
                           public ::testing::WithParamInterface<MotionCase> {};

// A particle living 2 s that grows from 10 to 30 px and turns from red to blue.
TEST_P(ParticleMotionTest, MovesGrowsAndChangesColour) {
    const MotionCase& c = GetParam();
    ParticleDescription d = still_particle();
    d.mode = c.mode;
    d.life = 2;
    d.speed = c.speed;
    d.angle = c.angle;
    d.gravity = c.gravity;
    d.start_radius = c.start_radius;
    d.end_radius = c.end_radius;
    d.rotate_per_second = c.rotate_per_second;
    d.end_size = 30;
    d.start_color = {1, 0, 0, 1};
    d.end_color = {0, 0, 1, 1};
    auto root = stage::Node::create();
    ParticleEmitter* emitter = root->add_child(ParticleEmitter::create(d));
    emitter->set_position(150, 150);
    // The root is in no running scene, so these updates are the only ones the emitter gets.
    run_for(*emitter, 1);

    const Image image = render(*root);
    const Rect painted = test_render::opaque_bounds(image);
    const Vec2 centre = Vec2{150, 150} + c.expected_offset;
    // Halfway from 10 to 30 px the particle measures 20 px, hence 10 px on either side of its
    // centre. Red and blue are each at half strength, which gives 128.
    test_render::expect_rect_near(painted, {centre.x - 10, centre.y - 10, 20, 20});
    EXPECT_COLOR_NEAR(test_render::at(image, painted.center()), (Color4B{128, 0, 128, 255}));
}

// The generator turns each case name into part of the test name, so names must be unique and
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, ParticleMotionTest, ::testing::ValuesIn(motion_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PositionTypeCase {
    const char* name;
    stage::ParticlePositionType type;
    bool move_parent;  // else the emitter itself moves
    bool follows;      // the live particle moves along
};

// Free particles ignore later moves of both nodes, relative ones follow the parent but not the
// emitter, and grouped ones follow either.
constexpr PositionTypeCase position_type_cases[] = {
    {"free_emitter_moves", stage::ParticlePositionType::free, false, false},
    {"free_parent_moves", stage::ParticlePositionType::free, true, false},
    {"relative_emitter_moves", stage::ParticlePositionType::relative, false, false},
    {"relative_parent_moves", stage::ParticlePositionType::relative, true, true},
    {"grouped_emitter_moves", stage::ParticlePositionType::grouped, false, true},
    {"grouped_parent_moves", stage::ParticlePositionType::grouped, true, true},
};

void PrintTo(const PositionTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticlePositionTypeTest : public ParticleEmitterTest,
                                 public ::testing::WithParamInterface<PositionTypeCase> {};

TEST_P(ParticlePositionTypeTest, LiveParticlesStayOrFollow) {
    const PositionTypeCase& c = GetParam();
    ParticleDescription d = still_particle();
    d.position_type = c.type;
    auto root = stage::Node::create();
    stage::Node* parent = root->add_child(stage::Node::create());
    ParticleEmitter* emitter = parent->add_child(ParticleEmitter::create(d));
    emitter->set_position(50, 50);
    run_for(*emitter, 0.1f);
    // The particle has to be alive before anything moves, since the test is about particles
    // already emitted.
    ASSERT_EQ(emitter->particle_count(), 1);

    (c.move_parent ? static_cast<stage::Node*>(parent) : emitter)
        ->set_position(c.move_parent ? Vec2{100, 0} : Vec2{150, 50});
    // Both moves shift the emitter by 100 px, from 50 to 150, so one pair of expected positions
    // serves all cases. No update runs after the move: drawing alone must put the particle in the
    // right place.
    const float x = c.follows ? 150 : 50;
    test_render::expect_rect_near(test_render::opaque_bounds(render(*root)), {x - 5, 45, 10, 10});
}

INSTANTIATE_TEST_SUITE_P(PositionTypes, ParticlePositionTypeTest,
                         ::testing::ValuesIn(position_type_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, TexturedParticlesAreDrawnWithTheDescriptionsBlend) {
    ParticleDescription d = still_particle();
    d.start_color = d.end_color = {0.4f, 0.2f, 0, 1};
    d.texture = stage::Texture::from_image(test_assets::solid_image(8, 8, {255, 255, 255, 255}));
    d.blend = stage::BlendMode::additive;
    auto root = stage::Node::create();
    ParticleEmitter* emitter = root->add_child(ParticleEmitter::create(d));
    emitter->set_position(50, 50);
    run_for(*emitter, 0.1f);
    auto renderer = stage::Renderer::create_offscreen(100, 100);
    renderer->begin({100, 100, 100, 255});
    renderer->draw_tree(*root);
    const Image image = renderer->read_pixels();
    // Additive blending sums the channels: 0.4 * 255 = 102 on top of 100 gives 202, 0.2 * 255 = 51
    // gives 151, and zero blue leaves 100.
    EXPECT_COLOR_NEAR(test_render::at(image, {50.5f, 50.5f}), (Color4B{202, 151, 100, 255}));
    // The 10 px particle starts at x = 45, so this point just outside it must still show the
    // background.
    EXPECT_COLOR_NEAR(test_render::at(image, {44.5f, 50.5f}), (Color4B{100, 100, 100, 255}));
}

TEST_F(ParticleEmitterTest, AHugeEmissionRateAddsABoundedNumberAFrame) {
    // Rate times step is far beyond the range of an int here, and infinite in the second round, so
    // the number to add has to be limited before it is used as a count.
    for (const float rate : {1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        ParticleDescription d = still_particle();
        // With the maximum of 1 from still_particle() the count would stop at once and say nothing
        // about the limit per frame.
        d.max_particles = stage::kMaxParticles;
        d.emission_rate = rate;
        auto emitter = ParticleEmitter::create(d);
        emitter->update(frame_time);
        const int first = emitter->particle_count();
        EXPECT_GT(first, 0);
        EXPECT_LE(first, 1000);
        emitter->update(frame_time);
        // Nothing dies within two frames, so the count is the sum of both; the second frame may
        // add no more than the first did.
        EXPECT_LE(emitter->particle_count(), 2 * first);
    }
}

TEST_F(ParticleEmitterTest, AFileIsReadOnceAndItsPictureSharedByEveryEmitter) {
    test_assets::AssetFolder folder;
    folder.write_png("spark.png", test_assets::solid_image(4, 4, {255, 255, 255, 255}));
    folder.write("spark.plist",
                 "<plist><dict><key>maxParticles</key><integer>3</integer>"
                 "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    const auto first = ParticleEmitter::create("spark.plist");
    // With the file gone, the second emitter can only come from what was kept of the first read.
    std::filesystem::remove(folder.path("spark.plist"));
    const auto second = ParticleEmitter::create("spark.plist");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->description().max_particles, 3);
    // Comparing the texture handles, not the pixels, shows that the picture is shared and not
    // loaded twice.
    EXPECT_EQ(first->description().texture, second->description().texture);
}

TEST_F(ParticleEmitterTest, MissingFileGivesNoEmitter) {
    test_assets::AssetFolder folder;
    test_assets::LogCapture log;
    EXPECT_EQ(ParticleEmitter::create("missing.plist"), nullptr);
    // The second attempt fails as well but must not add another log line.
    EXPECT_EQ(ParticleEmitter::create("missing.plist"), nullptr);
    EXPECT_EQ(log.count("missing.plist"), 1);
}

// A burst left in the scene after it has played: no longer advanced and nothing drawn.
// A finished effect leaves its parent on its own; an endless one never finishes.
TEST_F(ParticleEmitterTest, FinishedEffectLeavesTheSceneAndAnEndlessOneStays) {
    ParticleDescription d = still_particle();
    d.max_particles = 20;
    d.emission_rate = 200;
    d.life = 0.2f;
    auto scene = stage::Scene::create();
    d.duration = 0.1f;
    ParticleEmitter* burst = scene->add_child(ParticleEmitter::create(d));
    // Both emitters come from the same description object; the change made here affects only the
    // one created next.
    d.duration = -1;
    ParticleEmitter* endless = scene->add_child(ParticleEmitter::create(d));
    st().run_with_scene(std::move(scene));
    frames(3);
    EXPECT_TRUE(st().running_scene()->has_child(burst));
    frames(30);
    // The burst may no longer exist at this point, so its pointer is only compared and never
    // followed.
    EXPECT_FALSE(st().running_scene()->has_child(burst));
    EXPECT_TRUE(st().running_scene()->has_child(endless));
    EXPECT_GT(endless->particle_count(), 0);
    EXPECT_EQ(st().running_scene()->children().size(), 1u);
}

TEST_F(ParticleEmitterTest, FinishedEffectToldToStayIsNeitherAdvancedNorDrawn) {
    ParticleDescription d = still_particle();
    d.max_particles = 20;
    d.emission_rate = 200;
    d.duration = 0.1f;
    d.life = 0.2f;
    auto scene = stage::Scene::create();
    ParticleEmitter* emitter = scene->add_child(ParticleEmitter::create(d));
    // Without this call the emitter would leave the scene when it finishes, and the pointer used
    // below would no longer be valid.
    emitter->stay_when_finished();
    emitter->set_position(150, 150);
    st().run_with_scene(std::move(scene));
    frames(3);
    EXPECT_TRUE(emitter->is_scheduled("particles"));
    frames(30);
    EXPECT_EQ(emitter->particle_count(), 0);
    // Staying in the scene does not keep the update scheduled: it is dropped once the effect is
    // over.
    EXPECT_FALSE(emitter->is_scheduled("particles"));
    EXPECT_TRUE(st().running_scene()->has_child(emitter));
    // The scene holds nothing but the finished emitter, so every pixel must stay transparent.
    const Image drawn = render(*st().running_scene());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(drawn.pixel(x, y).a, 0) << x << "," << y;
    }
    // What it holds is still drawn.
    emitter->add_child(stage::ColorLayer::create({255, 0, 0, 255}, 10, 10));
    // The child covers 150 to 160 on both axes, and 155 is its middle. Image rows count from the
    // top while scene positions count from the bottom, hence 300 - 155.
    EXPECT_EQ(render(*st().running_scene()).pixel(155, 300 - 155).r, 255);
}

}  // namespace
