#pragma once

#include <array>
#include <string>

// The fixed texts that the whole game shares: names, the words of the records and of money, the hero classes'
// descriptions, the attribute and affix names, and the words of the option pages.

/// UI word `n`, from the text table's entry of UI words; empty when the data has no such word.
std::string getLange(int n);

/// The UI words that the game shows.
enum UiWord {
    kWordConfirm = 5,  ///< The soft keys' captions.
    kWordBack = 6,
    kWordContinue = 11,
    kWordNoPet = 12,
    kWordNoFlight = 20,
    kWordSaved = 38,
    kWordGiftGot = 74,
    kWordGiftEmpty = 75,
    kWordLost = 76,
    kWordGotGold = 77,
    kWordGot = 78,
    kWordPointsReset = 81,
    kWordNoDiamonds = 82,
    kWordLevel = 83,
    kWordAskReset = 88,
};

/// Indices of `str_common`.
enum CommonText {
    kStrHeroName = 0,
    kStrNewRecord = 1,
    kStrLevel = 2,
    kStrAttack = 3,
    kStrDefence = 4,
    kStrNoMoney = 6,
    kStrNoDiamonds = 7,
    kStrDiamonds = 19,
};

inline constexpr std::array<const char*, 20> str_common{
    "茜拉",
    "新纪录",
    "等级",
    "攻击",
    "防御",
    "",
    "金钱不足",
    "钻石不足",
    "盗贼：高暴击高闪避，难度低。",
    "与阴影为伴，精于逃离的盗贼",
    "们最擅长在幕后行动。",
    "战士：高血高护甲，难度一般。",
    "战士身穿板甲，他们手持双手",
    "武器冲锋陷阵杀伤敌人。",
    "法师：高攻击高技能伤害职业",
    "但生命脆弱，上手难度高。\t",
    "出色的魔法能力让敌人未接近",
    "前，就已经被摧毁。",
    "",
    "钻石",
};

inline constexpr std::array<const char*, 18> str_attrName{
    "攻击", "防御", "伤害", "血",   "蓝",   "力量", "敏捷", "体力", "技巧",
    "暴击", "闪避", "击晕", "冰冻", "破甲", "DOT",  "吸血", "减速", "MF",
};

inline constexpr std::array<const char*, 18> str_affixName{
    "卓越的", "血",   "蓝",   "力量", "敏捷", "体力", "技巧", "攻击", "防御",
    "暴击",   "闪避", "击晕", "冰冻", "破甲", "流血", "吸血", "减速", "寻宝",
};

// The words of the two option pages.
inline constexpr const char* str_music = "音乐";
inline constexpr const char* str_soundEffect = "音效";
inline constexpr const char* str_open = "开";
inline constexpr const char* str_close = "关";
inline constexpr const char* str_autoHp = "自动补血";
inline constexpr const char* str_null = "无";
