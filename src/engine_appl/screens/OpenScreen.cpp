/*
 * Maps game statuses to screens and keeps at most one of them open. Input comes through run, which
 * looks the status up in kScreens, lets open build the screen and has step pass the key on; draw
 * goes by nDrawClass instead and can build the screen too. Because a screen may call back into
 * clear or run from its own doKey, depth_ counts the nested steps, and retired_ holds closed
 * screens until the count is back at zero.
 */
#include "engine_appl/screens/OpenScreen.h"

#include <algorithm>
#include <iterator>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/UI_Combining.h"
#include "engine_appl/screens/UI_Death.h"
#include "engine_appl/screens/UI_Goods.h"
#include "engine_appl/screens/UI_LuckyDraw.h"
#include "engine_appl/screens/UI_Map.h"
#include "engine_appl/screens/UI_Pet.h"
#include "engine_appl/screens/UI_SelectMap.h"
#include "engine_appl/screens/UI_Shopping.h"
#include "engine_appl/screens/UI_Skill.h"
#include "engine_appl/screens/UI_StageClear.h"
#include "engine_appl/screens/UI_Status.h"
#include "engine_appl/screens/UI_System.h"
#include "engine_appl/screens/UI_Talent.h"
#include "engine_appl/screens/UI_Task.h"
#include "engine_appl/screens/UI_Title.h"
#include "engine_appl/screens/UI_WareHouse.h"
#include "engine_appl/world/Games.h"

namespace {

/// A screen's class, as its entry below names it: `&make<UI_Status>`.
template <class Screen>
std::unique_ptr<GameUI> make(Games& game) {
    return std::make_unique<Screen>(&game);
}

/// The same for a menu that shows and changes the hero, which does not open without one.
template <class Screen>
std::unique_ptr<GameUI> makeHeroMenu(Games& game) {
    return game.player ? std::make_unique<Screen>(&game) : nullptr;
}

/// The game statuses that open a screen, the screen each opens, and the class that is that screen. A screen
/// without a class cannot open: its status falls back to play.
struct ScreenEntry {
    int status = 0;
    ScreenId id = SCREEN_NONE;
    ScreenFactory make = nullptr;
};
constexpr ScreenEntry kScreens[] = {
    {GAME_STATUS_UI_STATUS, SCREEN_STATUS, &makeHeroMenu<UI_Status>},
    {GAME_STATUS_UI_GOODS, SCREEN_GOODS, &make<UI_Goods>},
    {GAME_STATUS_UI_SKILL, SCREEN_SKILL, &make<UI_Skill>},
    {GAME_STATUS_UI_TALENT, SCREEN_TALENT, &makeHeroMenu<UI_Talent>},
    {GAME_STATUS_UI_COMBINING, SCREEN_COMBINING, &make<UI_Combining>},
    {GAME_STATUS_UI_TASK, SCREEN_TASK, &make<UI_Task>},
    {GAME_STATUS_UI_TITLE, SCREEN_TITLE, &make<UI_Title>},
    {GAME_STATUS_UI_SYSTEM, SCREEN_SYSTEM, &make<UI_System>},
    {GAME_STATUS_UI_SHOPPING, SCREEN_SHOPPING, &make<UI_Shopping>},
    {GAME_STATUS_UI_WAREHOUSE, SCREEN_WAREHOUSE, &make<UI_WareHouse>},
    {GAME_STATUS_UI_MAP, SCREEN_MAP, &make<UI_Map>},
    {GAME_STATUS_UI_PET, SCREEN_PET, &makeHeroMenu<UI_Pet>},
    {GAME_STATUS_UI_SELECTMAP, SCREEN_SELECTMAP, &make<UI_SelectMap>},
    {GAME_STATUS_UI_STAGECLEAR, SCREEN_STAGECLEAR, &make<UI_StageClear>},
    {GAME_STATUS_UI_LUCKYDRAW, SCREEN_LUCKYDRAW, &make<UI_LuckyDraw>},
    {GAME_STATUS_UI_DEATH, SCREEN_DEATH, &make<UI_Death>},
};

const ScreenEntry* entryOfScreen(ScreenId id) {
    const auto* found = std::ranges::find(kScreens, id, &ScreenEntry::id);
    return found == std::end(kScreens) ? nullptr : found;
}

}  // namespace

ScreenId screenOfStatus(int status) {
    const auto* found = std::ranges::find(kScreens, status, &ScreenEntry::status);
    return found == std::end(kScreens) ? SCREEN_NONE : found->id;
}

OpenScreen::OpenScreen(Games& game) : game_(game) {}

OpenScreen::~OpenScreen() {
    clear();
}

void OpenScreen::run(int key, int pointer) {
    const ScreenId id = screenOfStatus(game_.gameStatus());
    // The status only matters while nothing is open: a screen already built goes on getting input
    // even if the status has changed. The fallback below also covers a factory that gives null, as
    // a hero menu does without a player.
    if (!screen_ && (id == SCREEN_NONE || !open(id))) {
        game_.screenMemory.nDrawClass = SCREEN_NONE;
        game_.setGameStatus(GAME_STATUS_PLAY);
        return;
    }
    step(key, pointer);
}

void OpenScreen::step(int key, int pointer) {
    ++depth_;
    screen_->doKey(key, pointer);
    --depth_;
    // Freed at the outermost level only: if screen A closes itself and steps B from its doKey, B's
    // step ends at depth 1 while A's code is still on the stack.
    if (depth_ == 0) retired_.clear();
}

void OpenScreen::draw(Ovin::Graphics& gfx) {
    const ScreenId id = game_.screenMemory.nDrawClass;
    if (id == SCREEN_NONE) return;
    if (!screen_ && !open(id)) return;
    screen_->drawUI(gfx);
}

void OpenScreen::clear() {
    // Reset even when nothing is built yet, or the next draw would build the screen that
    // nDrawClass still names.
    game_.screenMemory.nDrawClass = SCREEN_NONE;
    if (!screen_) return;
    // The play view comes back now, whoever closes the screen.
    screen_->close();
    // A screen may close itself from its own `doKey`; it is freed once that has returned.
    if (depth_ > 0) {
        // The move also leaves screen_ null, so a nested run can open the next screen.
        retired_.push_back(std::move(screen_));
    } else {
        screen_.reset();
    }
}

void OpenScreen::useClass(ScreenId id, ScreenFactory make) {
    std::erase_if(classes_, [id](const auto& entry) { return entry.first == id; });
    if (make) classes_.emplace_back(id, make);
}

bool OpenScreen::open(ScreenId id) {
    const auto own = std::ranges::find(classes_, id, &std::pair<ScreenId, ScreenFactory>::first);
    const ScreenEntry* entry = entryOfScreen(id);
    // A class set by useClass goes before the table's, and can also serve an id the table lacks.
    const ScreenFactory make = own != classes_.end() ? own->second : entry ? entry->make : nullptr;
    if (!make) return false;
    // Set before the factory runs, so the screen's constructor already finds its own id there; id_
    // is filled in only after construction.
    game_.screenMemory.nDrawClass = id;
    screen_ = make(game_);
    if (!screen_) {
        game_.screenMemory.nDrawClass = SCREEN_NONE;
        return false;
    }
    screen_->id_ = id;
    return true;
}
