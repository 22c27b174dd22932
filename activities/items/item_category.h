#pragma once

#include <array>
#include <optional>

#include "scaffold/layout.h"
#include "stage/base/geometry.h"
#include "state/look.h"
#include "state/shared_state.h"

// A category of ten items of the makeup or dress-up activity as one row of data: its pictures
// and button, the shared state it writes and reads, and the places of its thumbnails and lock
// icons in and around the item panel.

/// Five y values, top to bottom: items 1..5, items 6..10 or lock icons 1..5.
using FiveYs = std::array<float, 5>;
/// Ten y values, for items 1..10.
using TenYs = std::array<float, 10>;

/// Five places in one column.
struct Column {
    float x;
    FiveYs y;
};

/// Where the category's thumbnails stand in the item panel (all at the panel's slot x).
struct Slots {
    FiveYs opening;  ///< items 1..5 when the category opens
    FiveYs back;     ///< items 1..5 when the panel turns back to page 1
    FiveYs next;     ///< items 6..10 and their lock icons on page 2
};

/// Where the category's thumbnails and lock icons wait off the screen.
struct Parking {
    TenYs created;      ///< items 1..10 when the scene is made
    TenYs closed;       ///< items 1..10 when another category opens
    FiveYs next;        ///< items 1..5 while page 2 shows
    Column back;        ///< items 6..10 on the way back to page 1
    Column locks_back;  ///< lock icons 1..5 on the way back to page 1
};

/// The category's pictures and the part of the look it dresses.
struct ItemPictures {
    const char* thumbnail;  ///< "Lence %d_Penal.png": the item panel's picture of item n
    /// The character's layer it dresses; its file is the pattern of item n, "Lence %d_Use.png",
    /// and the layer starts on the look's item.
    PictureRow worn;
    LookPart part;
};

/// Where a category button goes as the page buttons of a tool panel reach a page; a turn with
/// no place leaves it where it stands. A scene without a tool panel leaves them all empty.
struct ToolTurns {
    std::optional<stage::Vec2> next_to_2;
    std::optional<stage::Vec2> next_to_3;
    std::optional<stage::Vec2> back_to_2;
    std::optional<stage::Vec2> back_to_1;
};

/// The button that opens the category: where the scene makes it and how a tool panel moves it.
struct CategoryButton {
    PictureRow picture;
    ToolTurns turns;
};

/// The shared state a tap on the category's items writes and reads.
struct ItemState {
    int* counter;                  ///< number of the item tapped last
    const UnlockCategory* unlock;  ///< its entry of the unlock table: key of items 6..10, flag
    int icons_made;                ///< the place of its lock icons in the order they are made
};

/// How the category's thumbnails and the panel answer the player.
struct ItemFeel {
    float resting;                 ///< the thumbnails' scale
    float pressed;                 ///< the low of an applied thumbnail's pulse
    const char* open_sound;        ///< played when the category opens
    stage::Vec2 next_button_open;  ///< where the panel's next button goes when it opens
};

/// One category of items.
struct ItemCategory {
    ItemPictures pictures;
    CategoryButton button;
    ItemState state;
    ItemFeel feel;
    Slots slots;
    Parking parking;
};
