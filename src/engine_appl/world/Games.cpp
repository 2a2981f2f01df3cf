#include "engine_appl/world/Games.h"

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"

Games* g = nullptr;

namespace {

/// The display text that holds the world's own lines, one a line.
constexpr int kWorldTextEntry = 8;
constexpr size_t kMaxWorldTexts = 256;

// The status record: field n below 4 is byte n of word 1, fields 4 and 5 the halves of word 2.
constexpr int kByteFields = 4;
constexpr int kByteWord = 1;
constexpr int kHalfWord = 2;

}  // namespace

Games::Games(int mapCount) : mapObjStates(static_cast<size_t>(std::max(mapCount, 0))) {
    g = this;
    if (disp) {
        screenRect = Rect::sized(0, 0, disp->decWidth, disp->decHeight);
        if (kWorldTextEntry < static_cast<int>(disp->textTable.size())) {
            std::string& source = disp->textTable[kWorldTextEntry];
            texts = Vekdisp::splitString(source, '\n');
            if (texts.size() > kMaxWorldTexts) texts.resize(kMaxWorldTexts);
            source.clear();
        }
    }
}

Games::~Games() {
    if (g == this) g = nullptr;
}

std::unique_ptr<Games, void (*)(Games*)> makeWorld(int mapCount) {
    return {std::make_unique<Games>(mapCount).release(),
            [](Games* world) { std::default_delete<Games>{}(world); }};
}

int Games::getSetStatus(int index, int value, bool set) {
    const bool isByte = index >= 0 && index < kByteFields;
    const bool isHalf = index == STATUS_SCRIPT_VALUE || index == STATUS_SYSTEM_VALUE;
    if (!isByte && !isHalf) return 0;
    const int shift = isByte ? 8 * index : 16 * (index - STATUS_SCRIPT_VALUE);
    const uint32_t mask = (isByte ? 0xFFu : 0xFFFFu) << shift;
    auto& word = reinterpret_cast<uint32_t&>(status[isByte ? kByteWord : kHalfWord]);
    if (!set) return static_cast<int>((word & mask) >> shift);
    word = (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    return 0;
}

const std::string& Games::text(int line) const {
    static const std::string none;
    return line >= 0 && line < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(line)] : none;
}

int Games::getRand(int n) {
    return Ovin::getRand3(n);
}
