/*
 * Fills a rectangle from the node's local origin; Node::visit has already placed it.
 */
#include "platform/scene/Layer.h"

#include "platform/render/Primitives.h"

namespace platform {

void ColorLayer::draw() {
    fillRect({0, 0, contentSize().width, contentSize().height}, color(), opacity());
}

}  // namespace platform
