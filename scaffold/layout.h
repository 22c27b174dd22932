#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/base/geometry.h"
#include "stage/scene/menu_item.h"

class DesignLayer;
namespace stage {
class Action;
class Menu;
class Sprite;
}  // namespace stage

/// One picture of a screen's layout table, in design-space points. A row names its file and
/// position; everything else has a default and is set by name:
///
///     PictureRow("Level-1.png", {185.3f, 379.2f}).anchored({0.5f, 1.0f}).scaled(0.9f).at_z(3)
struct PictureRow {
    /// How the row's scale goes through the design factors.
    enum class Fit {
        per_axis,  ///< factor x * scale.x across, factor y * scale.y up
        uniform,   ///< the mean of the factors * scale.x on both axes (buttons)
        plain,     ///< scale and position as given, not through the factors
    };

    const char* file = nullptr;
    stage::Vec2 position;
    stage::Vec2 anchor{0.5f, 0.5f};
    stage::Vec2 scale{1, 1};
    Fit fit = Fit::per_axis;
    int z = 0;
    int tag = -1;
    std::uint8_t opacity = 255;
    float rotation = 0;
    bool visible = true;

    constexpr PictureRow(const char* file_name, stage::Vec2 at) : file(file_name), position(at) {}

  private:
    // Above its callers: clang evaluates a constexpr call only to a function already defined.
    template <class M, class V>
    constexpr PictureRow with(M PictureRow::*member, V value) const {
        PictureRow row = *this;
        row.*member = value;
        return row;
    }

  public:
    constexpr PictureRow anchored(stage::Vec2 a) const { return with(&PictureRow::anchor, a); }
    constexpr PictureRow scaled(float s) const {
        return with(&PictureRow::scale, stage::Vec2{s, s});
    }
    constexpr PictureRow scaled(float sx, float sy) const {
        return with(&PictureRow::scale, stage::Vec2{sx, sy});
    }
    constexpr PictureRow fitted(Fit f) const { return with(&PictureRow::fit, f); }
    constexpr PictureRow at_z(int order) const { return with(&PictureRow::z, order); }
    constexpr PictureRow tagged(int t) const { return with(&PictureRow::tag, t); }
    constexpr PictureRow faded(std::uint8_t o) const { return with(&PictureRow::opacity, o); }
    constexpr PictureRow turned(float degrees) const {
        return with(&PictureRow::rotation, degrees);
    }
    constexpr PictureRow hidden() const { return with(&PictureRow::visible, false); }
};

/// The least size of a button a young child's finger hits, in design points as drawn.
constexpr stage::Size kFingerSize{64, 64};

/// The finger size in the layer's points (through the design factors).
stage::Size finger_size(const DesignLayer& layer);

/// Where a small button takes touches: its bounding box grown about its centre to the finger
/// size (shifted onto the screen when the button is drawn at its edge), in the layer's space;
/// a button of that size or more, or one parked off the screen, takes them on its picture.
stage::Rect finger_box(const DesignLayer& layer, const stage::Node& button);

/// Adds a row's picture to the layer, placed, scaled and set up as the row says, showing the
/// given file (the row's own file when empty), and returns it.
stage::Sprite* add_picture(DesignLayer& layer, const PictureRow& row, const std::string& file = {});

/// A button alone in a menu of its own: its picture (normal and selected), tag, the menu's
/// design position, the button's factor of the design factors, whether the menu too is scaled
/// by the design factors, and the menu's z-order.
struct ButtonRow {
    const char* file;
    int tag;
    stage::Vec2 position;
    float factor = 1;
    bool menu_scaled = false;
    int z = 0;
};

/// The menu and the button of a ButtonRow.
struct MenuButton {
    stage::Menu* menu = nullptr;
    stage::MenuItem* button = nullptr;
};

/// Adds a button alone in its own menu to the layer; the callback runs on a tap on its picture
/// or, for a small one, within the finger size about its centre.
MenuButton add_menu_button(DesignLayer& layer, const ButtonRow& row,
                           stage::MenuItem::Callback callback);

/// For ever: turn to `first`, then to `second` degrees, each over the given seconds.
std::unique_ptr<stage::Action> swing(float seconds, float first, float second);
/// For ever: scale to `first`, then to `second`, each over the given seconds.
std::unique_ptr<stage::Action> pulse(float seconds, float first, float second);
