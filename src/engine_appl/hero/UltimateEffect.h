#pragma once

#include <array>

#include "platform/Ref.h"

namespace platform {
class Sprite;
}
class Mova_Sprite;
class XPlayer;

/// The full-screen animation of the hero's ultimate, which plays while the world stands still: a dark cover,
/// an intro and then one of the class's two ultimates, a frame on each 20 Hz tick. Its nodes leave the scene
/// with it.
class UltimateEffect {
public:
    enum Variant { kVariantA, kVariantB };

    /// Builds the cover into the hero's `darkCover` and the three animations of the hero's class.
    explicit UltimateEffect(XPlayer& hero);
    ~UltimateEffect();
    UltimateEffect(const UltimateEffect&) = delete;
    UltimateEffect& operator=(const UltimateEffect&) = delete;

    /// Null for a class that has no ultimate, or when its file is missing.
    Mova_Sprite* variant(Variant which) const;
    /// One tick with `main` as the ultimate that follows the intro.
    void step(Mova_Sprite* main);

private:
    void showFrame(Mova_Sprite& animation, int frame) const;
    void finish(Mova_Sprite& main);

    XPlayer& hero_;
    platform::Ref<Mova_Sprite> intro_;
    std::array<platform::Ref<Mova_Sprite>, 2> variants_;
    bool coverShown_ = false;
    bool mainPhase_ = false;
    int introFrame_ = 0;
    int mainFrame_ = 0;
};
