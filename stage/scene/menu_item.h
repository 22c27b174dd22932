#pragma once

#include <functional>
#include <memory>
#include <string>

#include "stage/scene/node.h"

namespace stage {

class Texture;

/// A button of a menu, drawn with a normal picture and, while pressed, a selected one.
/// Its content size is the normal picture's size.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;

    /// Makes an image button; missing pictures give an empty, unhittable item (logged once).
    static std::unique_ptr<MenuItem> create(const std::string& normal_file,
                                            const std::string& selected_file, Callback callback);
    NodeKind kind() const override { return NodeKind::menuitem; }

    void set_normal_image(const std::string& file);
    void set_selected_image(const std::string& file);
    const std::string& normal_file() const { return normal_file_; }
    const std::string& selected_file() const { return selected_file_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    bool selected() const { return selected_; }
    void set_selected(bool s) { selected_ = s; }

    /// Runs the click callback, as a finished tap does.
    void activate();

    /// The least size, in the world's points, of the area about the item's centre that takes
    /// a touch; the picture itself always does. Zero by default.
    Size touch_size() const { return touch_size_; }
    void set_touch_size(Size least) { touch_size_ = least; }
    /// True when a point of the world lies on the item's picture or its touch area.
    bool takes_touch_at(Vec2 world_point) const;

  protected:
    MenuItem(Callback callback);
    void draw(DrawList& out, const Affine& world) const override;

  private:
    Callback callback_;
    std::string normal_file_;
    std::string selected_file_;
    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> selected_texture_;
    bool enabled_ = true;
    bool selected_ = false;
    Size touch_size_;
};

}  // namespace stage
