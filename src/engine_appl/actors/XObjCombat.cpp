/*
 * Resolves attack boxes against the objects in the draw list. RunAttack makes one Blow per box;
 * reaches filters the targets, and land takes each through dodge, critical roll, damage, effects
 * of the attack kind, reaction and wound. The kind's effects do not move a target themselves: they
 * leave hitEffectKind, hitReact2, hitPushDist and strongHurtOn on it, and react then turns these
 * into a state. That state is entered before the wound is dealt, so that death can replace it.
 * attackBoxes supplies the boxes in map pixels, turned to the side the figure faces.
 */
#include <algorithm>

#include "engine_appl/actors/Hits.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Random.h"

namespace {

constexpr int kEnemyEffectChance = 30;
constexpr int kBladeStormSkill = 28;
constexpr int kVortexDashBonus = 130;  ///< Per cent of the damage a learnt vortex dash deals.

/// What one frame of the hero's combos does to its target.
struct ComboReaction {
    int heroClass;
    int phase;
    int frame;
    int kind;
    Reaction reaction;
    int distance = 0;
    bool shakes = false;
};

// Columns are hero class, combo phase, frame, attack kind, reaction, push distance and screen
// shake. A row fires only on its exact frame, so changing an animation's frame count means moving
// its rows. The distance is read for kReactMeasuredPush alone.
constexpr ComboReaction kComboReactions[] = {
    {1, 0, 6, ACT_ATTACK2, kReactMeasuredPush, 16},
    {1, 1, 6, ACT_ATTACK2, kReactMeasuredPush, 24},
    {1, 2, 5, ACT_ATTACK2, kReactMeasuredPush, 48},
    {1, 3, 7, ACT_ATTACK2, kReactBlowAway, 0, true},
    {0, 0, 2, ACT_ATTACK, kReactMeasuredPush, 12},
    {0, 0, 4, ACT_ATTACK2, kReactMeasuredPush, 32},
    {0, 1, 1, ACT_ATTACK, kReactMeasuredPush, 16},
    {0, 1, 4, ACT_ATTACK2, kReactMeasuredPush, 48},
    {0, 2, 4, ACT_ATTACK, kReactLaunch},
    {0, 2, 6, ACT_ATTACK2, kReactBlowAway, 0, true},
    {0, 3, 5, ACT_ATTACK, kReactKnockBack, 0, true},
    {0, 3, 12, ACT_ATTACK2, kReactMeasuredPush, 96, true},
    {0, 3, 14, ACT_ATTACK2, kReactBlowAway, 0, true},
    {0, 4, 13, ACT_ATTACK, kReactMeasuredPush, 64, true},
    {0, 4, 15, ACT_ATTACK, kReactKnockBack, 0, true},
};

/// One attack box on its way through everybody it touches.
class Blow {
public:
    // The world needs a player whoever strikes, since hero is bound by dereferencing him. isCombo
    // is computed from kind, which must stay declared before it.
    Blow(XObj& by, int attackKind)
        : attacker(by),
          world(*by.games),
          hero(*world.player),
          kind(attackKind),
          byHero(by.objClass == CLASS_PLAYER),
          isCombo(kind == ACT_ATTACK || kind == ACT_ATTACK2) {}

    bool reaches(const XObj& target, const Rect& box) const;
    void land(XObj& target);

private:
    int64_t baseDamage(XObj& target);
    void applyKind(XObj& target);
    void applyCombo(XObj& target);
    void applyEnemySkill(XObj& target);
    void applyHeroSkill(XObj& target);
    void applyTechnique(XObj& target);
    void stealLife(const XObj& target);
    bool flinches(const XObj& target) const;
    void react(XObj& target);
    void rollStatuses(XObj& target);
    void wound(XObj& target);

    int formula(int id) const { return world.CalculationFormula(id, attacker); }
    void scaleByTalent(int talent) {
        damage = static_cast<int64_t>(damage * hero.getTalentEffectValue(talent));
    }

    XObj& attacker;
    Games& world;
    XPlayer& hero;
    const int kind;
    const bool byHero;
    const bool isCombo;
    int64_t damage = 0;
    int facing = DIR_DOWN;
    bool reactionsOff = false;  ///< Once a target has stood firm, so do those behind it.
};

bool Blow::reaches(const XObj& target, const Rect& box) const {
    const int state = target.action();
    // Equal getObjClass results mean the same side, so enemies do not strike enemies. The strict
    // isDead also drops whatever is no fighter.
    if (!target.nObjData || target.isBystander() || target.isDead(true) ||
        attacker.getObjClass() == target.getObjClass())
        return false;
    // This looks at the attacker, not the target: while the hero's immunity runs, only blows by
    // CLASS_PLAYER land on anybody.
    if (hero.hurtImmuneTime > 0 && !byHero) return false;
    // The striker is known by its kind byte, so two attackers with the same bd_kind count as one
    // here.
    if (attacker.hitOncePerAction && target.nByteData[bd_lastHitBy] == attacker.nByteData[bd_kind])
        return false;
    if (isUntouchable(target) || state == ACT_PHANTOM || state == ACT_PHANTOM_DASH || state == ACT_GET_UP) {
        return false;
    }
    return target.hitObj(box);
}

void Blow::land(XObj& target) {
    const bool dodged = attacker.nByteData[bd_unavoidable] == 0 && !attacker.AttackHitObj(target);
    // A hero who cannot be touched is passed by, and shows no miss mark either.
    if (&target == &hero && hero.noHitTime > 0) return;
    if (dodged) {
        // The mark stays for as many ticks as its animation has frames.
        target.nByteData[bd_missTime] =
            static_cast<int8_t>(target.effectAnimation(kCombatMarks, kMarkMiss).size());
        return;
    }

    // Rolled only after the dodge, because AttackProbability also thaws the target: a blow that
    // misses leaves it frozen.
    const int factor = attacker.AttackProbability(target);
    damage = baseDamage(target) * factor / 100;
    applyKind(target);
    if (attacker.awakeningOn) {
        // Adds half the damage, then a tenth for each level of skill 0 above the first. At level
        // 3, 100 becomes 100 + 50 + 20 = 170.
        damage = static_cast<int64_t>(damage + damage * 0.5 + (attacker.skillLevel(0) - 1) * damage / 10);
    }
    if (byHero) countCombo(target);
    if (byHero && isCombo) stealLife(target);
    // Talents and techniques may bring the damage below 1 or beyond the limit; from here on it is
    // at least 1 and fits an int.
    damage = std::clamp<int64_t>(damage, 1, kMaxDamage);

    provoke(target);
    // A target that stands firm is still wounded; it only keeps its action. Later targets of the
    // same box then take their wounds without reacting too.
    if (!flinches(target)) {
        shrugOff(target);
        reactionsOff = true;
    } else if (!reactionsOff) {
        react(target);
    }
    wound(target);
    showBars(target);
    // Has to follow react and wound, since setAction resets this byte to -1.
    target.nByteData[bd_lastHitBy] = attacker.nByteData[bd_kind];
    addHitNumber(target, static_cast<int>(damage), factor);
    showHitEffect(target, factor);
}

// Works in the damage member, not a local, because scaleByTalent changes that member; land then
// overwrites it with the result.
int64_t Blow::baseDamage(XObj& target) {
    if (!byHero) {
        const int low = attacker.nShortData[sd_minDamage];
        const int roll = low + Ovin::getRand3(attacker.nShortData[sd_maxDamage] - low + 1);
        return std::max<int64_t>(1, reducedDamage(roll, attacker, hero));
    }
    const auto roll = static_cast<int16_t>(formula(FORMULA_DAMAGE));
    damage = std::max<int64_t>(1, reducedDamage(roll, attacker, target));
    // The talent counts at a quarter of full HP or less: with a maximum of 1000, from 250 down.
    if (hero.hp() <= hero.maxHp() / 4) scaleByTalent(kTalentDesperation);
    return enchantedDamage(world, damage);
}

void Blow::applyKind(XObj& target) {
    if (isCombo) {
        // Combo blows by anyone but the hero keep their plain damage and set no reaction.
        if (byHero) applyCombo(target);
    } else if (kind == ACT_SKILL) {
        applyEnemySkill(target);
    } else if (kind == ACT_ULTIMATE) {
        applyHeroSkill(target);
    } else if (kind == ACT_DRAIN) {
        healBoss(attacker, 2);
    } else if (kind >= ACT_SPIN && kind <= ACT_RUSH3) {
        damage *= 2;
    } else {
        applyTechnique(target);
    }
}

void Blow::applyCombo(XObj& target) {
    const bool yields = XObj::checkType2(target);
    for (const ComboReaction& row : kComboReactions) {
        // attackPhase is the step stored when the attack began, so a later change of bd_combo does
        // not disturb the match.
        if (!yields || row.heroClass != world.heroClass || row.phase != attacker.attackPhase ||
            row.frame != attacker.frame() || row.kind != kind) {
            continue;
        }
        target.hitEffectKind = row.reaction;
        if (row.reaction == kReactMeasuredPush) target.hitPushDist = row.distance;
        if (row.reaction == kReactLaunch) target.hitReact2 = true;
        if (row.shakes) world.shakeScreen();
    }
    gainRage(hero);

    const bool second = kind == ACT_ATTACK2;
    const int roll = Games::getRand(100);
    // The cap of 30 covers the base and the bonus only; the talent of the second attack is added
    // on top and may exceed it.
    float chance = std::min(7 + strongHurtBonus(world), 30.0f);
    if (second) chance += hero.getTalentEffectValue(kTalentStrongHurtChance);
    if (roll < chance && yields) target.strongHurtOn = true;
    if (second) scaleByTalent(kTalentEmpoweredStrike);

    // Steps count from 0, so the finisher is the fifth blow of ACT_ATTACK or the fourth of
    // ACT_ATTACK2.
    const int finisher = second ? 3 : 4;
    if (attacker.nByteData[bd_combo] == finisher) {
        hero.getTalentEffectValue(kTalentFinisherHeals);
        hero.getTalentEffectValue(kTalentHitHeals);
        // Adds nothing, but brings HP back to the maximum if it stands above it.
        hero.heal(0);
    }
}

void Blow::applyEnemySkill(XObj& target) {
    // The factor counts in tenths: 12 turns 50 damage into 60.
    damage = damage * attacker.nByteData[bd_skillDamageFactor] / 10;
    const int effect = attacker.nByteData[bd_skillEffect];
    if (isLasting(effect)) {
        if (Games::getRand(100) < kEnemyEffectChance) inflict(target, effect);
    } else if (const Reaction reaction = reactionOn(target, effect); reaction != kReactNone) {
        target.hitEffectKind = reaction;
        // Without this flag react takes the ground branch, so a push does not continue an earlier
        // launch.
        if (reaction != kReactLaunch) target.hitReact2 = false;
    }
}

void Blow::applyHeroSkill(XObj& target) {
    const int power = attacker.nByteData[bd_skillPowerIncrement] * attacker.skillLevel(world.castSkillId) +
                      attacker.skillPower;
    // Power is a percentage that grows with the skill level. With an increment of 10, level 3 and
    // skillPower 120 it is 150; 100 damage and an sd_wis of 20 then give (80 + 200) * 150 / 100 =
    // 420.
    damage = static_cast<int64_t>((damage * 0.8f + attacker.nShortData[sd_wis] * 10) * power / 100);
    world.shakeScreen();

    const int effect = attacker.nByteData[bd_skillEffect];
    const int chance = attacker.nByteData[bd_skillEffectChance];
    if (isLasting(effect)) {
        if (Games::getRand(100) < resistedChance(target, effect, chance)) inflict(target, effect);
    } else if (effect == kEffectStrongHurt) {
        if (rollStrongHurt(target, chance) && XObj::checkType2(target)) target.strongHurtOn = true;
    } else if (reactionOf(effect) != kReactNone && Games::getRand(100) < chance && XObj::checkType2(target)) {
        target.hitEffectKind = reactionOf(effect);
        if (effect == kEffectLaunch) target.hitReact2 = true;
    }
}

void Blow::applyTechnique(XObj& target) {
    // Clearing hitReact2 sends the target through the hurt state even for kReactLaunch. Targets
    // that hits cannot move are left alone.
    const auto knockDown = [&](Reaction reaction) {
        if (!XObj::checkType2(target)) return;
        target.hitEffectKind = reaction;
        target.hitReact2 = false;
    };
    const int variant = world.castSkillId;
    // These kinds are there to move their targets about, so their damage is a token 1.
    if ((kind >= ACT_FEINT && kind <= ACT_FEINT2) || kind == ACT_UPHEAVAL || kind >= ACT_BLADE_STORM)
        damage = 1;
    if (kind == ACT_BLOW_AWAY || (kind == ACT_ONSLAUGHT && variant == 1)) knockDown(kReactBlowAway);
    if (kind == ACT_RISING_DASH || (kind == ACT_UPHEAVAL && variant == 0)) knockDown(kReactLaunch);
    if (kind == ACT_NUDGE) knockDown(kReactNudge);
    if (kind == ACT_VORTEX_DASH) {
        if (variant == 1 && XObj::checkType2(target)) target.hitEffectKind = kReactDoublePush;
        // The dash bites harder once its skill is learnt.
        if (byHero && attacker.skillLevel(variant) >= 1) damage = damage * kVortexDashBonus / 100;
    }
    if (kind == ACT_BLADE_STORM) {
        if (attacker.frame() <= 9) knockDown(kReactLaunch);
        // Heals 1 HP for each target struck, at level 4 exactly.
        if (hero.skillLevel(kBladeStormSkill) == 4) hero.heal(1);
    }
}

void Blow::stealLife(const XObj& target) {
    const int percent = hero.nStatusData[st_lifeSteal];
    if (percent <= 0) return;
    // The target's sd_wis is taken off as a percentage. At 500 damage, 10 per cent and an sd_wis
    // of 20, 50 shrinks to 40. The clamp below then grants at least 1.
    const int64_t stolen = damage * percent / 100 * (100 - target.nShortData[sd_wis]) / 100;
    hero.heal(static_cast<int>(std::clamp<int64_t>(stolen, 1, kMaxDamage)));
}

bool Blow::flinches(const XObj& target) const {
    const int state = target.action();
    // A boss ignores about half the blows, and all of them while it is being hurled.
    const bool bossStandsFirm = target.isBoss() && (Ovin::getRand3(100) < 50 || state == ACT_HURLED);
    if (bossStandsFirm || isUnflinching(target)) return false;
    if (&target == &hero) return state != ACT_ATTACK && state != ACT_ATTACK2;
    // Runs before the wound, so this is the HP from earlier blows: a target already at 0 in the
    // air goes on falling undisturbed.
    return target.hp() > 0 || !isKnockUpAction(state);
}

void Blow::react(XObj& target) {
    // Kept in a member because wound uses the same facing when the target dies.
    facing = target.getAutoDir(attacker.position()).facing();
    // Pushes away from the attacker: a target at x 120 struck from x 100 goes right. Equal
    // positions count as right.
    target.hitPushDir = target.nShortData[sd_x] >= attacker.nShortData[sd_x] ? DIR_RIGHT : DIR_LEFT;
    if (!target.hitReact2) {
        target.setAction(facing, facing, target.strongHurtOn ? NPC_STRONGHURT : ACT_HURT);
        if (isCombo) rollStatuses(target);
        return;
    }

    const int state = target.action();
    if (state == ACT_LANDING) return;
    int next = ACT_KNOCKUP;
    if (state == ACT_KNOCKUP || state == ACT_JUGGLED) {
        // A target already in the air is juggled, or lands if its rise has passed kLandingFrame. A
        // knock-back or blow-away overrides both and hurls it.
        next = state == ACT_KNOCKUP && target.frame() > kLandingFrame ? ACT_LANDING : ACT_JUGGLED;
        if (target.hitEffectKind == kReactKnockBack || target.hitEffectKind == kReactBlowAway)
            next = ACT_HURLED;
    }
    target.setAction(facing, facing, next);
}

// Each status first needs a source, the attacker's own bonus or, for freeze and dot, the hero's
// weapon enchantment, and only then rolls. Stun and dot pass through resistedChance, while freeze
// uses its formula directly.
void Blow::rollStatuses(XObj& target) {
    const auto& bonus = attacker.nStatusData;
    const auto enchanted = [this](int column) { return byHero && weaponEnchantment(world, column) > 0; };
    if (bonus[st_stun] > 0 &&
        Games::getRand(100) < resistedChance(target, kEffectStun, formula(FORMULA_STUN))) {
        inflict(target, kEffectStun);
    }
    if ((bonus[st_freeze] > 0 || enchanted(ENCHANT_COL_FREEZE)) &&
        Ovin::getRand3(100) < formula(FORMULA_FREEZE)) {
        inflict(target, kEffectFreeze);
    }
    if ((bonus[st_dot] > 0 || enchanted(ENCHANT_COL_DOT)) &&
        Games::getRand(100) < resistedChance(target, kEffectDot, formula(FORMULA_DOT))) {
        inflict(target, kEffectDot);
    }
}

void Blow::wound(XObj& target) {
    // Stored before the strong-hurt talent is applied, so it can be smaller than the HP actually
    // lost. With a talent value of 1.5, 100 damage takes 150 HP.
    target.nIntData[id_damage] = static_cast<int>(damage);
    target.nByteData[bd_loopCount] = 0;
    const int64_t left =
        target.strongHurtOn
            ? static_cast<int64_t>(target.hp() - damage * hero.getTalentEffectValue(kTalentStrongHurtDamage))
            : target.hp() - damage;
    target.nIntData[id_hp] = static_cast<int>(std::max<int64_t>(left, 0));
    // One that is in the air dies where it lands.
    if (left <= 0 && !isKnockUpAction(target.action())) target.setAction(facing, facing, ACT_DEAD);
}

}  // namespace

void XObj::RunAttack(const Rect& box, int kind) {
    Blow blow(*this, kind);
    // Walks the live list, so nothing called during a blow may add to it or remove from it.
    // Changes are announced through dirtyFlags, as reset does.
    for (XObj* target : games->drawList) {
        if (blow.reaches(*target, box)) blow.land(*target);
    }
}

int XObj::AttackProbability(XObj& target) {
    const int roll = Games::getRand(100);
    target.nStatusData[st_freezeTime] = 0;
    target.hideEffect(kFreezeSprite);
    return roll < games->CalculationFormula(FORMULA_CRIT, *this) ? kCriticalHit : kNormalHit;
}

bool XObj::AttackHitObj(XObj& target) const {
    // The formula is asked for the target, not the attacker. At a dodge value of 15, rolls of 15
    // and above hit.
    return Ovin::getRand3(100) >= games->CalculationFormula(FORMULA_DODGE, target);
}

bool XObj::checkType(const XObj& obj) {
    return !obj.isBoss() && obj.nByteData[bd_moveType] != kMoveRooted;
}

Rect XObj::mirrorAttRect(const Rect& offsets) const {
    // Mirroring swaps the two x edges so that x1 stays the smaller. Facing left, offsets 10, -20,
    // 40, 0 become -40, -20, -10, 0; at position (100, 200) that is 60, 180, 90, 200.
    return (flip ? offsets : Rect{-offsets.x2, offsets.y1, -offsets.x1, offsets.y2}).movedBy(position());
}

std::vector<Rect> XObj::attackBoxes(bool withMarkers) {
    std::vector<Rect> boxes;
    const int anim = nByteData[bd_anim];
    // Decoding overwrites attRect, so the boxes are copied out at once.
    if (fillKeyFrameData(anim, frame(), kKeyAttackBoxes)) {
        for (const Rect& offsets : attRect) boxes.push_back(mirrorAttRect(offsets));
    } else if (withMarkers && hasIndex(animation(anim), frame()) &&
               disp->checkFrameRect(animation(anim), frame())) {
        boxes.push_back(mirrorAttRect(disp->getFrameRectSkill(0, 0, animation(anim), frame())));
    }
    return boxes;
}
