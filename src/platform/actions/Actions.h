#pragma once

#include <functional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/actions/Action.h"

// Durations are in seconds. Every action ends exactly on its target value.
namespace platform {

Ref<Action> moveBy(float duration, Point offset);
/// From transparent to opaque; the reverse of `fadeOut`.
Ref<Action> fadeIn(float duration);
Ref<Action> fadeOut(float duration);
Ref<Action> fadeTo(float duration, uint8_t opacity);
Ref<Action> scaleTo(float duration, float scale);
/// Scales a container that covers its parent about a point, which keeps its place, then calls `finished`.
/// The action owns the position of the container: at scale 1 that is the origin.
Ref<Action> PointScaleAction(float duration, float scale, Point point, std::function<void()> finished = {});
Ref<Action> blink(float duration, int times);
Ref<Action> delay(float duration);
/// For a `ProgressTimer`; in percent.
Ref<Action> progressTo(float duration, float percentage);
Ref<Action> progressFromTo(float duration, float from, float to);
/// Slows both ends of one of the timed actions above; a higher rate slows them more.
Ref<Action> easeInOut(const Ref<Action>& action, float rate);

Ref<Action> callFunc(std::function<void()> function);
Ref<Action> sequence(std::vector<Ref<Action>> steps);
Ref<Action> repeat(Ref<Action> action, int times);
Ref<Action> repeatForever(Ref<Action> action);

}  // namespace platform
