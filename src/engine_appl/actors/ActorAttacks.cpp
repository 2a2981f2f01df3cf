/*
 * Runs one tick of the attacking states: combos, casts, skills driven by the object's bytes, pet
 * attacks and the special attacks of enemies. The methods share one pattern: on frames that
 * `entering` reports they dash, strike or spawn, and when `ended` is set they choose the next
 * state. Hero and enemy skills both go through `runSkillFrames`, which reads its frames and
 * distances from the bytes. `zoomIn` and `endZoom` share `castZoomed`, so a pause of the world is
 * undone just once.
 */
#include <algorithm>

#include "engine_appl/actors/ActorTick.h"
#include "engine_appl/actors/Hits.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"

namespace {

// As a frame number it matches no real frame, so a step holding it neither lunges nor releases.
constexpr int kNever = -1;

/// One step of a combo: the swordswoman's lunge, and the mystic's sound with the spell he may release.
struct ComboStep {
    int lungeFrame = kNever;
    int lunge = 0;
    int releaseFrame = 0;
    int sound = 0;
    int spellClass = 0;
};

// Indexed by `attackPhase`. Phase 2, for example, lunges 12 on frame 2 for a hero who is not the
// mystic, while the mystic plays sound 63 and releases `kTalismanClass` on frame 3.
constexpr std::array<ComboStep, 5> kAttackSteps{{{2, 6, 1, 63, kTalismanClass},
                                                 {1, 6, 3, 63, kTalismanClass},
                                                 {2, 12, 3, 63, kTalismanClass},
                                                 {2, 8, 4, 64, kTalismanClass},
                                                 {kNever, 0, 5, 67, kOrbClass}}};
// No row names a spell class, so it stays 0 and the mystic's release frame plays the sound alone.
constexpr std::array<ComboStep, 4> kAttack2Steps{
    {{3, 0, 7, 65}, {4, 16, 3, 65}, {4, 16, 7, 66}, {5, 24, 6, 68}}};

struct LungeBytes {
    ByteIndex distance, from, to;
};
constexpr std::array<LungeBytes, 3> kLunges{{{bd_lungeDist1, bd_lungeFrom1, bd_lungeTo1},
                                             {bd_lungeDist2, bd_lungeFrom2, bd_lungeTo2},
                                             {bd_lungeDist3, bd_lungeFrom3, bd_lungeTo3}}};
constexpr std::array<std::pair<ByteIndex, ByteIndex>, 3> kSoundCues{
    {{bd_soundFrame1, bd_sound1}, {bd_soundFrame2, bd_sound2}, {bd_soundFrame3, bd_sound3}}};

// The mystic's great spells gather power while the world waits.
constexpr int kFirstGreatSpell = 26;
constexpr int kLastGreatSpell = 33;
constexpr int kLastGatherFrame = 7;
/// The swordswoman's two dashes, after which a talent shields her.
constexpr std::array kDashAnims{31, 32};

// Values of `attackDelay`.
constexpr int kShortRest = 200;
constexpr int kRest = 300;
constexpr int kLongRest = 400;

}  // namespace

void ActorTick::dash(int distance, bool passFighters) {
    obj.offsetMove(distance, obj.flip ? DIR_RIGHT : DIR_LEFT, passFighters);
}

// An unflipped object faces left. From x 500, a distance of 150 gives 650 when flipped and 350
// when not; a negative distance gives a point behind the object.
Point ActorTick::ahead(int distance) const {
    return obj.position() + Point{obj.flip ? distance : -distance, 0};
}

void ActorTick::spawn(Point at, int dir, int spellClass, int type) {
    world.gamesData->Qor_CreatMagic(at.x, at.y, dir, spellClass, type, &obj);
}

void ActorTick::spawnOnEnemies(int cells, int dir, int spellClass, int type) {
    for (const auto& npc : world.npcs) {
        if (isPrey(obj, *npc, cells)) spawn(npc->position(), dir, spellClass, type);
    }
}

// Frame 0 never hits. The boxes are fetched once, before any movement, but the dash is repeated
// for each of them: two boxes with a dash of 8 ask for 16 in all.
void ActorTick::strike(int dashBeforeEach, bool withMarkers) {
    if (obj.frame() == 0 || !entering()) return;
    for (const Rect& box : obj.attackBoxes(withMarkers)) {
        if (dashBeforeEach > 0) dash(dashBeforeEach);
        obj.RunAttack(box, state);
    }
}

void ActorTick::comboAttack() {
    const bool second = state == ACT_ATTACK2;
    const std::span<const ComboStep> steps =
        second ? std::span<const ComboStep>(kAttack2Steps) : kAttackSteps;
    if (entering() && !obj.holdFrame) {
        const int phase = obj.attackPhase;
        // The first combo has five steps and the second four, so phase 4 is valid only in the
        // first. A phase outside the table gets a step that neither lunges nor releases anything.
        const ComboStep step = hasIndex(steps, phase) ? steps[phase] : ComboStep{.releaseFrame = kNever};
        const bool mystic = world.heroClass == 1;
        if (obj.objClass == CLASS_PLAYER && !mystic && obj.frame() == step.lungeFrame) dash(step.lunge);

        // Early in one step of each combo, the other button glows: it links the two.
        const bool early = obj.isHero() && obj.frame() < std::ssize(obj.animation(bytes[bd_anim])) / 2;
        // With 9 frames, early means frames 0 to 3. Both flags are written together, so a glow
        // goes out once its half of the step is over.
        hero->attack2Glow = early && !second && phase == 2;
        hero->attackGlow = early && second && phase == 1;

        // For heroes other than the mystic, only animations 16 and 17 press forward, by 8 before
        // each box. The first combo never does.
        const bool presses =
            mystic || bytes[bd_anim] == kAnimHeroAttack2 + 5 || bytes[bd_anim] == kAnimHeroAttack2 + 6;
        strike(second && presses ? 8 : 0);
        if (mystic && obj.frame() == step.releaseFrame) {
            disp->playSound(step.sound);
            if (step.spellClass != 0) spawn(obj.position(), obj.flip, step.spellClass, kSpellCombo);
        }
    }
    if (ended) endComboStep();
}

// An enemy leaves the choice to its AI. For the others, a pending switch is consumed here, so one
// request swaps the combos once; without it the same combo goes on only while `bd_combo` is set
// and `comboWindow` is not, and otherwise the object stands.
void ActorTick::endComboStep() {
    obj.animCycleDone = true;
    if (obj.objClass >= CLASS_FIRST_ENEMY) return think(ACT_ATTACK);
    if (std::exchange(hero->attackSwitch, false))
        return obj.enter(state == ACT_ATTACK ? ACT_ATTACK2 : ACT_ATTACK);
    hero->attackGlow = hero->attack2Glow = false;
    obj.enter(bytes[bd_combo] != 0 && !hero->comboWindow ? state : ACT_STAND);
}

void ActorTick::cast() {
    const int slot = bytes[bd_castSlot];
    // Only `ACT_CAST` releases the spell. `ACT_CAST_HOLD` comes through the same method and must
    // not release it again.
    if (state == ACT_CAST && entering(2) && hasIndex(obj.skillSlots, slot)) {
        spawn(obj.position(), bytes[bd_moveDir], obj.skillSlots[slot].skillId, slot);
    }
    if (!ended) return;
    // A cast with loops left passes into the hold, and a hold with loops left simply stays there.
    // The count is not lowered here; the state ends at the first animation end that finds it at
    // zero or below.
    if (bytes[bd_loopCount] <= 0) {
        obj.enter(ACT_STAND);
    } else if (state == ACT_CAST) {
        obj.enter(ACT_CAST_HOLD);
    }
}

// The spell starts from the object itself unless another origin is found. Aiming applies to the
// hero's skills alone, and without prey in sight it falls back to the caster.
void ActorTick::releaseSpell(SpellType spell) {
    const XObj* origin = &obj;
    if (bytes[bd_spellOrigin] == kSpellAtHero && hero) origin = hero;
    if (bytes[bd_spellOrigin] == kSpellAimed && spell == kSpellHeroSkill) {
        if (const XObj* prey = lastPreyInSight(obj)) origin = prey;
    }
    spawn(origin->position(), bytes[bd_moveDir], bytes[bd_spellType], spell);
}

/// The lunges, sounds, boxes and spells of the skill bytes.
void ActorTick::runSkillFrames(bool passFighters, SpellType spell) {
    const int frame = obj.frame();
    const bool casts = bytes[bd_spellOn] > 0;
    // A first spell frame of 0 means the end of the animation. It is handled before the return
    // below, which drops everything on frame 0.
    if (ended && casts && bytes[bd_spellFrame1] == 0) releaseSpell(spell);
    if (frame == 0 || !entering()) return;

    // Each range is tested on its own, so overlapping ranges add their distances on the same
    // frame.
    for (const auto& [distance, from, to] : kLunges) {
        if (bytes[distance] > 0 && frame >= bytes[from] && frame <= bytes[to])
            dash(bytes[distance], passFighters);
    }
    for (const auto& [cueFrame, sound] : kSoundCues) {
        // The first matching cue wins, so two cues on one frame play one sound. A cue frame of 0
        // stays silent, as frame 0 has already returned.
        if (frame != bytes[cueFrame]) continue;
        disp->playSound(bytes[sound]);
        break;
    }
    // The boxes are taken after the lunges and before the spell, so both start from where the
    // lunge left the object.
    strike();
    if (casts && (frame == bytes[bd_spellFrame1] || frame == bytes[bd_spellFrame2] ||
                  frame == bytes[bd_spellFrame3])) {
        releaseSpell(spell);
    }
}

void ActorTick::enemySkill() {
    runSkillFrames(true, kSpellEnemySkill);
    if (!ended) return;
    // A valid index chains straight into another attack; an index outside `aiSkills` ends the
    // chain.
    if (hasIndex(obj.aiSkills, bytes[bd_nextAttack])) {
        world.share->attacking(obj, bytes[bd_nextAttack]);
    } else {
        obj.enter(ACT_STAND);
    }
}

// Callers repeat this on every tick of a phase. The flag lets only the first call zoom and pause,
// until `endZoom` clears it.
void ActorTick::zoomIn() {
    if (std::exchange(obj.castZoomed, true)) return;
    hero->playerZoomOut();
    world.pauseNpcs(false);
}

// Does nothing without an earlier `zoomIn`, so it can be called whenever a state may be over. It
// resumes the world but leaves the hero's own zoom to the caller.
void ActorTick::endZoom() {
    if (std::exchange(obj.castZoomed, false)) world.resumeNpcs(false);
}

void ActorTick::heroSkill() {
    if (world.heroClass == 1 && world.castSkillId >= kFirstGreatSpell &&
        world.castSkillId <= kLastGreatSpell) {
        // Frames 1 to 7 hold the world still, and from frame 8 it moves again while the spell
        // plays out.
        if (obj.frame() > kLastGatherFrame) {
            endZoom();
        } else if (obj.frame() > 0) {
            zoomIn();
        }
    }
    runSkillFrames(hero->currentSkillFlag, kSpellHeroSkill);
    if (!ended) return;

    // Repeated here because an animation that ended before frame 8 would otherwise leave the world
    // paused.
    endZoom();
    hero->playerZoomBack();
    if (world.heroClass == 0 && std::count(kDashAnims.begin(), kDashAnims.end(), bytes[bd_skillAnim])) {
        hero->noHitTime = hero->getTalentEffectValue(kTalentDashImmunity);
    }
    obj.enter(ACT_STAND);
}

void ActorTick::flourish() {
    zoomIn();
    if (!ended) return;
    hero->setDarkCover(0);
    // Clearing the flag before the next state lets the skill that follows zoom in afresh.
    endZoom();
    obj.enter(ACT_ULTIMATE);
}

// Everything happens at the end of the animation. Two of the attacks send a single bolt from the
// pet, the other two drop one spell on each prey within `kPetReach`, and so none when there is no
// prey.
void ActorTick::petAttack() {
    if (!ended) return;
    if (state == ACT_PET_ATTACK || state == ACT_PET_FIRE) {
        spawn(obj.position(), bytes[bd_moveDir], state == ACT_PET_ATTACK ? kOrbClass : kFoxFireClass,
              kSpellBolt);
    } else {
        spawnOnEnemies(kPetReach, 0, state == ACT_PET_STARS ? kFallingStarClass : kFoxFlareClass,
                       kSpellFalling);
    }
    obj.enter(ACT_STAND);
}

void ActorTick::summon() {
    constexpr int kSummonEvent = 6;
    if (entering(1)) obj.getPos(1);
    if (!ended) return;
    obj.attackDelay = kRest;
    // If any of the low four attribute bits of this tile is set, the summoner's own cell is used.
    Point cell = obj.summonCells[0];
    // What appeared inside a wall could never leave it.
    if (world.tileAttribute(cell.x, cell.y) & 0xF) cell = obj.cell();
    world.gamesData->createEnemy(CLASS_SUMMONED, kSummonEvent, kSummonEvent, cell.x, cell.y, kSummonCharRow);
    obj.enter(ACT_STAND);
}

void ActorTick::volley(int windup, int rest) {
    constexpr int kVolleys = 6;
    constexpr int kScatter = 120;
    if (entering(2)) {
        // Subtracting half the range centres the scatter on the hero: a draw of 0 gives -60.
        const int dx = Games::getRand(kScatter) - kScatter / 2;
        const int dy = Games::getRand(kScatter) - kScatter / 2;
        spawn(hero->position() + Point{dx, dy}, 0, kFallingStarClass, kSpellFalling);
        ++obj.volleyCount;
    }
    if (!ended) return;
    // Windup and volley alternate until the count reaches 6. It is then reset, or the next series
    // would stop after one volley.
    if (obj.volleyCount < kVolleys) return obj.enter(windup);
    obj.volleyCount = 0;
    obj.attackDelay = static_cast<int16_t>(rest);
    obj.enter(ACT_STAND);
}

void ActorTick::specialAttack() {
    static constexpr std::array<Point, 4> kAmbushSpots{{{-20, 0}, {20, 0}, {0, -20}, {0, 20}}};
    if (state == ACT_SUMMON) return summon();
    if (state == ACT_VOLLEY) return volley(ACT_VOLLEY_WINDUP, kLongRest);
    if (state == ACT_QUICK_VOLLEY) return volley(ACT_QUICK_VOLLEY_WINDUP, kShortRest);
    // These three strike on their frames and still go on to the end handling below, unlike the
    // states above, which return with their own.
    if (state == ACT_DRAIN || state == ACT_FRENZY || state == ACT_AMBUSH) strike(0, false);
    if (!ended) return;

    // Cases that return chain into another state. Those that break end in `ACT_STAND`, some after
    // setting a rest; `ACT_AMBUSH` takes the default and sets none.
    switch (state) {
        case ACT_VOLLEY_WINDUP: return obj.enter(ACT_VOLLEY);
        case ACT_QUICK_VOLLEY_WINDUP: return obj.enter(ACT_QUICK_VOLLEY);
        case ACT_VANISH:
            obj.moveTo(hero->position() + kAmbushSpots[Games::getRand(kAmbushSpots.size())]);
            return obj.enter(ACT_AMBUSH);
        case ACT_DRAIN: obj.attackDelay = kShortRest; break;
        case ACT_FRENZY: obj.attackDelay = kLongRest; break;
        case ACT_HEAL:
            healBoss(obj, 25);
            obj.attackDelay = kRest;
            break;
        case ACT_RING:
            for (int type : {kSpellChill, kSpellRing, kSpellRingWave})
                spawn(obj.position(), 0, kRingClass, type);
            break;
        default: break;
    }
    obj.enter(ACT_STAND);
}
