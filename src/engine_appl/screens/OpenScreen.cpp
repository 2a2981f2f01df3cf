#include "engine_appl/screens/OpenScreen.h"

#include <algorithm>
#include <iterator>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/Games.h"

namespace {

/// A screen's class, as its entry below names it: `&make<UI_Status>`.
template <class Screen>
std::unique_ptr<GameUI> make(Games& game) {
    return std::make_unique<Screen>(&game);
}

/// The game statuses that open a screen, the screen each opens, and the class that is that screen. A screen
/// without a class cannot open: its status falls back to play.
struct ScreenEntry {
    int status = 0;
    ScreenId id = SCREEN_NONE;
    ScreenFactory make = nullptr;
};
constexpr ScreenEntry kScreens[] = {
    {GAME_STATUS_UI_STATUS, SCREEN_STATUS, nullptr},
    {GAME_STATUS_UI_GOODS, SCREEN_GOODS, nullptr},
    {GAME_STATUS_UI_SKILL, SCREEN_SKILL, nullptr},
    {GAME_STATUS_UI_TALENT, SCREEN_TALENT, nullptr},
    {GAME_STATUS_UI_COMBINING, SCREEN_COMBINING, nullptr},
    {GAME_STATUS_UI_TASK, SCREEN_TASK, nullptr},
    {GAME_STATUS_UI_TITLE, SCREEN_TITLE, nullptr},
    {GAME_STATUS_UI_SYSTEM, SCREEN_SYSTEM, nullptr},
    {GAME_STATUS_UI_SHOPPING, SCREEN_SHOPPING, nullptr},
    {GAME_STATUS_UI_WAREHOUSE, SCREEN_WAREHOUSE, nullptr},
    {GAME_STATUS_UI_MAP, SCREEN_MAP, nullptr},
    {GAME_STATUS_UI_PET, SCREEN_PET, nullptr},
    {GAME_STATUS_UI_SELECTMAP, SCREEN_SELECTMAP, nullptr},
    {GAME_STATUS_UI_STAGECLEAR, SCREEN_STAGECLEAR, nullptr},
    {GAME_STATUS_UI_LUCKYDRAW, SCREEN_LUCKYDRAW, nullptr},
    {GAME_STATUS_UI_DEATH, SCREEN_DEATH, nullptr},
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
    if (depth_ == 0) retired_.clear();
}

void OpenScreen::draw(Ovin::Graphics& gfx) {
    const ScreenId id = game_.screenMemory.nDrawClass;
    if (id == SCREEN_NONE) return;
    if (!screen_ && !open(id)) return;
    screen_->drawUI(gfx);
}

void OpenScreen::clear() {
    game_.screenMemory.nDrawClass = SCREEN_NONE;
    if (!screen_) return;
    // The play view comes back now, whoever closes the screen.
    screen_->close();
    // A screen may close itself from its own `doKey`; it is freed once that has returned.
    if (depth_ > 0) {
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
    const ScreenFactory make = own != classes_.end() ? own->second : entry ? entry->make : nullptr;
    if (!make) return false;
    game_.screenMemory.nDrawClass = id;
    screen_ = make(game_);
    screen_->id_ = id;
    return true;
}
