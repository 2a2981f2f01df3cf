#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine_appl/actors/Magic.h"

class Games;

/// A piece of loot on the ground.
struct DownGoods {
    int id = 0;  ///< For gold, the amount.
    int x = 0;
    int y = 0;
    int type = 0;  ///< An `ObjType`.
    int count = 1;
};

/// The world's companion: the map's spells and loot, and the operations that make spells, loot and enemies.
class GamesData {
public:
    explicit GamesData(Games* owner) : game(owner) {}

    /// Forgets the loot, the spells and whatever else points at the last map's objects, and refills the pool.
    void resetForMap();

    /// Launches a spell, whose figure is the map's first of object class `cls`.
    bool Qor_CreatMagic(int x, int y, int dir, int cls, int type, XObj* owner,
                        const SpellSkill* inherited = nullptr);
    /// Moves a live spell to its place in the drawing order.
    bool Qor_MagicInsert(Magic& spell);
    /// One tick of every live spell. They may launch others meanwhile.
    void runMagics();

    /// Starts a skill of the hero, unless he is busy or in town.
    bool Qor_UsedSkill(XObj& actor, const SkillSlot& skill, int dir);
    static int SkillType(int /*skillId*/) { return 0; }
    void FlyCrossMap(int dir);

    void ObjDownGoods(const XObj& enemy);
    /// Counts the bag slots that a change of `delta` items takes or frees. False when the bag is full.
    bool GoodsCounter(int index, int kind, int delta, bool force);

    XObj& createEnemy(int cls, int eventId, int kind, int col, int row, int charRow);
    /// Attaches an expression to the hero (target 1) or to the NPCs of an event id.
    void EventTask(bool skip, int target, int expression);

    std::vector<std::unique_ptr<Magic>> magics;  ///< From back to front.
    std::vector<DownGoods> downGoods;
    bool bFlyCrossMap = false;

private:
    Magic& freeMagic();
    bool land(int dir);

    Games* game;
    std::vector<Magic*> running;
};
