#pragma once

#include <optional>

#include "engine_appl/resources/Geometry.h"

namespace platform {
class Action;
class Sprite;
}  // namespace platform

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kOpaque = 255;

/// How a frame, a part or an image-font number is drawn.
struct DrawOptions {
    std::optional<Rect> clip{};  ///< An edge of -1 sets no limit.
    int tint = kWhite;
    int alpha = kOpaque;
    platform::Sprite* sprite = nullptr;  ///< Shown again in place of a new sprite.
    int tag = 1;
    platform::Action* action = nullptr;  ///< Every sprite drawn runs a copy.
    bool mirrored = false;               ///< About the frame's origin: an actor whose facing is 0.
    bool centred = false;                ///< Image-font numbers only.
};

/// A window box made of the frames of UI set 1.
struct BoxStyle {
    enum Kind { Filled, Tiled };

    int colour = kBlack;  ///< Of a filled box.
    int stepX = 12;       ///< Spacing of the border's pieces.
    int stepY = 12;
    Kind kind = Tiled;
    int tileFrame = 5;
    int borderFrame = 0;  ///< Negative for none.
};

struct WrapOptions {
    bool markup = false;  ///< '&' with the character after it, and '|', take no width.
    int indent = 0;       ///< Of the first line.
    bool measure = true;  ///< Measure whole lines, rather than add up estimates of their characters.
};

/// Frame 4 of UI set 1: the small marks that all screens share.
constexpr int kMarksFrame = 4;
enum MarkPart {
    kArrowLeft = 0,
    kArrowRight = 1,
    kArrowUp = 2,
    kArrowDown = 3,
    kMarkCell = 4,
    kMarkCellCursor = 5,
    kMarkUnusable = 9,
    kMarkEmptySocket = 12,   ///< Three in a row.
    kMarkFilledSocket = 15,  ///< Three in a row.
    kMarkBackButton = 21,    ///< Laid from the screen's bottom right corner.
};
