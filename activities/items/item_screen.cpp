/*
 * Turns an activity's category table into sprites and runs the touches on them. Sprites are kept
 * by category and item, while open_ and panel_page_ say which category and page the item panel
 * shows. Opening a category resets the page and sends the others' thumbnails away; a page turn
 * swaps the open category's two halves; a tapped thumbnail either asks for a rewarded video or
 * dresses the character and celebrates. The pictures must be made before touches or lock_open()
 * arrive.
 */
#include "activities/items/item_screen.h"

#include "activities/items/item_rules.h"
#include "bridge/admob_helper.h"
#include "stage/actions/actions.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/sprite.h"
#include "stage/store/settings.h"

namespace {

constexpr int kItems = 10;
constexpr int kPageItems = 5;
// The item panel's pages: items 1..5, items 6..10.
constexpr int kFirstPage = 0;
constexpr int kLastPage = 1;

// Thumbnails and lock icons in the panel share this one x; the table's slots differ in y alone.
constexpr float kSlotX = 715;
constexpr float kParkedX = 1500;
constexpr FiveYs kLocksCreated{280, 780, 680, 580, 580};
// Other categories' lock icons when a category opens, placed at once.
constexpr stage::Vec2 kLocksClosed{1500, 710};
// Raw: not through the design factors.
constexpr stage::Vec2 kUnlockedIcons{2000, 2000};

constexpr stage::Vec2 kNextButtonAway{1500, 170};
constexpr float kButtonSlide = 0.5f;
constexpr float kItemSlide = 0.8f;
constexpr float kPulseStep = 0.2f;
constexpr float kVideoLock = 0.8f;

constexpr const char* kClickSound = "click.mp3";
constexpr const char* kAppliedSound = "texture_change.mp3";

void play(const char* sound) {
    stage::Stage::instance().audio().play_effect(sound);
}

// A slide still running would carry the picture back; the panel's pictures run no other action
// that can outlast the input lock of a tap.
void place_at_once(stage::Sprite* picture, stage::Vec2 at) {
    picture->stop_all_actions();
    picture->set_position(at);
}

bool hit(const stage::Sprite* picture, stage::Vec2 point) {
    return picture->bounding_box().contains_point(point);
}

}  // namespace

// The vectors are sized from the parameter because they are declared, and so initialized, before
// table_. Sprites start null and open_ at 0, which open_category() reads as nothing open.
ItemScreen::ItemScreen(const ScreenTraits& traits, const ItemTable& table,
                       const ItemPanelLayout& layout)
    : Screen(traits),
      category_buttons_(table.count),
      layers_(table.count),
      items_(table.count),
      locks_(table.count),
      open_(table.count),
      table_(table),
      layout_(layout) {}

void ItemScreen::add_stacked(const StackRow& stacked) {
    switch (stacked.kind) {
        case StackRow::Kind::picture:
            add_picture(*this, stacked.row);
            return;
        case StackRow::Kind::look:
            add_picture(*this, stacked.row, look_picture(stacked.part, stacked.row.file));
            return;
        case StackRow::Kind::layer: {
            // A layer's stack row has no picture of its own: place and file come from the
            // category. The sprite is kept so that apply_item() can change its texture.
            const ItemPictures& pictures = row(stacked.category).pictures;
            layers_[stacked.category] =
                add_picture(*this, pictures.worn, look_picture(pictures.part, pictures.worn.file));
            return;
        }
        case StackRow::Kind::button:
            category_buttons_[stacked.category] =
                add_picture(*this, row(stacked.category).button.picture);
            return;
    }
}

void ItemScreen::add_thumbnails() {
    for (int c = 0; c < category_count(); ++c) {
        const ItemCategory& category = row(c);
        for (int n = 1; n <= kItems; ++n) {
            const PictureRow thumbnail =
                PictureRow(category.pictures.thumbnail, {kParkedX, category.parking.created[n - 1]})
                    .scaled(category.feel.resting);
            items_[c][n - 1] =
                add_picture(*this, thumbnail, item_picture(category.pictures.thumbnail, n));
        }
    }
}

// Goes through the places 0, 1, 2 and on, making the icons of the category that holds each; in the
// dress-up table that is dress, hair, shoes, earrings, necklace. A place must be below the
// category count, or that category keeps null icons, which close() and lock_open() dereference.
void ItemScreen::add_lock_icons() {
    for (int turn = 0; turn < category_count(); ++turn) {
        for (int c = 0; c < category_count(); ++c) {
            if (row(c).state.icons_made == turn)
                add_lock_icons(c);
        }
    }
}

void ItemScreen::add_lock_icons(int c) {
    for (int k = 1; k <= kPageItems; ++k) {
        PictureRow icon = layout_.lock_icon;
        icon.position = {kParkedX, kLocksCreated[k - 1]};
        if (layout_.tag_locks)
            icon = icon.tagged(k);
        locks_[c][k - 1] = add_picture(*this, icon);
    }
}

void ItemScreen::schedule_lock_open() {
    schedule(&ItemScreen::lock_open);
}

// The stored key is read anew each frame, so an unlock shows without the screen being told.
// Setting the position after the animations also overrides an icon slide still running, so an
// unlocked category's icons stay away on page 2. Entries are matched by address: a row must point
// at the very object kUnlockTable lists.
void ItemScreen::lock_open(float) {
    stage::Settings& settings = stage::Stage::instance().settings();
    for (const UnlockCategory* entry : kUnlockTable) {
        for (int c = 0; c < category_count(); ++c) {
            if (row(c).state.unlock != entry || !settings.get_bool(entry->key))
                continue;
            for (stage::Sprite* icon : locks_[c])
                icon->set_position(kUnlockedIcons);
        }
    }
}

int ItemScreen::open_category() const {
    for (int c = 0; c < category_count(); ++c) {
        if (open_[c] == 1)
            return c;
    }
    return -1;
}

// --- input ------------------------------------------------------------------------------------

void ItemScreen::test_video_button(stage::Vec2 point) {
    if (!hit(video_button_, point))
        return;
    play(kClickSound);
    AdmobHelper::showVideo();
    lock_input(kVideoLock);
}

void ItemScreen::test_panel_pages(stage::Vec2 point) {
    if (hit_small(next_button_, point))
        turn_next();
    if (hit_small(back_button_, point))
        turn_back();
}

bool ItemScreen::hit_small(const stage::Sprite* button, stage::Vec2 point) const {
    if (hit(button, point))
        return true;
    // The wider finger box gives way to other pictures, so a tap on a thumbnail near an arrow
    // picks the item without turning the page.
    return finger_box(*this, *button).contains_point(point) && !on_a_picture_button(point);
}

bool ItemScreen::on_a_picture_button(stage::Vec2 point) const {
    for (int c = 0; c < category_count(); ++c) {
        if (hit(category_buttons_[c], point))
            return true;
        for (const stage::Sprite* item : items_[c]) {
            if (hit(item, point))
                return true;
        }
    }
    return hit(video_button_, point);
}

void ItemScreen::test_category_buttons(stage::Vec2 point) {
    for (int c = 0; c < category_count(); ++c) {
        // The open category is skipped, so a second tap on its button restarts neither the slides
        // nor the page.
        if (open_[c] == 0 && hit(category_buttons_[c], point))
            open(c);
    }
}

void ItemScreen::test_items(stage::Vec2 point) {
    for (int c = 0; c < category_count(); ++c) {
        // Neither the page nor the open category is checked: parked thumbnails are out of reach
        // only because they stand off the screen.
        for (int n = 1; n <= kItems; ++n) {
            if (hit(items_[c][n - 1], point))
                tap_item(c, n);
        }
    }
}

// --- the item panel ---------------------------------------------------------------------------

ItemScreen::Closing ItemScreen::closing(int, int other) const {
    return {&row(other).parking.closed, false};
}

void ItemScreen::open(int category) {
    // Leaves exactly one flag at 1, so later page turns find the new category through
    // open_category().
    for (int c = 0; c < category_count(); ++c)
        open_[c] = c == category ? 1 : 0;
    lock_input(layout_.open_lock);
    play(row(category).feel.open_sound);
    category_opening(category);
    // The opening slots are for items 1..5, so the panel must restart on page 1 even if the last
    // category was left on page 2; the back button goes away for the same reason.
    panel_page_ = 0;
    side_panel_->run_action(stage::move_to(kButtonSlide, design(layout_.side_panel_shown)));
    next_button_->run_action(
        stage::move_to(kButtonSlide, design(row(category).feel.next_button_open)));
    back_button_->run_action(stage::move_to(kButtonSlide, design(layout_.back_button_away)));
    slide_items(category, 1, kSlotX, row(category).slots.opening);
    for (int other = 0; other < category_count(); ++other) {
        if (other != category)
            close(category, other);
    }
}

// All ten thumbnails go, whichever page was showing. The lock icons jump in either case, dropping
// any slide.
void ItemScreen::close(int opened, int other) {
    const Closing to = closing(opened, other);
    for (int n = 1; n <= kItems; ++n) {
        const stage::Vec2 parked = design(kParkedX, (*to.parking)[n - 1]);
        stage::Sprite* item = items_[other][n - 1];
        if (to.at_once)
            place_at_once(item, parked);
        else
            item->run_action(stage::move_to(kItemSlide, parked));
    }
    for (stage::Sprite* icon : locks_[other])
        place_at_once(icon, design(kLocksClosed));
}

// A tap on an arrow still sliding away from the last page (or the first) turns nothing: the
// page stays within the panel's two.
void ItemScreen::turn_next() {
    if (panel_page_ >= kLastPage)
        return;
    next_button_->run_action(stage::move_to(kButtonSlide, design(kNextButtonAway)));
    back_button_->run_action(stage::move_to(kButtonSlide, design(layout_.back_button_shown)));
    ++panel_page_;
    play(kClickSound);
    const int c = open_category();
    if (c < 0)
        return;
    const ItemCategory& category = row(c);
    // Lock icon k lands on item k + 5 because both use the same column: in the dress category icon
    // 2 and item 7 go to y 620.
    slide_items(c, 6, kSlotX, category.slots.next);
    slide(locks_[c], kSlotX, category.slots.next);
    slide_items(c, 1, kParkedX, category.parking.next);
}

void ItemScreen::turn_back() {
    if (panel_page_ <= kFirstPage)
        return;
    back_button_->run_action(stage::move_to(kButtonSlide, design(layout_.back_button_away)));
    next_button_->run_action(stage::move_to(kButtonSlide, design(layout_.next_button_back)));
    --panel_page_;
    play(layout_.back_sound);
    const int c = open_category();
    if (c < 0)
        return;
    const ItemCategory& category = row(c);
    // The way back has its own heights: in dress-up the first hair thumbnail opens at 755 but
    // returns to 750.
    slide_items(c, 1, kSlotX, category.slots.back);
    slide_items(c, 6, category.parking.back.x, category.parking.back.y);
    slide(locks_[c], category.parking.locks_back.x, category.parking.locks_back.y);
}

void ItemScreen::slide(const std::array<stage::Sprite*, 5>& pictures, float x, const FiveYs& y) {
    for (int k = 0; k < kPageItems; ++k)
        pictures[k]->run_action(stage::move_to(kItemSlide, design(x, y[k])));
}

// The first item is given by number, not index: 6 picks indices 5..9.
void ItemScreen::slide_items(int category, int first, float x, const FiveYs& y) {
    std::array<stage::Sprite*, 5> page;
    for (int k = 0; k < kPageItems; ++k)
        page[k] = items_[category][first - 1 + k];
    slide(page, x, y);
}

// --- items ------------------------------------------------------------------------------------

void ItemScreen::tap_item(int category, int n) {
    // The counter, item_touched() and the tap count also run for a locked item; only apply_item()
    // is skipped.
    const ItemState& state = row(category).state;
    *state.counter = n;
    item_touched(category);
    count_item_tap();
    if (item_locked(*state.counter, state.unlock->key)) {
        stage::log("videos%d", n);
        // Raised first: a host may grant the reward from inside the call.
        *state.unlock->flag = 1;
        AdmobHelper::hint_rewarded();
        return;
    }
    apply_item(category, n);
}

void ItemScreen::apply_item(int category, int n) {
    const ItemCategory& applied = row(category);
    // The scale is set outright, so the design's mean scale is multiplied in each time. Before
    // that factor, a dress-up thumbnail goes from 0.6 to 0.5 and back in 0.2 + 0.2 s.
    items_[category][n - 1]->run_action(
        stage::sequence(stage::scale_to(kPulseStep, mean_scale() * applied.feel.pressed),
                        stage::scale_to(kPulseStep, mean_scale() * applied.feel.resting)));
    play(kAppliedSound);
    // Layers are never hidden by the scenes; a worn picture is shown whatever came before.
    layers_[category]->set_visible(true);
    layers_[category]->set_texture(item_picture(applied.pictures.worn.file, n));
    apply_to_look(applied.pictures.part, n);
    finel_particle(0.1f);
}
