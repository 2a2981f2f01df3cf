#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine_appl/resources/Geometry.h"

// The small records and named numbers of the world.

constexpr int kTownMapId = 4;
constexpr int kTaskCount = 70;
constexpr int kStageCount = 16;
/// Of `Games::offerTaskId` and `Games::mapScreenMode`.
constexpr uint8_t kNoTask = 255;
constexpr uint8_t kNormalMapScreen = 255;

/// Bits of `Games::dirtyFlags`.
enum DirtyFlag : uint8_t { kDirtyRedraw = 1, kDirtyDrawList = 2, kDirtyAll = 127 };

/// The state byte that every object of a map has, by its script id.
enum ObjectState : int { kObjectStateInitial = 1, kObjectStateMissing = 7, kObjectStateRemoved = 16 };

/// The fields packed into a cell of `Games::layerGrid`.
enum CellField : int { kCellTile, kCellBuilding, kCellNpc, kCellEvent, kCellSpare };

/// The low four bits of a tile's collision word: its blocked quarters, clockwise from the top left.
constexpr int kTileBlocked = 0xF;

/// Indices of `Games::mapObjectTables`.
enum ObjectTable : int { kBuildingTable, kActorTable };

enum Formula : int {
    FORMULA_ATTACK,
    FORMULA_DEFENCE,
    FORMULA_MAX_HP,
    FORMULA_MAX_MP,
    FORMULA_STUN,
    FORMULA_CRIT,
    FORMULA_DODGE,
    FORMULA_DOT,
    FORMULA_ARMOR_BREAK,
    FORMULA_FREEZE,
    FORMULA_LIFE_STEAL,
    FORMULA_DAMAGE,
    FORMULA_DAMAGE_REDUCTION,
    FORMULA_SLOW,
};

enum Currency : int { CURRENCY_GOLD, CURRENCY_DIAMOND };
enum BillKind : int { BILL_TRAINING, BILL_TALENT, BILL_ENHANCE, BILL_COMBINE };

enum StageState : int8_t { STAGE_STATE_NONE, STAGE_STATE_CLEARED, STAGE_STATE_ENTERED };
/// The last argument of `Games::stageStatistics`.
enum StageReport : int { kStageEntered, kStageLeft, kStageCleared };

/// Lines of `Games::texts`.
enum GameText : int {
    kGameTextBagFull = 39,
    kGameTextStackFull = 40,
    kGameTextGold = 41,
    kGameTextEmptySlot = 81,
    kGameTextFirstSlot = 82,
    kGameTextSkillsReset = 90,
    kGameTextSkillAtMaximum = 94,
    kGameTextSkillNotLearnt = 96,
    kGameTextLevelUpBefore = 99,
    kGameTextLevelUpAfter = 100,
};

enum TaskState : int8_t { kTaskNotTaken, kTaskTaken, kTaskDone };
/// Goals that are counted from the hero's belongings; all others are counted by scripts.
enum TaskGoal : int8_t { kGoalMaterial = 1, kGoalEquipment = 3 };

/// A quest. Saved as five bytes in this order.
struct TaskRecord {
    int8_t state = kTaskNotTaken;
    int8_t type = 0;
    int8_t item = 0;
    int8_t needed = 0;
    int8_t current = 0;
};

/// A quest's count as its byte holds it: a count past the byte's range stays at its top, where wrapping round
/// would make a finished goal look unreached.
constexpr int8_t taskCount(int count) {
    return static_cast<int8_t>(std::clamp(count, 0, int{INT8_MAX}));
}

/// What the camera sees of the map.
struct MapView {
    Point offset;   ///< Screen position = map position + offset.
    Rect cells;     ///< The visible columns and rows; the far edges are exclusive.
    int width = 0;  ///< Of the map, in pixels.
    int height = 0;
    int columns = 0;
    int rows = 0;

    /// The nearest cell of the grid.
    Point clampCell(Point cell) const {
        return {std::clamp(cell.x, 0, std::max(columns - 1, 0)),
                std::clamp(cell.y, 0, std::max(rows - 1, 0))};
    }
};

/// What a hero class gains with each level.
struct LevelGains {
    int8_t str = 0;
    int8_t agi = 0;
    int8_t vit = 0;
    int8_t wis = 0;
    int8_t maxHp = 0;
    int8_t maxMp = 0;
};

/// In ticks.
struct StatusDurations {
    int8_t freeze = 40;
    int8_t spare = 15;
    int8_t stun = 20;
};

/// Where map travel leads.
struct Destination {
    int map = 0;
    int x = 0;
    int y = 0;
    int dir = 0;
};

/// A sequence of buttons to be pressed against the clock.
struct QuickTime {
    std::vector<int8_t> symbols;
    int8_t value = 0;
    int16_t timer = 0;
    int position = 0;
};

enum QuickTimeResult : int { kQuickTimeRunning, kQuickTimeDone, kQuickTimeTimedOut };

/// The affix ids of a new item; unused places are 0.
using AffixIds = std::array<int16_t, 4>;

class Magic;

/// How `Games::passAble` tests a place.
struct PassOptions {
    bool fireTriggers = true;  ///< An invisible event object that the hero touches starts its script.
    Magic* magic = nullptr;    ///< Test this spell's box in place of the mover's.
    bool tiles = true;
    bool objects = true;
    bool ignoreCombat = false;  ///< The hero passes through fighters.
};
