#pragma once

#include <cstdint>

/// What starts a run, and which of a script's words it executes.
enum EventKind : int {
    EVENT_NEW_GAME = 0,
    EVENT_ENTER_MAP = 1,
    EVENT_DESTROYED = 2,
    EVENT_TOUCH = 4,
    EVENT_SPARE = 7,
    EVENT_THEN = 9,
    EVENT_ELSE = 10,
    EVENT_CHOICE = 11,
    EVENT_MAP_START = 12,
    EVENT_NOT_ENOUGH = 13,
    EVENT_ALT = 14,
};

enum ScriptCommand : int {
    SCRIPT_CMD_CAPTION,
    SCRIPT_CMD_TRANSFER,
    SCRIPT_CMD_SET_VALUE,
    SCRIPT_CMD_OBJ_STATE,
    SCRIPT_CMD_SYSTEM,
    SCRIPT_CMD_OWNER,
    SCRIPT_CMD_GIVE,
    SCRIPT_CMD_REWARD,
    SCRIPT_CMD_MAP_OBJ,
    SCRIPT_CMD_NPC,
    SCRIPT_CMD_TASK,
    SCRIPT_CMD_CHECK,
    SCRIPT_CMD_SELECT,
    SCRIPT_CMD_PLACE,
    SCRIPT_CMD_COLLECT,
    SCRIPT_CMD_NONE,
};

/// What a run waits for. The first five stack a branch of the same script and go on when it has ended.
enum WaitCode : int {
    kWaitNone = 0,
    kWaitThen = 1,
    kWaitElse = 2,
    kWaitNotEnough = 3,
    kWaitAlt = 4,
    kWaitChoice = 5,
    kWaitLetterbox = 6,
    kWaitPan = 7,
    kWaitMessage = 8,
    kWaitWorldRun = 9,
    kWaitWalks = 10,
    kWaitAction = 11,
    kWaitTaskOffer = 12,
    kWaitWorldMap = 13,
    kWaitUiAnime = 16,
};

/// How the caption command shows its text.
enum MessageKind : int {
    kMessageTalk = 1,
    kMessageNotice = 2,
    kMessageScroll = 3,
    kMessageScrollHalf = 4,
    kMessageCaption = 5,
    kMessagePicture = 6,
    kMessageFloating = 7,
};

/// A field of a word: bits `high` down to `low`.
struct Operand {
    int high = 0;
    int low = 0;
};

/// Where each command keeps its operands. The script assembler packs the same fields.
namespace operand {
constexpr Operand kCaptionText{19, 14}, kCaptionKind{13, 10}, kCaptionTime{9, 4}, kCaptionParam{3, 0};
constexpr Operand kTransferType{19, 18}, kTransferX{17, 10}, kTransferY{9, 2}, kTransferDir{1, 0};
constexpr Operand kValue{19, 0};
/// Of `SCRIPT_CMD_OBJ_STATE` and `SCRIPT_CMD_MAP_OBJ`: 0 is the current map and the run's own script.
constexpr Operand kStateMap{19, 12}, kStateObject{11, 5}, kStateValue{4, 0};
/// Of `SCRIPT_CMD_SYSTEM`. `kSystemV` holds a signed value plus 15.
constexpr Operand kSystemSub{19, 17}, kSystemA{16, 10}, kSystemB{9, 5}, kSystemV{4, 0};
constexpr Operand kOwnerKind{19, 14}, kOwnerLevel{13, 13}, kOwnerRow{12, 2}, kOwnerDir{1, 0};
/// `kGiveCount` holds the count plus 100.
constexpr Operand kGiveType{19, 18}, kGiveId{17, 8}, kGiveCount{7, 0};
constexpr Operand kRewardSub{19, 17}, kRewardValue{16, 0};
constexpr Operand kNpcSub{19, 17}, kNpcKind{16, 12}, kNpcB{11, 6}, kNpcA{5, 0};
constexpr Operand kTaskSub{19, 17}, kTaskQuest{16, 10}, kTaskCol{9, 2}, kTaskLow{1, 0};
constexpr Operand kCheckText{19, 17}, kCheckKind{16, 15}, kCheckItem{14, 7}, kCheckCount{6, 0};
constexpr Operand kSelectText{19, 14}, kSelectFlag{13, 8};
constexpr Operand kPlaceKind{19, 16}, kPlaceMode{15, 14}, kPlaceColumn{13, 7}, kPlaceRow{6, 0};
constexpr Operand kCollectGroup{19, 17}, kCollectValue{16, 5}, kCollectParam{4, 0};
}  // namespace operand

/// The sub-operations of `SCRIPT_CMD_SYSTEM`, in its `kSystemSub` field.
enum SystemSub : int {
    kSysCountdown = 0,
    kSysShop = 1,
    kSysCode = 2,
    kSysFlyAndReset = 3,
    kSysStateAdd = 4,
    kSysCounter = 5,
    kSysCounterTest = 6,
    kSysProgress = 7,
};

/// What `kSystemV` and `kGiveCount` store beside their value.
constexpr int kSignedBias = 15;
constexpr int kCountBias = 100;

/// One command of an event script. The words of all events and states lie mixed in one array.
struct ScriptWord {
    uint32_t bits = 0;

    /// Bits `high` down to `low`.
    constexpr int field(int high, int low) const {
        return static_cast<int>(bits >> low & ((1u << (high - low + 1)) - 1));
    }
    constexpr int operator[](Operand at) const { return field(at.high, at.low); }
    constexpr int eventKind() const { return field(31, 28); }
    constexpr int condition() const { return field(27, 24); }
    constexpr int command() const { return field(23, 20); }

    /// Whether a run executes this word. Condition 0 stands for any.
    constexpr bool matches(int runKind, int runCondition) const {
        return eventKind() == runKind && (condition() == 0 || condition() == runCondition);
    }
};
