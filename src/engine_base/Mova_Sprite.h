#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

/// One record of an animation file's patch table: a region of a numbered picture and how it is shown.
struct Patch_Data {
    int imageId = 0;
    platform::Rect rect;
    float scaleX = 1;
    float scaleY = 1;
    int16_t rotation = 0;
    uint8_t opacity = 255;
};

/// A patch placed in a frame, centred on its position. Without a texture it draws nothing.
struct Mova_Patchs {
    /// `position` is in the animation's coordinates, y upward.
    static Mova_Patchs create(const Patch_Data& data, platform::Ref<platform::Texture> texture,
                              platform::Point position);
    void draw(platform::Color colour) const;

    Patch_Data data;
    platform::Ref<platform::Texture> texture;
    platform::Affine placement;
};

struct Mova_Frame {
    void draw(platform::Color colour) const;

    int freq = 0;  ///< Duration, in units of the action's speed.
    std::vector<platform::Rect> boxListA;
    std::vector<platform::Rect> boxListB;
    std::vector<Mova_Patchs> patches;  ///< In drawing order.
};

struct Mova_Action {
    /// The ticks that a frame lasts.
    int getFreq(int frame) const;

    int speed = 0;
    std::vector<Mova_Frame> frames;
};

/// An animated figure built from one ".cedS" file. Its owner selects the action and the frame, and tints it
/// with `setColor`. A missing or damaged file is reported as a fault and leaves a figure that draws nothing.
class Mova_Sprite : public platform::Node {
public:
    static constexpr int kAll = -1;

    /// Picture `from[i]` is replaced by `to[i]`. The selectors keep one action, or one frame of each action.
    explicit Mova_Sprite(const std::string& fileName, std::span<const int> from = {},
                         std::span<const int> to = {}, int actionSelector = kAll, int frameSelector = kAll);

    /// Starts the action at its first frame; an index out of range changes nothing.
    void setAction(int action);
    /// Wraps beyond the last frame; a negative one is the first.
    void setFrameId(int frame);
    /// 0 mirrors the figure.
    void setFrameDirction(int direction);
    void nextFrame();
    void setLastFrame() { setFrameId(getFrameSize() - 1); }
    bool isPlayEnd() const { return playEnd; }
    /// The frames of the current action.
    int getFrameSize() const;

    std::vector<Mova_Action> actions;
    int actionIndex = 0;
    int frameIndex = 0;
    /// The frames of the one action that a selector kept; otherwise 0.
    int frameCount = 0;
    bool clipOn = false;
    platform::Rect clipRect{0, 0, -1, -1};

protected:
    void draw() override;
    void update(float seconds) override;

private:
    const Mova_Action* currentAction() const;

    bool playEnd = false;
    int tick = 0;
};
