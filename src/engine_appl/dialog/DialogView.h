#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/scene/Node.h"

/// The scene nodes of the open box. They are built by the first draw after `Dialog::keepNodes` is cleared;
/// whoever empties their container clears it, so that nodes which have left the scene are never reused.
class DialogView {
public:
    std::vector<platform::Ref<platform::Node>> nodes;
};
