// A crowded stage for measuring what a busy frame costs: foes around the hero and spells in flight among
// them.

#include <algorithm>
#include <sstream>

#include "engine_appl/actors/Magic.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

constexpr int kFoeClass = 2;
/// The spell the crowd looses: the archers' arrow, which flies ahead until it hits or leaves the map.
constexpr int kArrowClass = 37;
constexpr int kArrowFlight = 0;
constexpr int kMostOfEach = 200;
/// The foes stand in rows of this many cells, on the hero's row and the rows beside it.
constexpr int kRowCells = 12;
constexpr int kRows = 3;
constexpr int kOverTheHeads = 90;

}  // namespace

bool Vekdisp::crowd(std::string_view arguments, std::string& error) {
    int foes = -1;
    int spells = -1;
    std::istringstream in{std::string(arguments)};
    in >> foes >> spells;
    std::string rest;
    if (!in || (in >> rest) || foes < 0 || spells < 0 || foes > kMostOfEach || spells > kMostOfEach) {
        error = "crowd takes the foes and the spells, up to 200 each: crowd FOES SPELLS";
        return false;
    }
    if (state != STATE_GAME || !game || game->noWorld || !game->player || !game->gamesData) {
        error = "crowd needs a game in play";
        return false;
    }
    const int foeTemplate = game->findTemplate(kFoeClass);
    if (foeTemplate < 0) {
        error = "this map has no foe to crowd it with";
        return false;
    }

    // Tops the crowd up to the counts asked for, so that it can be asked again as foes fall and arrows land.
    const Point hero = game->player->position();
    const Point heroCell = game->posToGrid(hero.x, hero.y);
    const auto standing = [](const std::unique_ptr<XObj>& npc) {
        return npc->objClass == kFoeClass && !npc->isHidden() && !npc->isDead(false);
    };
    for (int i = static_cast<int>(std::ranges::count_if(game->npcs, standing)); i < foes; ++i) {
        const Point cell{heroCell.x - kRowCells / 2 + i % kRowCells,
                         heroCell.y - 1 + (i / kRowCells) % kRows};
        game->addNpc(foeTemplate, cell, 0).setData(cell.x, cell.y, foeTemplate, 0, true);
    }
    std::vector<XObj*> archers;
    for (const auto& npc : game->npcs) {
        if (standing(npc)) archers.push_back(npc.get());
    }
    if (archers.empty()) return true;
    const auto flying = [](const std::unique_ptr<Magic>& spell) { return !spell->isFree(); };
    const int live = static_cast<int>(std::ranges::count_if(game->gamesData->magics, flying));
    for (int i = live; i < spells; ++i) {
        XObj& archer = *archers[static_cast<size_t>(i) % archers.size()];
        // Loosed over the heads of the crowd, so that the arrows fly across the screen before they land.
        const Point at = archer.position() - Point{0, kOverTheHeads};
        // A bolt plays the animation of its direction and faces it: the arrow's one flight faces left.
        game->gamesData->Qor_CreatMagic(at.x, at.y, kArrowFlight, kArrowClass, kSpellBolt, &archer);
    }
    return true;
}
