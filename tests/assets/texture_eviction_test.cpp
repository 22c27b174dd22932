#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes.h"
#include "stage/assets/texture.h"
#include "stage/render/renderer.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "tests/support/asset_folder.h"
#include "tests/support/game_harness.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;

class TextureEvictionTest : public test_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        const Color4B colours[] = {
            {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}};
        for (int i = 0; i < 4; ++i)
            folder_.write_png(file(i), test_assets::solid_image(40, 30, colours[i]));
    }
    static std::string file(int i) { return "picture-" + std::to_string(i) + ".png"; }
    stage::TextureCache& cache() { return st().textures(); }

    // A scene showing the pictures of the given numbers side by side.
    static std::unique_ptr<stage::Scene> scene_of(std::initializer_list<int> pictures) {
        auto scene = stage::Scene::create();
        float x = 100;
        for (const int i : pictures) {
            scene->add_child(stage::Sprite::create(file(i)))->set_position(x, 500);
            x += 100;
        }
        return scene;
    }
    std::weak_ptr<stage::Texture> known(int i) { return cache().get(file(i)); }

    test_assets::AssetFolder folder_;
};

TEST_F(TextureEvictionTest, ASwitchKeepsWhatTheNewSceneShowsOrAskedForAndDropsTheRest) {
    st().run_with_scene(scene_of({0, 1}));
    frames(3);
    cache().get(file(3));  // asked for, as a screen does ahead of a tap, and held by nothing
    frames(3);
    ASSERT_TRUE(cache().wait_for_decodes(10));  // a picture still decoding is kept

    // The next scene is made in a frame's callbacks; what it asks for then survives its switch.
    st().running_scene()->schedule_once("next", 0, [&](float) {
        cache().get(file(3));
        st().replace_scene(scene_of({1, 2}));
    });
    frames(2);
    EXPECT_FALSE(cache().has(file(0)));
    EXPECT_TRUE(cache().has(file(1)));
    EXPECT_TRUE(cache().has(file(2)));
    EXPECT_TRUE(cache().has(file(3)));
    EXPECT_EQ(cache().size(), 3);

    // The running scene draws as before: the dropped picture was none of its own.
    auto renderer = stage::Renderer::create_offscreen(768, 1024, stage::Renderer::Kind::software);
    renderer->begin();
    renderer->draw_tree(*st().running_scene());
    const stage::Image drawn = renderer->read_pixels();
    EXPECT_EQ(drawn.pixel(100, 1024 - 500).g, 200);
    EXPECT_EQ(drawn.pixel(200, 1024 - 500).b, 200);

    frames(2);
    ASSERT_TRUE(cache().wait_for_decodes(10));
    st().replace_scene(scene_of({}));
    frames(1);
    EXPECT_EQ(cache().size(), 0);
    EXPECT_EQ(cache().held_bytes(), 0u);
}

TEST_F(TextureEvictionTest, LowMemoryDropsAllButWhatTheRunningSceneHolds) {
    st().run_with_scene(scene_of({0, 1}));
    frames(2);
    cache().get(file(2));
    st().trim_memory();
    EXPECT_FALSE(cache().has(file(2)));
    EXPECT_EQ(cache().size(), 2);
    EXPECT_EQ(cache().held_bytes(), 2u * 40 * 30 * 4);
}

// Makes the scene the running one and lets every picture asked so far decode.
void show_settled(test_support::GameHarness& game, std::unique_ptr<stage::Scene> scene) {
    stage::Stage& st = stage::Stage::instance();
    st.replace_scene(std::move(scene));
    game.frames(5);
    ASSERT_TRUE(st.textures().wait_for_decodes(30));
    game.frames(1);
}

// Back in the hub after any activity, the game holds what the hub held after the first one:
// nothing of the screens left behind stays in memory.
TEST(TextureEvictionGame, ComingBackToTheHubHoldsWhatTheHubHeldBefore) {
    test_support::GameHarness game;
    game.frames(1);
    stage::Stage& st = stage::Stage::instance();
    show_settled(game, hub_scene());
    const int first_hub = st.textures().size();
    show_settled(game, spa_screen_playarea::scene());
    show_settled(game, hub_scene());
    const int hub_pictures = st.textures().size();
    const std::size_t hub_bytes = st.textures().held_bytes();
    ASSERT_GT(hub_pictures, 5);
    EXPECT_LE(hub_pictures, first_hub);
    for (auto* next : {&Makeup_screen_playarea::scene, &Dressup_playarea::scene,
                       &photo_view_playarea::scene, &spa_screen_playarea::scene}) {
        show_settled(game, next());
        EXPECT_GT(st.textures().size(), 5);
        show_settled(game, hub_scene());
        EXPECT_EQ(st.textures().size(), hub_pictures);
        EXPECT_EQ(st.textures().held_bytes(), hub_bytes);
    }
}

// A quick child on a slow phone replaces the scenes faster than their pictures decode: back on
// the hub, the game holds what the hub holds, not the pictures of the scenes that went.
TEST(TextureEvictionGame, PicturesOfScenesThatWentBeforeTheirDecodesFinishedAreDropped) {
    test_support::GameHarness game;
    game.frames(1);
    stage::Stage& st = stage::Stage::instance();
    show_settled(game, hub_scene());
    show_settled(game, spa_screen_playarea::scene());
    show_settled(game, hub_scene());
    const int hub_pictures = st.textures().size();
    const std::size_t hub_bytes = st.textures().held_bytes();
    for (auto* next : {&Makeup_screen_playarea::scene, &Dressup_playarea::scene,
                       &photo_view_playarea::scene, &spa_screen_playarea::scene}) {
        st.replace_scene(next());
        game.frames(1);
    }
    show_settled(game, hub_scene());
    EXPECT_EQ(st.textures().size(), hub_pictures);
    EXPECT_EQ(st.textures().held_bytes(), hub_bytes);
}

}  // namespace
