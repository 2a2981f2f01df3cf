#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine_appl/resources/Geometry.h"
#include "engine_appl/resources/TypedArrays.h"

/// Asks for every part of a frame.
constexpr int kAllParts = -1;

/// The picture of hit and anchor boxes, which is never drawn.
constexpr int kMarkerImage = 62;

/// A region of a numbered picture, with the way it is shown.
struct ImageModule {
    int image = 0;
    int sourceX = 0;
    int sourceY = 0;
    int width = 0;
    int height = 0;
    int transform = 0;
    int rotation = 0;  ///< Degrees.
    int alpha = 255;
    int scaleX = 100;  ///< Per cent.
    int scaleY = 100;
};

/// One module placed at an offset from its frame's origin.
struct FramePart {
    Point offset;
    int module = 0;
    bool marker = false;  ///< Only a position; never drawn.

    /// A number that the layout skips. It keeps the later parts' numbers in place; asking for it is a fault.
    bool isGap() const { return marker && module < 0; }
};

struct Frame {
    std::vector<FramePart> parts;
    int keyWord = -1;  ///< Boxes and duration of an animation frame; -1 when it has none.
};

/// The frame numbers of an animation or a UI set, in order.
using FrameList = std::span<const int16_t>;

/// The layouts and pictures of a screen.
struct UiSet {
    int id = -1;    ///< -1 while nothing is loaded.
    Shorts images;  ///< Pictures that stay loaded while the set is.
    Shorts frameList;
    Shorts frames;  ///< Frames that are counted as in use while the set is loaded.

    bool loaded() const { return id >= 0; }
    int frameCount() const { return static_cast<int>(frameList.size()); }
};
