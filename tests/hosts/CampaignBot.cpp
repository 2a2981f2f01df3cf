#include "CampaignBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

namespace {

using nlohmann::json;

constexpr int kPlayStatus = 4;
constexpr int kDeathStatus = 44;
enum Screen { kNoScreen = -1, kStageSelectScreen = 26, kShopScreen = 31 };
/// The screens on which a walk in town ends: the shop, and the stage select that the gate opens.
constexpr int kWalkEndScreens[] = {kShopScreen, kStageSelectScreen};
constexpr int kTileSize = 32;
constexpr int kFramesAStep = 6;
constexpr int kFramesASecond = 60;
/// The game stands still for no longer than this while it is played.
constexpr int kStallFrames = 30 * kFramesASecond;
/// Steps the fighter may take on an attempt at a stage (about twenty minutes of play).
constexpr int kMostFightSteps = 12000;
/// Steps a walk to one cell of a town may take; the steps without moving that count as held up, the steps
/// of the sidestep that follows, and the hold-ups after which the walk has failed.
constexpr int kMostWalkSteps = 200;
constexpr int kSidestepAfter = 3;
constexpr int kSidestepSteps = 4;
constexpr int kMostHoldUps = 12;
/// How near the centre of a cell a walk ends, in map pixels.
constexpr int kNearCell = 12;
constexpr int kStickReach = 60;
/// Frames the game is waited on for a change it was asked for, and the slice it is waited in.
constexpr int kMostWaitFrames = 900;
constexpr int kWaitSlice = 10;

using At = CampaignBot::Cell;

/// Where a talk box pages on, a question's two answers, a choice's first option and a notice's close.
constexpr At kTalkNext{200, 450};
constexpr At kAnswerYes{315, 236};
constexpr At kAnswerNo{574, 236};
constexpr At kFirstOption{462, 172};
/// The box of a script's choice, which answers with an option.
constexpr int kChoiceBox = 31;
constexpr At kNoticeClose{444, 292};
constexpr int kMostTalkTaps = 24;
/// The title's first entry starts a new game.
constexpr At kNewGame{703, 248};

/// A town: its number, the row that its paths leave from, and the paths from that row to the stage gate and
/// to the shopkeeper, in cells; the last cell of each is the one that opens the screen.
struct Town {
    int map;
    int laneRow;
    std::vector<At> gate;
    std::vector<At> shop;
};
const Town kTowns[] = {
    {4, 16, {{10, 16}, {10, 11}}, {{35, 16}, {35, 11}, {30, 11}, {30, 9}}},
    {112, 16, {{34, 16}, {34, 14}}, {{27, 16}, {27, 11}, {27, 10}}},
};

// The menu: the button that opens it on the attribute tab, its tabs and its return button.
constexpr At kMenuButton{879, 42};
constexpr At kReturnButton{810, 36};
/// Taps on the return button that close a menu from its deepest page.
constexpr int kMostCloseTaps = 3;
constexpr int kFirstTabX = 82, kTabStep = 64, kTabY = 36;
enum Tab { kAttributeTab = 0, kBagTab = 1, kSkillTab = 2, kTalentTab = 3 };
// The bag: a slot lists the bag's pieces of its type; the cells of a page, and the buttons.
constexpr int kEquipViews = 5;
constexpr At kViewSlots[] = {{94, 150}, {94, 240}, {94, 330}, {262, 150}, {262, 240}, {262, 330}};
/// The slot that lists the goods, tapped between two choices so that none is taken for a second tap.
constexpr size_t kGoodsView = 5;
constexpr int kBagColumns = 5, kBagCellsAPage = 10;
constexpr int kFirstBagX = 344, kFirstBagY = 135, kBagStep = 55;
constexpr At kBagNextPage{541, 230};
constexpr At kWear{356, 306};
constexpr At kSell{552, 306};
/// Pieces sold at most on one visit.
constexpr int kMostSales = 30;
// The shop: the large potion's cell, the quantity's "+", and the buy button.
constexpr At kPotionCell{301, 270};
constexpr At kMoreOfIt{754, 370};
constexpr int kPotionsABuy = 5;
constexpr int kPotionPrice = 100;
constexpr int kMostShopApproaches = 2;
constexpr At kBuy{644, 440};
// The skill screen: a family's tab, the first icon of its first row and the step between icons, and the
// learn and equip buttons. A button's skill is a row of its tab's eight.
constexpr At kFirstSkillTab{124, 105};
constexpr int kSkillTabStep = 120;
constexpr At kFirstSkillIcon{139, 203};
constexpr int kSkillIconStep = 70;
constexpr int kSkillsATab = 8, kIconsARow = 4;
constexpr int kSkillButtons = 3;
constexpr At kLearnSkill{574, 368};
constexpr At kEquipSkill{714, 368};
/// From this level the second skill of the first family is learnt and put on the first button.
constexpr int kSecondSkillLevel = 5;
constexpr int kSecondSkillRow = 1;
// The talent screen: its four talents and the raise-for-gold button, what a raise costs, and the raises
// on one visit.
constexpr At kTalents[] = {{168, 214}, {328, 214}, {168, 364}, {328, 364}};
constexpr At kRaiseTalent{560, 428};
constexpr int kTalentPrice = 1000;
constexpr int kTalentRaises = 3;
// The attribute screen's training for gold.
constexpr At kTrainForGold{348, 444};
constexpr int kTrainings = 8;
/// Gold kept back from the lessons for the next visit's potions.
constexpr int kReserve = kPotionsABuy * kPotionPrice;
// The stage select: its page arrows, the first card and the step between cards, the first difficulty
// button and the step between them.
constexpr At kPreviousPage{49, 162};
constexpr At kNextPage{839, 162};
constexpr int kStagesAPage = 3, kPages = 6;
constexpr At kFirstCard{204, 162};
constexpr int kCardStep = 240;
constexpr At kFirstDifficulty{164, 455};
constexpr int kDifficultyStep = 110;
// The death panel: revive, give up, and the give-up question's answer. Maps below this revive for
// experience; the rest ask diamonds, which the bot does not spend.
constexpr At kRevive{392, 340};
constexpr At kGiveUp{582, 340};
constexpr At kGiveUpAnswer{462, 250};
constexpr int kFirstDiamondReviveMap = 5;
/// The guide that shows the ultimate, and the frames that the ultimate plays for.
constexpr const char* kUltimateGuide = "ultimate";
constexpr int kUltimateFrames = 240;

std::string command(const char* verb, At at) {
    return std::string(verb) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
}

const Town* townOf(int map) {
    const auto* found = std::ranges::find(kTowns, map, &Town::map);
    return found == std::end(kTowns) ? nullptr : found;
}

bool inTown(const json& now) {
    return townOf(now["map"].get<int>()) != nullptr;
}

/// What the bot watches for a change: where everyone stands and how they fare, and what is shown.
std::string look(const json& now) {
    std::string seen = now["map"].dump() + now["screen"].dump() + now["status"].dump() +
                       now["dialog"].dump() + now["hero"].dump();
    for (const json& npc : now["npcs"]) seen += npc["hp"].dump() + npc["alive"].dump();
    return seen;
}

}  // namespace

bool CampaignBot::ok(const json& answer, std::string& why) {
    if (!StageFighter::ok(answer, why)) return false;
    if (answer.contains("frame")) frame_ = answer["frame"].get<int>();
    return true;
}

bool CampaignBot::say(const std::string& line, std::string& why) {
    return ok(host_.say(line), why);
}

bool CampaignBot::tap(Cell at, int after, std::string& why) {
    return say(command("tap", at), why) && say("frames " + std::to_string(after), why);
}

bool CampaignBot::state(json& now, std::string& why) {
    now = host_.say("state");
    if (!ok(now, why)) return false;
    if (!now["faults"].empty()) {
        why = "faults: " + now["faults"].dump();
        return false;
    }
    return true;
}

bool CampaignBot::watch(const json& now, std::string& why) {
    std::string seen = look(now);
    if (seen != lastLook_) {
        lastLook_ = std::move(seen);
        lastChange_ = frame_;
        return true;
    }
    if (frame_ - lastChange_ < kStallFrames) return true;
    why = "nothing changed for " + std::to_string(kStallFrames / kFramesASecond) + " s on map " +
          now["map"].dump() + ", screen " + now["screen"].dump() + ", hero " + now["hero"].dump();
    return false;
}

bool CampaignBot::newGame(std::string& why) {
    if (!say("frames 300", why) || !tap(kNewGame, 600, why)) return false;
    json now;
    if (!state(now, why)) return false;
    if (now["status"] != kPlayStatus || !inTown(now)) {
        why = "the new game did not start in town: " + now.dump();
        return false;
    }
    place_ = Place::Lane;
    return true;
}

bool CampaignBot::closeTalk(std::string& why, bool yes) {
    json now;
    std::string lastText;
    int unchanged = 0;
    for (int count = 0; count < kMostTalkTaps; ++count) {
        if (!state(now, why)) return false;
        if (now["dialog"].is_null()) return true;
        const std::string text = now["dialog"]["text"].get<std::string>();
        unchanged = text == lastText ? unchanged + 1 : 0;
        lastText = text;
        // A page that a tap below does not turn is a question, answered, or a notice, closed.
        const At answer = now["dialog"]["id"] == kChoiceBox ? kFirstOption : yes ? kAnswerYes : kAnswerNo;
        const At at = unchanged == 0 ? kTalkNext : unchanged == 1 ? answer : kNoticeClose;
        if (!tap(at, 20, why)) return false;
    }
    why = "a talk that does not close: " + now["dialog"].dump();
    return false;
}

bool CampaignBot::walkToCell(Cell cell, bool opens, std::string& why) {
    const int x = cell.x * kTileSize + kTileSize / 2, y = cell.y * kTileSize + kTileSize / 2;
    bool down = false;
    int stuck = 0, holdUps = 0, sidestep = 0;
    double side = 1;
    std::optional<Cell> last;
    json now;
    const auto lift = [&] { return !down || say("up 1", why); };
    for (int count = 0; count < kMostWalkSteps; ++count) {
        if (!state(now, why)) return false;
        if (std::ranges::find(kWalkEndScreens, now["screen"].get<int>()) != std::end(kWalkEndScreens)) {
            if (opens) return lift();
            // Brushed on the way past: the screen is closed again.
            if (!lift() || !tap(kReturnButton, kWaitSlice, why)) return false;
            down = false;
            continue;
        }
        if (!now["dialog"].is_null()) {
            // A townsman spoken to on the way asks nothing of the hero that he wants.
            if (!lift() || !closeTalk(why, false)) return false;
            down = false;
            continue;
        }
        const Cell hero{now["hero"]["x"].get<int>(), now["hero"]["y"].get<int>()};
        const double dx = x - hero.x, dy = y - hero.y, length = std::hypot(dx, dy);
        if (length <= kNearCell) return lift();
        stuck = last && last->x == hero.x && last->y == hero.y ? stuck + 1 : 0;
        last = hero;
        // Held up (by a townsman in the way, or the corner of a building), it rounds the obstacle across
        // the way it was going, to one side and the next time to the other.
        if (stuck >= kSidestepAfter) {
            stuck = 0;
            if (++holdUps > kMostHoldUps) {
                why = "stuck in town at " + std::to_string(hero.x) + ", " + std::to_string(hero.y) +
                      " on the way to cell " + std::to_string(cell.x) + ", " + std::to_string(cell.y);
                return false;
            }
            sidestep = kSidestepSteps;
            side = -side;
        }
        const auto stick = now["hud"].find("joystick");
        if (stick == now["hud"].end()) {
            if (!say("frames " + std::to_string(kFramesAStep), why)) return false;
            continue;
        }
        double pushX = dx / length, pushY = dy / length;
        if (sidestep > 0) {
            // Held up at the townsman it means to speak to, it steps back and walks into him again.
            --sidestep;
            std::tie(pushX, pushY) =
                opens ? std::pair{-pushX, -pushY} : std::pair{-pushY * side, pushX * side};
        }
        const At to{(*stick)[0].get<int>() + static_cast<int>(std::lround(pushX * kStickReach)),
                    (*stick)[1].get<int>() + static_cast<int>(std::lround(pushY * kStickReach))};
        if (!say(command(down ? "move 1" : "down 1", to), why)) return false;
        down = true;
        if (!say("frames " + std::to_string(kFramesAStep), why)) return false;
    }
    why = "a walk in town to cell " + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
          " that does not arrive";
    return false;
}

bool CampaignBot::walkTo(Place place, std::string& why) {
    json now;
    if (!state(now, why)) return false;
    const Town* town = townOf(now["map"].get<int>());
    if (!town) {
        why = "not in a town: map " + now["map"].dump();
        return false;
    }
    const auto pathOf = [&](Place of) -> std::span<const At> {
        return of == Place::Gate ? town->gate : of == Place::Shop ? town->shop : std::span<const At>{};
    };
    // Back along the path it stands at the end of (short of the cell that opened a screen there), or
    // straight onto the lane, then out along the new one.
    std::span<const At> back = pathOf(place_);
    if (!back.empty()) back = back.first(back.size() - 1);
    for (auto cell = back.rbegin(); cell != back.rend(); ++cell) {
        if (!walkToCell(*cell, false, why)) return false;
    }
    if (back.empty()) {
        const int column = now["hero"]["x"].get<int>() / kTileSize;
        if (!walkToCell({column, town->laneRow}, false, why)) return false;
    }
    place_ = Place::Lane;
    const std::span<const At> out = pathOf(place);
    for (size_t index = 0; index < out.size(); ++index) {
        if (!walkToCell(out[index], index + 1 == out.size(), why)) return false;
    }
    place_ = place;
    return true;
}

bool CampaignBot::openMenuTab(int tab, std::string& why) {
    json now;
    // The menu button answers only while the HUD shows it, which it does not while the hero is still
    // entering a map: a tap then would leave the menu shut and every step after it would miss.
    for (int waited = 0; waited < kMostWaitFrames; waited += kWaitSlice) {
        if (!state(now, why)) return false;
        if (now["screen"] != kNoScreen) break;
        const bool shown = now["hud"].contains("menu");
        if (!(shown ? tap(kMenuButton, kWaitSlice, why) : say("frames " + std::to_string(kWaitSlice), why)))
            return false;
    }
    if (now["screen"] == kNoScreen) {
        why = "the menu does not open: " + now.dump();
        return false;
    }
    return tap({kFirstTabX + kTabStep * tab, kTabY}, kWaitSlice, why) && closeTalk(why);
}

bool CampaignBot::closeMenu(std::string& why) {
    json now;
    for (int count = 0; count < kMostCloseTaps; ++count) {
        if (!state(now, why)) return false;
        if (now["screen"] == kNoScreen && now["dialog"].is_null()) return true;
        if (!closeTalk(why) || !tap(kReturnButton, kWaitSlice, why)) return false;
    }
    why = "a menu that does not close: screen " + now["screen"].dump();
    return false;
}

bool CampaignBot::ready(std::string& why) {
    return closeTalk(why) && dress(why) && shop(why) && study(why);
}

bool CampaignBot::dress(std::string& why) {
    if (!openMenuTab(kBagTab, why)) return false;
    json now;
    // Picks a view's entry afresh: another slot first, so that neither tap is taken for a second one.
    const auto pick = [&](size_t view, size_t index) {
        const At other = kViewSlots[kGoodsView], slot = kViewSlots[view];
        if (!tap(other, 4, why) || !tap(slot, 4, why)) return false;
        for (size_t page = 0; page < index / kBagCellsAPage; ++page) {
            if (!tap(kBagNextPage, 4, why)) return false;
        }
        const int cell = static_cast<int>(index % kBagCellsAPage);
        return tap(
            {kFirstBagX + kBagStep * (cell % kBagColumns), kFirstBagY + kBagStep * (cell / kBagColumns)}, 4,
            why);
    };
    // A view's pieces in the order it lists them: their bag entries.
    const auto listed = [&](size_t view) {
        std::vector<json> pieces;
        for (const json& piece : now["bagPieces"]) {
            if (piece["type"] == static_cast<int>(view) + 1) pieces.push_back(piece);
        }
        return pieces;
    };
    const auto unwearable = [&](int row) { return std::ranges::find(unwearable_, row) != unwearable_.end(); };
    for (size_t view = 0; view < kEquipViews; ++view) {
        // The best piece of the view that the hero can wear, when it is better than what he wears.
        if (!state(now, why)) return false;
        const int level = now["hero"]["level"].get<int>();
        const std::vector<json> pieces = listed(view);
        std::optional<size_t> best;
        int bestLevel = now["wornLevels"][view].get<int>();
        for (size_t index = 0; index < pieces.size(); ++index) {
            const int needs = pieces[index]["level"].get<int>();
            if (needs > bestLevel && needs <= level && !unwearable(pieces[index]["row"].get<int>())) {
                best = index;
                bestLevel = needs;
            }
        }
        if (best) {
            const int row = pieces[*best]["row"].get<int>();
            if (!pick(view, *best) || !tap(kWear, kWaitSlice, why) || !closeTalk(why) || !state(now, why))
                return false;
            if (now["worn"][view] != row + 1) unwearable_.push_back(row);
        }
        // What is outgrown, or cannot be worn, is sold, from the end of the list so that the rest keep
        // their cells.
        for (int sales = 0; sales < kMostSales; ++sales) {
            if (!state(now, why)) return false;
            const std::vector<json> left = listed(view);
            const int worn = now["wornLevels"][view].get<int>();
            std::optional<size_t> sold;
            for (size_t index = left.size(); index-- > 0;) {
                if (left[index]["level"].get<int>() < worn || unwearable(left[index]["row"].get<int>())) {
                    sold = index;
                    break;
                }
            }
            if (!sold) break;
            const size_t before = now["bagPieces"].size();
            if (!pick(view, *sold) || !tap(kSell, kWaitSlice, why) || !closeTalk(why) || !state(now, why))
                return false;
            if (now["bagPieces"].size() >= before) break;
        }
    }
    return closeMenu(why);
}

bool CampaignBot::shop(std::string& why) {
    json now;
    if (!state(now, why)) return false;
    if (now["gold"].get<int>() < kPotionsABuy * kPotionPrice) return true;
    if (!walkTo(Place::Shop, why) || !closeTalk(why) || !state(now, why)) return false;
    // Come to a stop beside the shopkeeper without a word, the hero steps back and walks into him again; a
    // shop that will not open is left for the next visit.
    const std::span<const At> path = townOf(now["map"].get<int>())->shop;
    for (int again = 0; again < kMostShopApproaches && now["screen"] != kShopScreen; ++again) {
        const At back = path[path.size() - 2], shopkeeper = path.back();
        if (!walkToCell(back, false, why) || !walkToCell(shopkeeper, true, why) || !closeTalk(why) ||
            !state(now, why))
            return false;
    }
    if (now["screen"] != kShopScreen) return true;
    if (!tap(kPotionCell, 4, why)) return false;
    for (int more = 1; more < kPotionsABuy; ++more) {
        if (!tap(kMoreOfIt, 4, why)) return false;
    }
    const int gold = now["gold"].get<int>();
    if (!tap(kBuy, kWaitSlice, why) || !closeTalk(why) || !state(now, why)) return false;
    if (now["gold"].get<int>() >= gold) {
        why = "the potions were not sold";
        return false;
    }
    return closeMenu(why);
}

bool CampaignBot::study(std::string& why) {
    json now;
    if (!state(now, why)) return false;
    const auto spare = [&] { return now["gold"].get<int>() - kReserve; };
    // The second skill, on the first button, once the level allows it.
    if (!openMenuTab(kSkillTab, why) || !state(now, why)) return false;
    if (now["hero"]["level"].get<int>() >= kSecondSkillLevel && now["skillButtons"][0] == 0) {
        const At icon{kFirstSkillIcon.x + kSkillIconStep * kSecondSkillRow, kFirstSkillIcon.y};
        if (!tap(kFirstSkillTab, 4, why) || !tap(icon, 4, why) || !tap(kLearnSkill, kWaitSlice, why) ||
            !closeTalk(why) || !tap(kEquipSkill, kWaitSlice, why) || !closeTalk(why) || !state(now, why))
            return false;
    }
    // Each button's skill a rank further, while the gold lasts.
    for (int button = 0; button < kSkillButtons; ++button) {
        const int row = now["skillButtons"][button].get<int>();
        if (row < 0 || row % kSkillsATab >= kIconsARow || spare() <= 0) continue;
        const At family{kFirstSkillTab.x + kSkillTabStep * (row / kSkillsATab), kFirstSkillTab.y};
        const At icon{kFirstSkillIcon.x + kSkillIconStep * (row % kSkillsATab), kFirstSkillIcon.y};
        if (!tap(family, 4, why) || !tap(icon, 4, why) || !tap(kLearnSkill, kWaitSlice, why) ||
            !closeTalk(why) || !state(now, why))
            return false;
    }
    // Talents, one after another in turn.
    if (!openMenuTab(kTalentTab, why)) return false;
    for (int raise = 0; raise < kTalentRaises && spare() >= kTalentPrice; ++raise) {
        const At talent = kTalents[static_cast<size_t>(talentTurn_++) % std::size(kTalents)];
        if (!tap(talent, 4, why) || !tap(kRaiseTalent, 40, why) || !closeTalk(why) || !state(now, why))
            return false;
    }
    // The attributes trained with what is left.
    if (!openMenuTab(kAttributeTab, why)) return false;
    for (int training = 0; training < kTrainings; ++training) {
        if (!state(now, why)) return false;
        if (spare() <= 0) break;
        if (!tap(kTrainForGold, kWaitSlice, why) || !closeTalk(why)) return false;
    }
    return closeMenu(why);
}

bool CampaignBot::enterStage(int stage, int difficulty, std::string& why) {
    json now;
    if (!walkTo(Place::Gate, why) || !state(now, why)) return false;
    if (now["screen"] != kStageSelectScreen) {
        why = "the stage gate did not open the stage select: " + now.dump();
        return false;
    }
    for (int page = 0; page < kPages; ++page) {
        if (!tap(kPreviousPage, 4, why)) return false;
    }
    for (int page = 0; page < stage / kStagesAPage; ++page) {
        if (!tap(kNextPage, 4, why)) return false;
    }
    const At card{kFirstCard.x + kCardStep * (stage % kStagesAPage), kFirstCard.y};
    const At level{kFirstDifficulty.x + kDifficultyStep * difficulty, kFirstDifficulty.y};
    if (!tap(card, 6, why) || !tap(level, kWaitSlice, why)) return false;
    for (int waited = 0; waited < kMostWaitFrames; waited += kWaitSlice) {
        if (!state(now, why)) return false;
        if (!inTown(now) && now["screen"] == kNoScreen) {
            place_ = Place::Lane;
            return true;
        }
        if (!say("frames " + std::to_string(kWaitSlice), why)) return false;
    }
    why = "stage " + std::to_string(stage) + " at difficulty " + std::to_string(difficulty) +
          " did not open from the stage select";
    return false;
}

bool CampaignBot::fall(bool& gaveUp, std::string& why) {
    json now;
    for (int waited = 0; waited < kMostWaitFrames; waited += kWaitSlice) {
        if (!state(now, why)) return false;
        if (now["status"] == kDeathStatus) break;
        if (!say("frames " + std::to_string(kWaitSlice), why)) return false;
    }
    if (now["status"] != kDeathStatus) {
        why = "no death panel after the hero fell";
        return false;
    }
    gaveUp = now["map"].get<int>() >= kFirstDiamondReviveMap;
    if (!gaveUp) return tap(kRevive, kWaitSlice, why);
    if (!tap(kGiveUp, kWaitSlice, why) || !tap(kGiveUpAnswer, kWaitSlice, why)) return false;
    for (int waited = 0; waited < kMostWaitFrames; waited += kWaitSlice) {
        if (!state(now, why)) return false;
        if (inTown(now) && now["status"] == kPlayStatus) {
            place_ = Place::Lane;
            return closeTalk(why);
        }
        if (!say("frames " + std::to_string(kWaitSlice), why)) return false;
    }
    why = "giving up did not lead to town";
    return false;
}

bool CampaignBot::attempt(int stage, int difficulty, Outcome& outcome, int& deaths, std::string& why) {
    if (!enterStage(stage, difficulty, why)) return false;
    const int results = fighter_.results();
    lastLook_.clear();
    std::string stalled;
    bool fell = false, guided = false;
    int fellOn = 0;
    Cell ultimate;
    const auto done = [&](const json& now) {
        frame_ = now["frame"].get<int>();
        if (!watch(now, stalled)) return true;
        fell = now["status"] == kDeathStatus || now["hero"].is_null() || now["hero"]["hp"].get<int>() <= 0;
        fellOn = now["map"].get<int>();
        guided = !now["guide"].is_null() && now["guide"]["name"] == kUltimateGuide &&
                 now["hud"].contains("skill3");
        if (guided) ultimate = {now["hud"]["skill3"][0].get<int>(), now["hud"]["skill3"][1].get<int>()};
        return fell || guided || inTown(now);
    };
    while (true) {
        fell = false;
        if (!fighter_.playUntil(done, kMostFightSteps, why)) {
            json now;
            if (state(now, stalled)) {
                why += " on map " + now["map"].dump() + ", hero " + now["hero"].dump() + ", foes";
                for (const json& npc : now["npcs"]) {
                    if (npc["alive"] == true && npc["hp"].get<int>() > 0) why += " " + npc.dump();
                }
            }
            return false;
        }
        if (!stalled.empty()) {
            why = stalled;
            return false;
        }
        if (guided) {
            // The guide holds the fight until the ultimate's button, which it points at, is tapped.
            if (!tap(ultimate, kUltimateFrames, why)) return false;
            continue;
        }
        if (!fell) break;
        ++deaths;
        fallenOn_.push_back(fellOn);
        bool gaveUp = false;
        if (!fall(gaveUp, why)) return false;
        if (gaveUp) {
            outcome = Outcome::GaveUp;
            return true;
        }
    }
    place_ = Place::Lane;
    outcome = fighter_.results() > results ? Outcome::Cleared : Outcome::GaveUp;
    return closeTalk(why);
}

bool CampaignBot::clearStage(int stage, int difficulty, int mostTries, std::string& why) {
    json now;
    if (!state(now, why)) return false;
    outOfTries_ = false;
    StageRecord record;
    record.stage = stage;
    record.difficulty = difficulty;
    record.levelIn = now["hero"]["level"].get<int>();
    record.goldIn = now["gold"].get<int>();
    const int start = frame_;
    fallenOn_.clear();
    for (int tries = 0; tries < mostTries; ++tries) {
        if (!ready(why)) return false;
        const int attemptStart = frame_;
        Outcome outcome = Outcome::GaveUp;
        if (!attempt(stage, difficulty, outcome, record.deaths, why)) return false;
        if (outcome == Outcome::Cleared) {
            if (!state(now, why)) return false;
            record.levelOut = now["hero"]["level"].get<int>();
            record.goldOut = now["gold"].get<int>();
            record.fightSeconds = (frame_ - attemptStart) / kFramesASecond;
            record.seconds = (frame_ - start) / kFramesASecond;
            record.fallenOn = fallenOn_;
            records_.push_back(record);
            return true;
        }
        ++record.replays;
        // The stage before, played again for its experience and its drops.
        if (stage > 0) {
            if (!ready(why) || !attempt(stage - 1, difficulty, outcome, record.deaths, why)) return false;
            ++record.replays;
        }
    }
    outOfTries_ = true;
    why = "stage " + std::to_string(stage) + " not cleared in " + std::to_string(mostTries) +
          " tries; fell on maps";
    for (const int map : fallenOn_) why += " " + std::to_string(map);
    return false;
}

std::string CampaignBot::table() const {
    std::string text =
        "| stage | difficulty | level in | level out | min:s | fight min:s | deaths | replays | gold in | "
        "gold out | fell on maps |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    const auto clock = [](int seconds) {
        char at[16];
        std::snprintf(at, sizeof at, "%d:%02d", seconds / 60, seconds % 60);
        return std::string(at);
    };
    for (const StageRecord& row : records_) {
        text += "| " + std::to_string(row.stage) + " | " + std::to_string(row.difficulty) + " | " +
                std::to_string(row.levelIn) + " | " + std::to_string(row.levelOut) + " | " +
                clock(row.seconds) + " | " + clock(row.fightSeconds) + " | " + std::to_string(row.deaths) +
                " | " + std::to_string(row.replays) + " | " + std::to_string(row.goldIn) + " | " +
                std::to_string(row.goldOut) + " |";
        for (const int map : row.fallenOn) text += " " + std::to_string(map);
        text += " |\n";
    }
    return text;
}
