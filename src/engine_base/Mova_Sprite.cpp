/*
 * Loads, steps and draws frame animations. The constructor gets the actions through the client's
 * file store when there is one, and otherwise reads the file directly. Updates count ticks and
 * advance the frame, and draw paints the current frame's patches in order. The action and frame
 * indices are public, so they are checked where they are used.
 */
#include "engine_base/Mova_Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine_base/AnimationFile.h"
#include "engine_base/BaseSence.h"
#include "engine_base/GameClient.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

Mova_Patchs Mova_Patchs::create(const Patch_Data& data, platform::Ref<platform::Texture> texture,
                                platform::Point position) {
    // The angle is in whole degrees. At 90 with scales 2 and 3, the first four terms of the
    // placement are about 0, -2, 3 and 0.
    const float clockwise = static_cast<float>(data.rotation) * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(clockwise);
    const float sine = std::sin(clockwise);
    return {data,
            std::move(texture),
            {cosine * data.scaleX, -sine * data.scaleX, sine * data.scaleY, cosine * data.scaleY, position.x,
             position.y}};
}

void Mova_Patchs::draw(platform::Color colour) const {
    if (!texture || data.opacity == 0) return;
    platform::Renderer& renderer = platform::renderer();
    const platform::Affine outer = renderer.transform();
    const platform::Rect& rect = data.rect;
    renderer.setTransform(outer * placement);
    // The quad is centred on the origin so that the placement turns and scales the patch about its
    // middle.
    renderer.quad(texture.get(), {-rect.width / 2, -rect.height / 2, rect.width, rect.height}, rect,
                  platform::Tint::of(colour, data.opacity));
    renderer.setTransform(outer);
}

void Mova_Frame::draw(platform::Color colour) const {
    for (const Mova_Patchs& patch : patches) patch.draw(colour);
}

int Mova_Action::getFreq(int frame) const {
    // With freq 3 and speed 2 the frame lasts 6 ticks; a frame outside the action lasts speed
    // ticks.
    return frame >= 0 && frame < std::ssize(frames) ? frames[frame].freq * speed : speed;
}

namespace {

std::vector<Mova_Action> actionsOf(const std::string& fileName, const Ovin::AnimationChoice& choice) {
    Ovin::GameClient* game = BaseSence::client();
    Ovin::AnimationFiles* files = game ? game->animationFiles() : nullptr;
    return files ? Ovin::animationActions(files->find(fileName).get(), fileName, choice)
                 : Ovin::readAnimationFile(fileName, choice);
}

int currentMap() {
    const Ovin::GameClient* game = BaseSence::client();
    return game ? game->currentMapId() : -1;
}

}  // namespace

Mova_Sprite::Mova_Sprite(const std::string& fileName, std::span<const int> from, std::span<const int> to,
                         int actionSelector, int frameSelector)
    : actions(actionsOf(fileName, {from, to, actionSelector, frameSelector, currentMap()})) {
    if (actionSelector != kAll) frameCount = getFrameSize();
}

void Mova_Sprite::setAction(int action) {
    if (action < 0 || action >= std::ssize(actions)) return;
    actionIndex = action;
    frameIndex = 0;
    tick = 0;
    playEnd = false;
}

void Mova_Sprite::setFrameId(int frame) {
    // With 5 frames, 7 gives 2. The lower bound of 1 avoids a division by zero when there are no
    // frames.
    frameIndex = std::max(frame, 0) % std::max(getFrameSize(), 1);
}

void Mova_Sprite::setFrameDirction(int direction) {
    setRotationY(direction != 0 ? 0 : 180);
}

void Mova_Sprite::nextFrame() {
    // Set by the step that wraps; the next step clears it unless that one wraps too, as with a
    // single frame.
    playEnd = ++frameIndex >= getFrameSize();
    if (playEnd) frameIndex = 0;
}

int Mova_Sprite::getFrameSize() const {
    return currentAction() ? static_cast<int>(currentAction()->frames.size()) : 0;
}

const Mova_Action* Mova_Sprite::currentAction() const {
    return actionIndex >= 0 && actionIndex < std::ssize(actions) ? &actions[actionIndex] : nullptr;
}

void Mova_Sprite::update(float /*seconds*/) {
    if (!currentAction() || ++tick < currentAction()->getFreq(frameIndex)) return;
    tick = 0;
    nextFrame();
}

void Mova_Sprite::draw() {
    // Also covers a missing action, whose size counts as 0, so the pointer used below is not null.
    if (frameIndex < 0 || frameIndex >= getFrameSize()) return;
    if (clipOn) platform::setScissor(clipRect);
    currentAction()->frames[frameIndex].draw(color());
    if (clipOn) platform::disableScissor();
}
