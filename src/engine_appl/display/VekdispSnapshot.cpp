// What a test host sees of the game: a snapshot of the display, the world, the hero and what stands about
// him, one short builder a topic.

#include <algorithm>
#include <array>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/screens/UI_Map.h"
#include "engine_appl/world/Games.h"

namespace {

using Snapshot = Ovin::GameClient::Snapshot;

/// The tutorial that the hero is shown, by a name of its own; a mark of the HUD has no steps.
std::optional<Snapshot::Guide> shownGuide(const XPlayer& hero) {
    // Pairs a name with a pointer to a member, so a single loop can read each record from
    // whichever hero is passed in.
    struct NamedGuide {
        const char* name;
        GuideRecord XPlayer::*record;
    };
    // The order decides the answer, since the search stops at the first record whose shown flag is
    // set. With both "goods" and "talent" shown, the snapshot reports "goods" alone.
    static constexpr std::array<NamedGuide, 8> kGuides{{{"goods", &XPlayer::goodsGuide},
                                                        {"status", &XPlayer::statusGuide},
                                                        {"talent", &XPlayer::talentGuide},
                                                        {"skill", &XPlayer::skillGuide},
                                                        {"skill2", &XPlayer::skillGuide2},
                                                        {"stage", &XPlayer::hudGuide},
                                                        {"combine", &XPlayer::combineGuide},
                                                        {"ultimate", &XPlayer::ultimateGuide}}};
    // Read with the same index as hero.guideMarks, so the two orders must match. If
    // kGuideMarkCount grew without a new name here, the last entries would be null pointers.
    static constexpr std::array<const char*, kGuideMarkCount> kMarks{"joystick", "attack", "attack2",
                                                                     "skills"};
    for (const NamedGuide& guide : kGuides) {
        const GuideRecord& record = hero.*guide.record;
        if (record.shown) return Snapshot::Guide{guide.name, record.step};
    }
    // The marks are looked at only when no record above is shown, so a stepped guide hides them
    // from the snapshot.
    for (size_t mark = 0; mark < kMarks.size(); ++mark) {
        if (hero.guideMarks[mark]) return Snapshot::Guide{kMarks[mark], -1};
    }
    return std::nullopt;
}

/// The purse, the bag, the warehouse and the stages opened: what the save keeps of the game's progress.
void takeProgress(const Games& game, Snapshot& shot) {
    shot.gold = game.nMoney;
    shot.diamonds = game.nDiamonds;
    shot.warehouse = {static_cast<int>(game.warehouse.size()), game.wareHouseRows};
    // Every stage gets an entry, so the position in the list is the stage's index. A closed stage
    // holds -1 instead of its difficulty: open flags 1, 0, 1 with difficulties 2, 0, 1 give 2, -1,
    // 1.
    for (size_t stage = 0; stage < game.stageOpen.size(); ++stage)
        shot.stages.push_back(game.stageOpen[stage] != 0 ? game.stageDifficulty[stage] : -1);
    // Unlike the stages, quests not taken are left out, so each entry has to carry its own quest
    // number.
    for (int quest = 0; quest < kTaskCount; ++quest) {
        const TaskRecord& task = game.tasks[static_cast<size_t>(quest)];
        if (task.state != kTaskNotTaken) shot.quests.push_back({quest, task.state, task.current});
    }
}

/// What the hero carries and has learnt, and the guide he is shown.
void takeBelongings(const XPlayer& hero, Snapshot& shot) {
    shot.bag = static_cast<int>(hero.bagItems.size());
    // Slots with nothing worn are kept as id 0 and level 0, which holds worn and wornLevels in
    // step with equipItems. The level is forced to 0 there, so a level left in an empty record
    // does not show.
    for (const ItemRecord& worn : hero.equipItems) {
        shot.worn.push_back(worn.it_id);
        shot.wornLevels.push_back(worn.it_id != 0 ? worn.it_needLevel : 0);
    }
    for (const ItemRecord& piece : hero.bagItems)
        shot.bagPieces.push_back({.row = piece.it_id, .type = piece.it_type, .level = piece.it_needLevel});
    for (size_t button = 0; button < kSkillButtonCount; ++button)
        shot.skillButtons.push_back(hero.nSkillSlot[button]);
    shot.guide = shownGuide(hero);
}

// Designated initialisers must follow the order in which Snapshot::Hero declares its fields, so a
// field moved there has to be moved here as well.
Snapshot::Hero heroInPlay(const XPlayer& hero) {
    const Point at = hero.position();
    const auto& status = hero.nStatusData;
    return {.x = at.x,
            .y = at.y,
            .hp = hero.hp(),
            .maxHp = hero.maxHp(),
            .level = hero.nShortData[sd_level],
            .exp = hero.nExp[0],
            .action = hero.action(),
            .reaction = hero.hitEffectKind,
            .stun = status[st_stunTime],
            .freeze = status[st_freezeTime],
            .burn = status[st_dotTime],
            .slow = status[st_slowTime]};
}

// Draws on three sources: the pet for its place and attributes, the hero for whether it is out,
// its points and its food, and the game for its target. The food is a sum over stacks, so stacks
// of 3 and 5 report 8.
Snapshot::Pet petInPlay(const Games& game, const XPlayer& hero, const XObj& pet) {
    int food = 0;
    for (const ItemRecord& item : hero.petItems) food += item.it_count;
    return {.x = pet.position().x,
            .y = pet.position().y,
            .out = hero.petOut,
            .action = pet.action(),
            .facesRight = pet.flip == 1,
            .points = hero.petPoint,
            .str = pet.nShortData[sd_str],
            .agi = pet.nShortData[sd_agi],
            .vit = pet.nShortData[sd_vit],
            .wis = pet.nShortData[sd_wis],
            .maxHp = pet.maxHp(),
            .food = food,
            .hunting = game.petTarget != nullptr};
}

/// The expression that an actor shows over its head, by its number among the expressions, or -1.
int expressionOf(const Vekdisp& display, const Games& game, const XObj& actor) {
    // Without this test an actor that shows nothing would match an expression whose own animation
    // is empty, and be given that number.
    if (actor.effectAnim.empty()) return -1;
    const int figure = game.templateOrFirst(CLASS_EXPRESSIONS);
    for (int expression = 0; expression < kClearExpression; ++expression) {
        // The number is found by comparing the actor's frames with those of each expression in
        // turn. If two expressions had the same frames, the lower number would be returned.
        // Numbers from kClearExpression up are not tried.
        if (std::ranges::equal(actor.effectAnim, display.animation(figure, expression))) return expression;
    }
    return -1;
}

/// The hero, his pet and everyone else on the map, while there is a world.
void takeMap(const Vekdisp& display, const Games& game, Snapshot& shot) {
    const XPlayer* hero = game.player.get();
    // Leaving here keeps the hero, the pet and the list of others as the new snapshot had them,
    // which tells the host that no world is in play.
    if (game.noWorld || !hero) return;
    shot.hero = heroInPlay(*hero);
    // Both the flag and the object are needed: petInPlay takes a reference, so the pointer has to
    // be tested before it is followed.
    if (hero->hasPet && game.pet) shot.pet = petInPlay(game, *hero, *game.pet);
    for (const auto& npc : game.npcs) {
        const Point at = npc->position();
        // Hidden and dead actors stay in the list with alive set to false, so an entry's position
        // is still its index in game.npcs.
        shot.npcs.push_back({.x = at.x,
                             .y = at.y,
                             .objClass = npc->objClass,
                             .hp = npc->hp(),
                             .alive = !npc->isHidden() && !npc->isDead(false),
                             .action = npc->action(),
                             .mark = expressionOf(display, game, *npc)});
    }
}

/// Where a finger does something, as the last input step laid the areas out.
void takeTouchAreas(const std::vector<TouchArea>& areas, Snapshot& shot) {
    for (const TouchArea& area : areas) {
        // Areas without a key are dropped, so positions in shot.areas need not match those in the
        // source list.
        if (area.key == KEY_NONE) continue;
        shot.areas.push_back({static_cast<float>(area.rect.x1), static_cast<float>(area.rect.y1),
                              static_cast<float>(area.rect.width()), static_cast<float>(area.rect.height())});
    }
}

}  // namespace

// Fills the snapshot from the outside in. The display state, settings and touch areas are there
// even without a game; status, screen, map and progress need a game; belongings also need a
// player; and takeMap needs a world on top of that. What is not reached keeps its initial value.
Ovin::GameClient::Snapshot Vekdisp::snapshot() const {
    Snapshot shot;
    shot.display = state;
    shot.settings = {.music = musicOn, .sound = soundOn, .autoHp = autoHpStep};
    takeTouchAreas(pointerRect, shot);
    if (!game) return shot;
    shot.status = game->gameStatus();
    shot.screen = game->screenMemory.nDrawClass;
    // The cast yields null both when no screen is open and when another kind of screen is, so the
    // cursor is set on the world map only.
    if (const auto* worldMap = dynamic_cast<const UI_Map*>(game->uiScreens.get()))
        shot.mapCursor = worldMap->node();
    shot.map = game->mapId;
    // The dialog is followed only after dialogOpen() has agreed, since the next line dereferences
    // it without a test of its own.
    if (dialogOpen()) {
        const Dialog& box = *game->dialog;
        shot.dialog = Snapshot::Dialog{box.dialogId, box.style, box.lastDialogText};
    }
    takeProgress(*game, shot);
    if (game->player) takeBelongings(*game->player, shot);
    takeMap(*this, *game, shot);
    return shot;
}
