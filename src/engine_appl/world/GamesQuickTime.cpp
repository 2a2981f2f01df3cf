/*
 * Runs a quick-time event, in which a random row of buttons must be pressed in order before a
 * timer runs out. initQTE rolls the row and sets the first time limit; runQTE then takes one key
 * per call until it reports done or timed out.
 */
#include <algorithm>
#include <array>

#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"

namespace {

constexpr int kSymbolCount = 5;
constexpr int16_t kFirstPressTime = 30;  ///< Frames.
constexpr int16_t kNextPressTime = 60;
// Lies outside the symbols 0 to 4, so an unlisted key matches no step of the sequence.
constexpr int kNoSymbol = 255;

/// The buttons of a sequence, by symbol.
constexpr std::array<int, kSymbolCount> kSymbolKeys{KEY_SKILL1, KEY_SKILL2, KEY_SKILL3, KEY_SKILL4, KEY_STAR};

int symbolOf(int key) {
    const auto* found = std::find(kSymbolKeys.begin(), kSymbolKeys.end(), key);
    return found != kSymbolKeys.end() ? static_cast<int>(found - kSymbolKeys.begin()) : kNoSymbol;
}

void forgetInput() {
    if (disp == nullptr) return;
    disp->clearKey();
    disp->ClearPointerRect();
}

}  // namespace

void Games::initQTE(int length, int value) {
    quickTime.symbols.clear();
    for (int i = 0; i < length; ++i)
        quickTime.symbols.push_back(static_cast<int8_t>(Ovin::getRand3(kSymbolCount)));
    quickTime.value = static_cast<int8_t>(value);
    quickTime.timer = kFirstPressTime;
    quickTime.position = 0;
    if (disp != nullptr) disp->clearKey();
}

QuickTimeResult Games::runQTE(int key, int /*pointer*/) {
    QuickTime& qte = quickTime;
    if (key != 0) {
        const auto& symbols = qte.symbols;
        const bool onSequence = qte.position >= 0 && qte.position < static_cast<int>(symbols.size());
        // A wrong key is dropped without moving the position or resetting the timer.
        if (onSequence && symbolOf(key) == symbols[static_cast<size_t>(qte.position)]) {
            if (qte.position + 1 == static_cast<int>(symbols.size())) return kQuickTimeDone;
            ++qte.position;
            qte.timer = kNextPressTime;
        }
        forgetInput();
    }
    // Starting from 30 without a right press, 29 calls return running and the 30th times out.
    if (qte.timer <= 1) {
        qte.timer = 0;
        return kQuickTimeTimedOut;
    }
    --qte.timer;
    dirtyFlags |= kDirtyRedraw;
    return kQuickTimeRunning;
}
