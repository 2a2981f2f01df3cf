// The set-up commands of a test host: each puts the game where a test wants it (a hero chosen, a map entered,
// a purse filled) before the touches that it prepares. One table names them; the playtest host's help lists
// their arguments.

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <sstream>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/Equipment.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"

namespace {

/// The choices that the hero choice stores for each class.
constexpr int8_t kChoiceOfFirstClass = 2;
constexpr int8_t kChoiceOfSecondClass = 1;
constexpr int kMostLevel = 99;
/// The highest state that a script's words can be tagged with.
constexpr int kMaxObjectState = 15;
/// A skill button that holds nothing.

/// The whole of `text` as a number; nothing when it is not one.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Reads every one of `values` from `arguments`, and nothing else; false when they are not all there.
template <size_t count>
bool readAll(std::string_view arguments, std::array<int, count>& values) {
    std::istringstream in{std::string(arguments)};
    for (int& value : values) in >> value;
    std::string rest;
    return in && !(in >> rest);
}

bool inPlay(const Vekdisp& display) {
    return display.state == STATE_GAME && display.game && !display.game->noWorld && display.game->player;
}

XPlayer* heroOf(Vekdisp& display) {
    return display.game ? display.game->player.get() : nullptr;
}

bool refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

/// "hero 0|1": the class that every new game takes; "hero choose" brings the hero choice back.
bool presetHero(Vekdisp& display, std::string_view argument, std::string& error) {
    if (argument == "choose") {
        display.presetChoice.reset();
        return true;
    }
    if (argument != "0" && argument != "1") return refuse(error, "hero takes 0, 1 or choose");
    display.presetChoice = argument == "0" ? kChoiceOfFirstClass : kChoiceOfSecondClass;
    return true;
}

/// "display STATE_...": enters the display state of that name.
bool enterDisplay(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<DisplayState> named = Vekdisp::stateNamed(argument);
    if (!named) return refuse(error, "no display state named '" + std::string(argument) + "'");
    display.enterState(*named);
    return true;
}

/// "travel MAP X Y": the hero enters the map at that cell, as a gate would take him.
bool travel(Vekdisp& display, std::string_view arguments, std::string& error) {
    std::array<int, 3> values{};
    if (!readAll(arguments, values)) return refuse(error, "travel takes a map and a cell: travel MAP X Y");
    if (!inPlay(display) || !display.game->share) return refuse(error, "travel needs a game in play");
    Games& game = *display.game;
    const auto [map, x, y] = values;
    game.share->Transport(map, x, y, game.player->nByteData[bd_moveDir]);
    // A gate's travel runs in a step, at whose end the figures of the map left go; between steps nothing is
    // running them, so they go now rather than live on beside the new map's pictures.
    game.freeRetired();
    if (game.noWorld || game.mapId != map)
        return refuse(error, "map " + std::to_string(map) + " cannot be entered");
    return true;
}

/// "gold N" and "diamonds N": the purse holds that much of the coin.
template <int Games::*coin>
bool fillPurse(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> amount = wholeNumber(argument);
    if (!amount || *amount < 0 || *amount > kMaxCurrency || !display.game)
        return refuse(error, (coin == &Games::nMoney ? "gold" : "diamonds") +
                                 std::string(" takes an amount, with a game"));
    (*display.game).*coin = *amount;
    return true;
}

/// "hudflags N": the HUD's features that the hero has been shown, as bits.
bool setHudFlags(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> flags = wholeNumber(argument);
    XPlayer* hero = heroOf(display);
    if (!flags || *flags < 0 || *flags > kMaxCurrency || !hero)
        return refuse(error, "hudflags takes a number, with a game");
    hero->uiFlags = static_cast<uint32_t>(*flags);
    return true;
}

/// "hp N": leaves the hero this many hit points, at most his maximum.
bool setHeroHp(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> hp = wholeNumber(argument);
    if (!hp || *hp < 1) return refuse(error, "hp takes a number of hit points from 1 on");
    if (!inPlay(display)) return refuse(error, "hp needs a game in play");
    XPlayer& hero = *display.game->player;
    hero.nIntData[id_hp] = std::min(*hp, hero.maxHp());
    return true;
}

/// "rage N": the rage gauge holds that much.
bool setRage(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> rage = wholeNumber(argument);
    XPlayer* hero = heroOf(display);
    if (!rage || !hero || *rage < 0 || *rage > hero->rageGauge.getResourceMaxQuantity())
        return refuse(error, "rage takes an amount up to the gauge's, with a hero");
    hero->rageGauge.setResourceQuantity(*rage);
    return true;
}

/// "level N": only the number; what a level brings with it is left as it was.
bool setLevel(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> level = wholeNumber(argument);
    XPlayer* hero = heroOf(display);
    if (!level || *level < 1 || *level > kMostLevel || !hero)
        return refuse(error, "level takes 1 to " + std::to_string(kMostLevel) + ", with a hero");
    hero->nShortData[sd_level] = static_cast<int16_t>(*level);
    hero->levelLabelDirty = true;
    return true;
}

/// "exp N": experience as a kill gives it, with the level-ups that it brings.
bool grantExp(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> amount = wholeNumber(argument);
    XPlayer* hero = heroOf(display);
    if (!amount || *amount < 1 || *amount > kMaxCurrency || !hero)
        return refuse(error, "exp takes an amount from 1 on, with a hero");
    hero->addExp(*amount);
    return true;
}

/// "skill ROW BUTTON": the hero learns the skill of that row, if he has not, and holds it on that button.
bool learnSkill(Vekdisp& display, std::string_view arguments, std::string& error) {
    std::array<int, 2> values{};
    const bool read = readAll(arguments, values);
    const auto [row, button] = values;
    XPlayer* hero = heroOf(display);
    const int firstRow = display.game ? display.game->heroClass * kSkillsPerClass : 0;
    if (!read || !hero || row < firstRow || row >= firstRow + kSkillsPerClass ||
        !hasIndex(hero->skillSlots, row) || button < 0 || button >= kSkillButtonCount)
        return refuse(error, "skill takes a row of the hero's class and a button 0 to 2, with a hero");
    SkillSlot& skill = hero->skillSlots[static_cast<size_t>(row)];
    skill.level = std::max<int8_t>(skill.level, 1);
    hero->holdSkill(button, row);
    return true;
}

/// "give KIND ROW COUNT": an item granted as loot would grant it, without a message; KIND as a grant names
/// it: 0 equipment, 5 material, 6 goods.
bool giveItem(Vekdisp& display, std::string_view arguments, std::string& error) {
    std::array<int, 3> values{};
    const bool read = readAll(arguments, values);
    const auto [kind, row, count] = values;
    XPlayer* hero = heroOf(display);
    if (!read || row < 0 || count < 1 || !hero || !hero->addObj(row, kind, count, false, false))
        return refuse(error, "give takes a kind, a row and a count that the bag takes, with a game");
    return true;
}

/// "item CATEGORY ROW [COUNT]": a piece of equipment (0), or goods (1) or materials (2) of a row, put into
/// the bag as a purchase would.
bool addToBag(Vekdisp& display, std::string_view arguments, std::string& error) {
    std::istringstream in{std::string(arguments)};
    int category = -1;
    int row = -1;
    int count = 1;
    in >> category >> row;
    if (!(in >> count)) count = 1;
    const bool known = category >= ITEM_CATEGORY_EQUIP && category <= ITEM_CATEGORY_MATERIAL && row >= 0;
    if (!known || count < 1 || !heroOf(display) ||
        addItem(itemOfRow(static_cast<ItemCategory>(category), row), count) != AddResult::Added)
        return refuse(error, "item takes a category 0 to 2, a row and a count, with room in the bag");
    return true;
}

/// "wear ROW": a new piece of equipment of that row, put on from the bag as its screen does it.
bool wear(Vekdisp& display, std::string_view argument, std::string& error) {
    const std::optional<int> row = wholeNumber(argument);
    XPlayer* hero = heroOf(display);
    if (!row || *row < 0 || !hero || addItem(itemOfRow(ITEM_CATEGORY_EQUIP, *row), 1) != AddResult::Added ||
        !equipFromBag(static_cast<int>(hero->bagItems.size()) - 1))
        return refuse(error, "wear takes an equipment row, with room in the bag");
    return true;
}

/// "bosspower on|off": the strong opening mode, which seals the skill, talent and forge tabs.
bool setBossPower(Vekdisp& display, std::string_view argument, std::string& error) {
    XPlayer* hero = heroOf(display);
    if ((argument != "on" && argument != "off") || !hero)
        return refuse(error, "bosspower takes on or off, with a hero");
    hero->bossPowerMode = argument == "on";
    return true;
}

/// "quit": asks the question of the game's own menu; the answer is the player's.
bool askToQuit(Vekdisp& display, std::string_view argument, std::string& error) {
    if (!argument.empty()) return refuse(error, "quit takes nothing");
    if (display.state != STATE_GAME || !display.game || display.game->noWorld)
        return refuse(error, "quit needs a game in play");
    display.game->quitGame();
    return true;
}

/// "objstate MAP EVENT STATE": the object of that event on that map takes the state, as a script elsewhere
/// sets it (a foe's fall that opens a townsman's quest); its map's next entry shows it.
bool setObjectState(Vekdisp& display, std::string_view arguments, std::string& error) {
    std::array<int, 3> values{};
    const bool read = readAll(arguments, values);
    const auto [map, object, value] = values;
    Games* game = display.game.get();
    const bool known = read && game && map >= 0 && map < static_cast<int>(game->mapObjStates.size()) &&
                       object >= 0 &&
                       object < static_cast<int>(game->mapObjStates[static_cast<size_t>(map)].size());
    if (!known || value < kObjectStateInitial || value > kMaxObjectState)
        return refuse(error,
                      "objstate takes a map, an event of its objects and a state 1 to 15, with a game");
    game->getSetNPCStatus(map, object, value, true);
    return true;
}

/// A command that has a file of its own.
template <bool (Vekdisp::*command)(std::string_view, std::string&)>
bool byMember(Vekdisp& display, std::string_view arguments, std::string& error) {
    return (display.*command)(arguments, error);
}

struct SetUpCommand {
    std::string_view name;
    bool (*run)(Vekdisp& display, std::string_view arguments, std::string& error);
};

constexpr SetUpCommand kSetUpCommands[] = {
    {"hero", presetHero},
    {"display", enterDisplay},
    {"travel", travel},
    {"crowd", byMember<&Vekdisp::crowd>},
    {"spawn", byMember<&Vekdisp::spawn>},
    {"gold", fillPurse<&Games::nMoney>},
    {"diamonds", fillPurse<&Games::nDiamonds>},
    {"hudflags", setHudFlags},
    {"hp", setHeroHp},
    {"rage", setRage},
    {"level", setLevel},
    {"exp", grantExp},
    {"skill", learnSkill},
    {"give", giveItem},
    {"item", addToBag},
    {"wear", wear},
    {"bosspower", setBossPower},
    {"objstate", setObjectState},
    {"quit", askToQuit},
};

}  // namespace

bool Vekdisp::setUp(const std::string& command, std::string& error) {
    const std::string_view line = command;
    const size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string_view arguments =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    const auto* known = std::ranges::find(kSetUpCommands, name, &SetUpCommand::name);
    if (known == std::end(kSetUpCommands)) return refuse(error, "unknown set-up command: " + command);
    return known->run(*this, arguments, error);
}
