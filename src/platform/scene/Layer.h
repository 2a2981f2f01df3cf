#pragma once

#include <span>

#include "platform/scene/Node.h"

namespace platform {

struct Touch {
    int id = 0;
    /// Design pixels, origin at the top left, y downward.
    Point location;
};

/// A node that hears touches and the back key while it is in the running scene.
class Layer : public Node {
public:
    virtual void touchesBegan(std::span<const Touch>) {}
    virtual void touchesMoved(std::span<const Touch>) {}
    virtual void touchesEnded(std::span<const Touch>) {}
    virtual void keyBackClicked() {}
};

/// A rectangle of the node's content size, colour and opacity.
class ColorLayer : public Node {
protected:
    void draw() override;
};

}  // namespace platform
