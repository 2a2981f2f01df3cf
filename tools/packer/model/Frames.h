#pragma once

#include <optional>
#include <string>
#include <vector>

#include "packer/model/Images.h"

namespace packer {

/// A picture placed by its centre.
struct Part {
    static constexpr PictureId kAnchor = -1;  ///< A position and nothing else.
    static constexpr PictureId kGap = -2;     ///< An unused part number.

    PictureId picture = kGap;
    double x = 0;  ///< Frames round positions to pixels and scales to percent; sprite files keep them.
    double y = 0;
    double scaleX = 1;  ///< Design pixels a texel.
    double scaleY = 1;
    int rotation = 0;  ///< Degrees, clockwise.
    int alpha = 255;
    /// Design pixels by which a frame may round its turn and opacity so that it shares a module, where it
    /// moves (a tween, a figure): 0 keeps it exact. Sprite files keep their parts as they are.
    double drift = 0;
};

/// One drawing: of a screen, or of a figure at one moment.
struct Frame {
    Where where{};
    std::vector<Part> parts{};
    /// How long a figure shows the frame, in frame times (1 to 15). Frames of a UI set leave it 0 and carry
    /// no boxes.
    int duration = 0;
    std::optional<Rect> defenceBox{};  ///< Boxes are relative to the figure's feet.
    std::vector<Rect> attackBoxes{};
};

using Animation = std::vector<Frame>;

/// Something that stands on a map: a figure, a spell or a piece of scenery.
struct Template {
    Where where{};
    std::string name{};
    int objectClass = 0;
    /// By animation number; unused numbers are empty. The game measures and culls by these, and takes their
    /// boxes.
    std::vector<Animation> animations{};
    /// What its ".cedS" file draws, frame for frame with `animations`. Without any there is no such file.
    std::vector<Animation> spriteAnimations{};
    /// The number of that file where the code fixes it; otherwise one is allotted.
    std::optional<int> spriteNumber{};
    /// Every map carries it without naming it.
    bool everywhere = false;
};

}  // namespace packer
