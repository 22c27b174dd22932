/*
 * Sizes a scene from the window once, at construction; nothing here follows a later resize.
 */
#include "stage/scene/scene.h"

#include "stage/run/stage.h"

namespace stage {

Scene::Scene() {
    set_ignore_anchor_for_position(true);
    set_content_size(Stage::instance().window_size());
}

std::unique_ptr<Scene> Scene::create() {
    return std::unique_ptr<Scene>(new Scene());
}

}  // namespace stage
