/*
 * Turns touches into presses of menu items. While in the running tree, a menu holds one swallowing
 * touch listener: a begin finds the topmost item under the finger and remembers it, moves only
 * switch that item's highlight, and the end fires it. The remembered pointer owns nothing, so
 * later steps ask has_child, which compares addresses only, before they use it.
 */
#include "stage/scene/menu.h"

#include "stage/run/input.h"
#include "stage/run/stage.h"
#include "stage/scene/menu_item.h"

namespace stage {

Menu::Menu() {
    const Size window = Stage::instance().window_size();
    // With the anchor ignored, an item at (0, 0) appears at the menu's position: (480, 320) in a
    // 960 by 640 window.
    set_ignore_anchor_for_position(true);
    set_content_size(window);
    set_position(window.width / 2, window.height / 2);
}

std::unique_ptr<Menu> Menu::create(std::unique_ptr<MenuItem> item) {
    std::unique_ptr<Menu> menu(new Menu());
    if (item) {
        item->set_position(0, 0);
        menu->add_child(std::move(item));
    }
    return menu;
}

void Menu::on_enter() {
    TouchListener listener;
    listener.swallow = true;
    listener.on_began = [this](const Touch& t) { return touch_began(t); };
    listener.on_moved = [this](const Touch& t) { touch_moved(t); };
    listener.on_ended = [this](const Touch& t) { touch_ended(t); };
    listener.on_cancelled = [this](const Touch&) {
        if (pressed_ && has_child(pressed_))
            pressed_->set_selected(false);
        pressed_ = nullptr;
    };
    Stage::instance().input().add_touch_listener(this, std::move(listener));
}

void Menu::on_exit() {
    Stage::instance().input().remove_listeners(this);
    pressed_ = nullptr;
}

MenuItem* Menu::item_at(Vec2 world_point) const {
    const std::vector<Node*>& order = children_in_draw_order();
    // Walks backwards, so that of two overlapping items the one drawn last wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->kind() != NodeKind::menuitem)
            continue;
        auto* item = static_cast<MenuItem*>(*it);
        if (!item->enabled() || !item->visible_in_tree() || !item->hittable_scale())
            continue;
        if (item->takes_touch_at(world_point))
            return item;
    }
    return nullptr;
}

bool Menu::touch_began(const Touch& touch) {
    if (!enabled_ || !visible_in_tree())
        return false;
    pressed_ = item_at(touch.location);
    if (!pressed_)
        return false;
    pressed_->set_selected(true);
    return true;
}

void Menu::touch_moved(const Touch& touch) {
    if (pressed_ && has_child(pressed_))
        pressed_->set_selected(item_at(touch.location) == pressed_);
}

void Menu::touch_ended(const Touch& touch) {
    MenuItem* pressed = pressed_;
    // Cleared before activate(), which comes last because the callback may remove this menu or its
    // items.
    pressed_ = nullptr;
    if (!pressed || !has_child(pressed))
        return;
    pressed->set_selected(false);
    if (item_at(touch.location) == pressed)
        pressed->activate();
}

}  // namespace stage
