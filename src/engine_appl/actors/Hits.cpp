/*
 * Works out damage and odds from the fighters' stats, and writes the results of a hit into the
 * target and the hero: status timers, combo, rage, bars, numbers and sparks. No state is kept
 * here; the timers that are set run down in ActorTick. Order matters to callers: provoke() must
 * read the HP before it is lowered and before showBars() turns the boss bar on, while showBars()
 * must follow the loss. Several functions use the world's player without a test, so one has to
 * exist.
 */
#include "engine_appl/actors/Hits.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/world/Games.h"

namespace {
constexpr int kDotTicks = 150;
constexpr int kSlowTicks = 50;
constexpr int kSparkVariants = 4;
constexpr int kCriticalFxStyle = 4;
constexpr int kAimReach = 24;
}  // namespace

int64_t reducedDamage(int base, int reduction, int armorBreak) {
    // With a base of 1000, a reduction of 40 and an armour break of 25, the effective reduction is
    // 30 and 700 is left. The cap at 100 keeps a larger break from turning the reduction into a
    // bonus.
    const double effective = reduction * (100.0 - std::min(100, armorBreak)) / 100.0;
    return static_cast<int64_t>(base * (100.0 - effective) / 100.0);
}

int64_t reducedDamage(int base, XObj& attacker, XObj& defender) {
    Games& world = *attacker.games;
    return reducedDamage(base, world.CalculationFormula(FORMULA_DAMAGE_REDUCTION, defender),
                         world.CalculationFormula(FORMULA_ARMOR_BREAK, attacker));
}

int weaponEnchantment(const Games& world, int column) {
    // Slots count from 1, the array from 0. A negative table cell counts as no bonus.
    const int enchant = world.player->equipItems[ITEM_SLOT_WEAPON - 1].it_enchant;
    return enchant > 0 ? std::max(0, disp->nPotionsData.get(enchantRow(enchant), column)) : 0;
}

int64_t enchantedDamage(const Games& world, int64_t damage) {
    // A bonus of 15 turns 200 into 230.
    return damage + damage * weaponEnchantment(world, ENCHANT_COL_DAMAGE) / 100;
}

Reaction reactionOf(int effect) {
    switch (effect) {
        case kEffectKnockBack: return kReactKnockBack;
        case kEffectLaunch: return kReactLaunch;
        case kEffectBlowAway: return kReactBlowAway;
        case kEffectPush: return kReactPush;
        case kEffectNudge: return kReactNudge;
        case kEffectDoublePush: return kReactDoublePush;
        case kEffectLongPush: return kReactLongPush;
        default: return kReactNone;
    }
}

Reaction reactionOn(const XObj& target, int effect) {
    const Reaction reaction = reactionOf(effect);
    return reaction == kReactLaunch && target.isHero() ? kReactKnockBack : reaction;
}

// The time is set, not added: a repeated effect restarts its timer. Effects outside these four
// change nothing.
void inflict(XObj& target, int effect) {
    auto& timers = target.nStatusData;
    if (effect == kEffectStun) timers[st_stunTime] = Games::statusDurations.stun;
    if (effect == kEffectFreeze) timers[st_freezeTime] = Games::statusDurations.freeze;
    if (effect == kEffectDot) timers[st_dotTime] = kDotTicks;
    if (effect == kEffectSlow) timers[st_slowTime] = kSlowTicks;
}

// VIT is taken off a burn's chance point by point, WIS scales the others: with a chance of 40 and
// a stat of 15, a burn keeps 25 and a stun 34.
int resistedChance(const XObj& target, int effect, int chance) {
    if (effect == kEffectDot) return chance - target.nShortData[sd_vit];
    return chance * (100 - target.nShortData[sd_wis]) / 100;
}

bool rollStrongHurt(const XObj& target, int chance) {
    // A chance of 30 with WIS 60 gives 32, and a charValue44 of 25 leaves 24. WIS below 10 lowers
    // the odds.
    const float odds = chance + strongHurtBonus(*target.games);
    return Games::getRand(100) < odds * (100 - target.charValue44) / 100;
}

float strongHurtBonus(const Games& world) {
    return (world.player->nShortData[sd_wis] - 10) * 4.0f / 100;
}

bool isUnflinching(const XObj& target) {
    const int state = target.action();
    if (state == ACT_SKILL || state == ACT_ULTIMATE)
        return target.nByteData[bd_skillArmor] == kArmorUnflinching;
    // Depends on the order of the ACT_ values from ACT_SPIN to ACT_RUSH3.
    return (state >= ACT_SPIN && state <= ACT_RUSH3) || state == ACT_SUMMON || state == ACT_DRAIN ||
           state == ACT_RING || state == ACT_AMBUSH;
}

bool isUntouchable(const XObj& target) {
    const int state = target.action();
    // During ACT_SKILL the armour byte alone decides; flight is not asked about.
    if (state == ACT_SKILL) return target.nByteData[bd_skillArmor] == kArmorUntouchable;
    return target.isFlying() || (state >= ACT_VOLLEY_WINDUP && state <= ACT_QUICK_VOLLEY) ||
           state == ACT_HEAL || state == ACT_FRENZY || state == ACT_VANISH || state == ACT_ULTIMATE_CLASS0;
}

void shrugOff(XObj& target) {
    target.nStatusData[st_stunTime] = target.nStatusData[st_freezeTime] = 0;
    target.hideEffect(kStunSprite);
    target.hideEffect(kFreezeSprite);
}

void gainRage(XPlayer& hero) {
    hero.rageGauge.addResourceQuantity(static_cast<int>(hero.rageGauge.getResourceRegenerateRate()));
}

void countCombo(const XObj& target) {
    XPlayer& hero = *target.games->player;
    if (&target == &hero || target.nByteData[bd_rank] == kRankProp) return;
    ++hero.comboNum;
    hero.comboTimer = XPlayer::kComboTicks;
}

void provoke(XObj& target) {
    if (target.nByteData[bd_aggressive] == kAggressiveWhenHit)
        target.nByteData[bd_aggressive] = kAggressiveOnSight;
    XPlayer& hero = *target.games->player;
    // Only while the bar is hidden, otherwise each further hit would make the shown HP jump
    // instead of easing down.
    if (target.nByteData[bd_kind] > kHeroKind && target.isBoss() && !hero.showBossBar) {
        hero.bossBar.shownHp = target.hp();
    }
}

void showBars(XObj& target) {
    if (target.nByteData[bd_kind] <= kHeroKind) return;
    XPlayer& hero = *target.games->player;
    if (target.nByteData[bd_rank] == kRankElite) {
        target.hpBarTime = hero.eliteBarTime = XPlayer::eliteBarLength;
        hero.nameText = target.name();
    } else if (target.isBoss()) {
        target.hpBarTime = XPlayer::bossBarLength;
        hero.showBossBar = true;
        hero.bossBar.maxHp = target.maxHp();
        hero.bossBar.hp = target.hp();
        hero.bossName = target.name();
    }
    // Set for common foes too, although no bar is opened for them.
    hero.bossBar.level = target.nShortData[sd_level];
    hero.bossBar.kind = target.nByteData[bd_kind];
    hero.bossBar.barValue = target.nByteData[bd_class2];
}

void addHitNumber(XObj& target, int damage, int factor) {
    if (target.nByteData[bd_rank] == kRankProp) return;
    if (factor == kCriticalHit) {
        target.hitNumbers.push_back({damage, disp->uiSet7.frameCount(), kCriticalHit});
    } else {
        // The third value is below 100 here, so it cannot be mistaken for kCriticalHit. The
        // lifetime is the length of the digit animation.
        target.hitNumbers.push_back({damage, disp->uiSet6.frameCount(), Games::getRand(kNormalHit)});
    }
}

void showHitEffect(XObj& target, int factor) {
    const bool critical = factor == kCriticalHit;
    // Measured on animation 0, so whichever spark variant is drawn lasts that long.
    const int frames = std::ssize(target.effectAnimation(critical ? kCombatMarks : kHitSparks, 0));
    target.nByteData[bd_hitFxFrames] = static_cast<int8_t>(frames);
    target.nByteData[bd_hitFxStyle] = critical ? kCriticalFxStyle : 0;
    if (critical) {
        target.games->critHit = target.critEffectOn = true;
        target.critEffectTime = frames;
    } else {
        target.hitEffectOn = true;
        target.hitEffectTime = frames;
        target.hitEffectAnim = static_cast<int8_t>(Games::getRand(kSparkVariants));
    }
}

void healBoss(XObj& boss, int percent) {
    boss.heal(static_cast<int>(int64_t{boss.maxHp()} * percent / 100));
    BossBar& bar = boss.games->player->bossBar;
    bar.hp = boss.hp();
    // easeBossBar() only lowers the shown value, so a heal above it has to raise it here.
    bar.shownHp = std::max(bar.shownHp, bar.hp);
}

bool isPrey(const XObj& hunter, const XObj& other, int cells) {
    return other.nObjData && !other.isHero() && !other.isDead(true) && hunter.distanceTo(other) <= cells;
}

const XObj* lastPreyInSight(const XObj& hunter) {
    const XObj* found = nullptr;
    for (const XObj* other : hunter.games->drawList) {
        // The search goes on after a match, because the last one in the draw list is wanted and
        // not the nearest.
        if (isPrey(hunter, *other, kAimReach)) found = other;
    }
    return found;
}
