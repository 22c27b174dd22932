/*
 * Builds what the screens' tables describe: add_picture() turns a row into a sprite that the
 * screen owns, while swing() and pulse() wrap two timed steps into an endless action for the
 * caller to run.
 */
#include "screens/layout_table.h"

#include "app/screen.h"
#include "stage/actions/actions.h"
#include "stage/scene/sprite.h"

stage::Sprite* add_picture(Screen& screen, const PictureRow& row, const std::string& file) {
    auto sprite = stage::Sprite::create(file.empty() ? row.file : file);
    sprite->set_anchor_point(row.anchor);
    // With factors 2 and 1.5, a row at {384, 512} with scale 1 lands at {768, 768}, scaled 2 by
    // 1.5.
    sprite->set_position(screen.factor_x() * row.position.x, screen.factor_y() * row.position.y);
    sprite->set_scale(screen.factor_x() * row.scale, screen.factor_y() * row.scale);
    return screen.add_child(std::move(sprite));
}

std::unique_ptr<stage::Action> swing(float seconds, float first, float second) {
    return stage::repeat_forever(
        stage::sequence(stage::rotate_to(seconds, first), stage::rotate_to(seconds, second)));
}

std::unique_ptr<stage::Action> pulse(float seconds, float first, float second) {
    return stage::repeat_forever(
        stage::sequence(stage::scale_to(seconds, first), stage::scale_to(seconds, second)));
}
