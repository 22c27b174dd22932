#pragma once

#include <array>
#include <vector>

#include "activities/items/item_category.h"
#include "scaffold/layout.h"
#include "scaffold/screen.h"

namespace stage {
class Sprite;
}

/// The categories of one activity.
struct ItemTable {
    const ItemCategory* categories;  ///< in the order of the thumbnails and the touch tests
    int count;
};

/// One picture of an item screen's stack, back to front: a fixed picture, a part of the look
/// that no category of the screen chooses, or a category's layer or button.
struct StackRow {
    enum class Kind { picture, look, layer, button };
    Kind kind;
    PictureRow row;  ///< a picture; a look part's, with the part's pattern for its file
    LookPart part;   ///< the look part shown
    int category;    ///< the category whose layer or button stands here
};

/// A fixed picture of the stack.
constexpr StackRow stacked(PictureRow row) {
    return {StackRow::Kind::picture, row, LookPart::lens, -1};
}
/// A part of the look, showing the look's item of the row's pattern.
constexpr StackRow stacked(LookPart part, PictureRow row) {
    return {StackRow::Kind::look, row, part, -1};
}
/// The category's layer, as its row places it.
constexpr StackRow layer_of(int category) {
    return {StackRow::Kind::layer, PictureRow(nullptr, {}), LookPart::lens, category};
}
/// The category's button, as its row places it.
constexpr StackRow button_of(int category) {
    return {StackRow::Kind::button, PictureRow(nullptr, {}), LookPart::lens, category};
}

/// Where one activity's item panel and page buttons go, and how it locks its icons and input.
struct ItemPanelLayout {
    stage::Vec2 side_panel_shown;   ///< the panel once a category has opened
    stage::Vec2 back_button_away;   ///< the back button while page 1 shows
    stage::Vec2 back_button_shown;  ///< the back button once the panel turned to page 2
    stage::Vec2 next_button_back;   ///< the next button once the panel turned back to page 1
    const char* back_sound;         ///< the back button's sound
    float open_lock;                ///< input lock after a category opens (seconds)
    PictureRow lock_icon;           ///< picture, scale and z of the lock icons
    bool tag_locks;                 ///< lock icon k carries tag k
};

/// What the makeup and dress-up screens share: a character whose layers take the picture of an
/// applied item, category buttons that open a category in the item panel, thumbnails paged five
/// at a time, lock icons over items 6..10 until a rewarded video unlocks them, and the video
/// button.
///
/// An activity builds its own pictures in its own order, hands the shared ones over (item
/// panel, page buttons, category buttons, character layers, video button), makes the
/// thumbnails and lock icons with add_thumbnails() and add_lock_icons(), and runs the touch
/// tests in its own order from touch_began_at().
class ItemScreen : public Screen {
  public:
    /// Keeps every lock icon of an unlocked category off the screen; runs every frame, after
    /// the frame's animations.
    void lock_open(float);
    /// The celebration after an applied item.
    virtual void finel_particle(float) = 0;

  protected:
    /// Which of the other categories' thumbnails go where, and at once or sliding.
    struct Closing {
        const TenYs* parking;
        bool at_once;
    };

    ItemScreen(const ScreenTraits& traits, const ItemTable& table, const ItemPanelLayout& layout);

    /// Makes the pictures of a stack in its order, the categories' layers and buttons among them.
    template <std::size_t N>
    void add_stack(const StackRow (&rows)[N]) {
        for (const StackRow& row : rows)
            add_stacked(row);
    }
    /// Makes the ten thumbnails of every category, parked where the scene starts them.
    void add_thumbnails();
    /// Makes the five lock icons of every category, parked, in the table's icon order.
    void add_lock_icons();
    /// Starts lock_open on every frame.
    void schedule_lock_open();

    /// The touch tests every item screen shares, each run on its own.
    void test_video_button(stage::Vec2 point);
    void test_panel_pages(stage::Vec2 point);
    void test_category_buttons(stage::Vec2 point);
    void test_items(stage::Vec2 point);
    /// A small button takes a touch on its picture, or within the finger size about it where
    /// no category button, item or video button is drawn.
    bool hit_small(const stage::Sprite* button, stage::Vec2 point) const;

    /// Where the thumbnails of `other` go when `opened` opens: by default they slide to their
    /// row's closed parking.
    virtual Closing closing(int opened, int other) const;
    /// Runs when a category opens, after its sound.
    virtual void category_opening(int) {}
    /// Runs when an item of the category is tapped, after its counter is written.
    virtual void item_touched(int) {}

    const ItemCategory& row(int category) const { return table_.categories[category]; }
    int category_count() const { return table_.count; }
    /// The open category, or -1 before the first opens.
    int open_category() const;

    stage::Sprite* video_button_ = nullptr;
    stage::Sprite* side_panel_ = nullptr;
    stage::Sprite* next_button_ = nullptr;
    stage::Sprite* back_button_ = nullptr;
    /// By category: its button and the character's layer it dresses.
    std::vector<stage::Sprite*> category_buttons_;
    std::vector<stage::Sprite*> layers_;
    /// By category: thumbnails of items 1..10 (index n - 1) and lock icons 1..5 (index k - 1).
    std::vector<std::array<stage::Sprite*, 10>> items_;
    std::vector<std::array<stage::Sprite*, 5>> locks_;
    /// By category: 1 while its thumbnails are the ones in the item panel.
    std::vector<int> open_;
    /// 0 while items 1..5 show, 1 while items 6..10 show.
    int panel_page_ = 0;

  private:
    void add_stacked(const StackRow& row);
    void add_lock_icons(int category);
    bool on_a_picture_button(stage::Vec2 point) const;
    void open(int category);
    void turn_next();
    void turn_back();
    void tap_item(int category, int n);
    void apply_item(int category, int n);
    void close(int opened, int other);
    /// Slides five pictures over the given seconds to a column.
    void slide(const std::array<stage::Sprite*, 5>& pictures, float x, const FiveYs& y);
    void slide_items(int category, int first, float x, const FiveYs& y);

    ItemTable table_;
    ItemPanelLayout layout_;
};
