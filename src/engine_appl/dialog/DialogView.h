#pragma once

#include <array>
#include <vector>

#include "platform/Ref.h"
#include "platform/scene/Node.h"
#include "platform/text/Label.h"

/// The scene nodes of the open box. They are built by the first draw after `Dialog::keepNodes` is cleared;
/// whoever empties their container clears it, so that nodes which have left the scene are never reused.
class DialogView {
public:
    static constexpr int kLabelledOptions = 3;

    /// Forgets every node, as their container is emptied.
    void clear() {
        nodes.clear();
        yesLabel = noLabel = nullptr;
        optionLabels = {};
    }

    std::vector<platform::Ref<platform::Node>> nodes;  ///< Those that the update finds again, by tag.
    platform::Ref<platform::Label> yesLabel;
    platform::Ref<platform::Label> noLabel;
    std::array<platform::Ref<platform::Label>, kLabelledOptions> optionLabels{};
    bool captionFadePending = true;  ///< The caption's fade has yet to start.
};
