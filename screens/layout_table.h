#pragma once

#include <memory>
#include <string>

#include "stage/base/geometry.h"

class Screen;
namespace stage {
class Action;
class Sprite;
}  // namespace stage

/// One picture of a screen's layout table, in design-space points.
struct PictureRow {
    const char* file;
    stage::Vec2 position;
    stage::Vec2 anchor;
    float scale;  ///< factor on top of the screen's design-space factors
};

/// Adds a row's picture to the screen at z-order 0, placed and scaled through the screen's
/// factors, showing the given file (the row's own file when empty).
stage::Sprite* add_picture(Screen& screen, const PictureRow& row, const std::string& file = {});

/// For ever: turn to `first`, then to `second` degrees, each over the given seconds.
std::unique_ptr<stage::Action> swing(float seconds, float first, float second);
/// For ever: scale to `first`, then to `second`, each over the given seconds.
std::unique_ptr<stage::Action> pulse(float seconds, float first, float second);
