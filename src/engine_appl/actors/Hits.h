#pragma once

#include <cstdint>

#include "engine_appl/actors/XObj.h"

class XPlayer;

// The steps that blows and spells have in common. Damage is carried in 64 bits until it is capped.

constexpr int kMaxDamage = 99'999'999;
constexpr int kNormalHit = 100;  ///< Factors, in per cent.
constexpr int kCriticalHit = 200;
constexpr int kPetReach = 11;  ///< Cells.

/// What is left of `base` after a reduction, of which `armorBreak` per cent are ignored.
int64_t reducedDamage(int base, int reduction, int armorBreak);
/// The same with the values of two fighters.
int64_t reducedDamage(int base, XObj& attacker, XObj& defender);
/// A column of the goods row of the enchantment on the hero's weapon; 0 without one.
int weaponEnchantment(const Games& world, int column);
int64_t enchantedDamage(const Games& world, int64_t damage);

/// The reaction that a `SkillEffect` stands for; `kReactNone` for the lasting ones.
Reaction reactionOf(int effect);
/// The same for a foe's effect on `target`. The hero has no poses in the air, so what would throw him up
/// throws him back.
Reaction reactionOn(const XObj& target, int effect);
constexpr bool isLasting(int effect) {
    return effect >= kEffectStun && effect <= kEffectSlow;
}
/// Starts the stun, freeze, burn or slowness that a `SkillEffect` stands for.
void inflict(XObj& target, int effect);
/// The chance of a lasting effect of the hero's skills, after the target's resistance.
int resistedChance(const XObj& target, int effect, int chance);
/// Rolls the strong hurt of one of the hero's skills.
bool rollStrongHurt(const XObj& target, int chance);
/// What the hero's WIS adds to the chance of a strong hurt.
float strongHurtBonus(const Games& world);

/// Whether the target's action keeps both blows and spells off it.
bool isUntouchable(const XObj& target);
/// Whether the target's action goes on through any hit.
bool isUnflinching(const XObj& target);
/// A hit that brings no reaction shakes the target out of stun and freeze.
void shrugOff(XObj& target);
void gainRage(XPlayer& hero);
void countCombo(const XObj& target);
/// Makes the target fight back and, for a boss, starts the bar at its HP before the hit.
void provoke(XObj& target);
void showBars(XObj& target);
void addHitNumber(XObj& target, int damage, int factor);
void showHitEffect(XObj& target, int factor);
/// Heals by a share of the maximum HP, and shows it on the boss bar.
void healBoss(XObj& boss, int percent);

/// Whether `other` is a living fighter, other than the hero, within so many cells.
bool isPrey(const XObj& hunter, const XObj& other, int cells);
/// The frontmost prey on screen that a spell can be aimed at, or null.
const XObj* lastPreyInSight(const XObj& hunter);
