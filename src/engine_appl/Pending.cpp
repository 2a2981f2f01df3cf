// Temporary: definitions still being written. Each is removed as its real one lands.
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Node.h"

#include "engine_appl/actors/Magic.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HeroHud.h"
#include "engine_appl/hero/SkillTimers.h"
#include "engine_appl/hero/UltimateEffect.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/save/RMSMg.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/OpenScreen.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {
// Aborting at the call keeps an unwritten method from passing as one that worked. The name goes to
// stderr first, since nothing runs after the abort.
[[noreturn]] void pending(const char* what) {
    std::fprintf(stderr, "not written yet: %s\n", what);
    std::abort();
}
}  // namespace

// It has to be a macro: `__func__` names the function it is expanded in, so `doKey` reports itself
// and not `pending`.
#define PENDING pending(__func__)

GameUI::~GameUI() = default;
void GameUI::doKey(int, int) {
    PENDING;
}
void GameUI::onKey(int) {
    PENDING;
}
void GameUI::onRelease(int) {
    PENDING;
}
