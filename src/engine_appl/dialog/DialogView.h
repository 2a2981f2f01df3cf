#pragma once

#include <array>
#include <vector>

#include "engine_appl/resources/Geometry.h"
#include "platform/Ref.h"
#include "platform/scene/Node.h"
#include "platform/text/Label.h"

/// Frames of UI set 1 that lay the box out: the question with its two buttons, and the choice with its option
/// lines. A button's and an option's touch area start at its part.
constexpr int kQuestionFrame = 20;
constexpr int kChoiceFrame = 21;
enum DialogPart { kDialogTextPart = 1, kYesPart = 2, kNoPart = 3, kFirstOptionPart = 2 };

/// Where a part of one of those frames lies, the frame laid at the screen's centre.
Point dialogFramePart(int frame, int part);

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
