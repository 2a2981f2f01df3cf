#include "packer/maps/FigureRules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "packer/core/Error.h"

namespace packer {

namespace {

/// The animations that the game asks an actor of a class for.
struct ClassRule {
    int objectClass = 0;
    std::initializer_list<int> animations{};
};

constexpr int kFoe = 2;
constexpr int kSummoned = 3;

/// Heroes: stand, run, hurt, knocked back, fall, the first step of both attacks, cast. Foes: stand, walk,
/// hurt, knocked back, thrown up, juggled, death. The aura shows on foot and in flight, the pet stands, runs
/// and leaps, an exit is sealed or open, the emotes are six, and the four status overlays show one animation.
const std::array kClassRules{
    ClassRule{1, {0, 1, 2, 4, 5, 6, 11, 59, 60}},
    ClassRule{kFoe, {0, 1, 2, 4, 5, 6, 7}},
    ClassRule{kSummoned, {0, 1, 2, 4, 5, 6, 7}},
    ClassRule{11, {0, 1}},
    ClassRule{47, {0, 1, 8}},
    ClassRule{50, {0, 1}},
    ClassRule{52, {0, 1, 2, 3, 4, 5}},
    ClassRule{54, {0}},
    ClassRule{58, {0}},
    ClassRule{60, {0}},
    ClassRule{61, {0}},
};

/// A foe thrown up lands on frame 11 and gets up from frame 13; a dying one is paid out from frame 8.
constexpr int kThrownUp = 5;
constexpr int kLeastThrownUpFrames = 14;
constexpr int kDeath = 7;
constexpr int kLeastDeathFrames = 9;

int framesOf(const Template& figure, int animation) {
    return animation < static_cast<int>(figure.animations.size())
               ? static_cast<int>(figure.animations[animation].size())
               : 0;
}

void needFrames(const Template& figure, int animation, int least) {
    const int frames = framesOf(figure, animation);
    if (frames < least) {
        refuse(figure.where, "animation {} of '{}' has {} frames; the game plays at least {}", animation,
               figure.name, frames, least);
    }
}

}  // namespace

void checkFigureRules(const Template& figure, bool isActor) {
    for (size_t number = 0; number < figure.animations.size(); ++number) {
        const Animation& animation = figure.animations[number];
        if (!animation.empty() && !animation.front().attackBoxes.empty()) {
            refuse(figure.where,
                   "animation {} of '{}' hits on its first frame, which is never tested for hits", number,
                   figure.name);
        }
    }
    if (!isActor) return;
    const auto rule = std::ranges::find(kClassRules, figure.objectClass, &ClassRule::objectClass);
    if (rule == kClassRules.end()) return;
    for (const int wanted : rule->animations) {
        if (framesOf(figure, wanted) == 0)
            refuse(figure.where, "'{}' of class {} has no animation {}", figure.name, figure.objectClass,
                   wanted);
    }
    if (figure.objectClass == kFoe || figure.objectClass == kSummoned) {
        needFrames(figure, kThrownUp, kLeastThrownUpFrames);
        needFrames(figure, kDeath, kLeastDeathFrames);
    }
}

}  // namespace packer
