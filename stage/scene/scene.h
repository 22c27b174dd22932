#pragma once

#include <memory>

#include "stage/scene/node.h"

namespace stage {

/// The root of a screen's node tree; its content size is the window size.
class Scene : public Node {
  public:
    /// Makes an empty scene of the window's size.
    static std::unique_ptr<Scene> create();
    NodeKind kind() const override { return NodeKind::scene; }

  protected:
    Scene();
};

}  // namespace stage
