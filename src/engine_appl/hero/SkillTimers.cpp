/*
 * Runs each skill's cooldown as an engine action: starting one zeroes the skill's counter and
 * sweeps its timer from full to empty, and the action at the end of the sweep calls back into the
 * hero to fill the counter. Timers are stored by skill id, while callers name a button, so the
 * skill is looked up in the hero's slots at the time of the call. The hero's functions at the end
 * forward to this and build the timers when they are first needed.
 */
#include "engine_appl/hero/SkillTimers.h"

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"

namespace {

/// The frame of `uiSet2` whose part s is the icon of skill s.
constexpr int kSkillIconFrame = 34;
constexpr platform::Color kCoolingTint{100, 100, 100};
constexpr float kFullSweep = 100;

bool isSkillId(int skillId) {
    return skillId >= 0 && skillId < kSkillSlotCount;
}

}  // namespace

// The callback at the end of a sweep holds the hero by reference, so a sweep still running must be
// stopped before the hero is gone.
SkillTimers::~SkillTimers() {
    for (const auto& timer : timers_) {
        if (!timer) continue;
        timer->stopAllActions();
        timer->removeFromParent();
    }
}

platform::ProgressTimer* SkillTimers::timer(int skillId) const {
    return isSkillId(skillId) ? timers_[static_cast<size_t>(skillId)].get() : nullptr;
}

// The button must be a valid index of `nSkillSlot`, as only the skill id found there is checked.
// An empty slot holds -1, for which `timer` answers null.
platform::ProgressTimer* SkillTimers::buttonTimer(int button) const {
    return timer(hero_.nSkillSlot[static_cast<size_t>(button)]);
}

// Reaches only the skills that are on the buttons now; one taken off keeps its timer but is passed
// over.
template <class Step>
void SkillTimers::forEachButton(Step step) const {
    for (int button = 0; button < kSkillButtonCount; ++button) {
        if (platform::ProgressTimer* shown = buttonTimer(button)) step(*shown);
    }
}

void SkillTimers::load() {
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    for (int button = 0; button < kSkillButtonCount; ++button) {
        const int skillId = hero_.nSkillSlot[static_cast<size_t>(button)];
        // A skill that has its timer is skipped, so this can be called after every change of the
        // slots without disturbing a running sweep.
        if (!isSkillId(skillId) || timers_[static_cast<size_t>(skillId)]) continue;
        const platform::Ref<platform::Sprite> icon = disp->getUIinCed(
            gfx, disp->uiSet2, disp->decWidth / 2, disp->decHeight / 2, kSkillIconFrame, skillId);
        icon->setColor(kCoolingTint);
        auto sweep = platform::make<platform::ProgressTimer>(icon);
        sweep->setReverseDirection(true);
        sweep->setPercentage(0);
        // All sweeps carry the same tag, so a single one is found through `timers_`, not by tag.
        if (platform::Node* layer = Ovin::container(TAG_UI)) layer->addChild(sweep, 0, TAG_UI_COOLDOWNS);
        timers_[static_cast<size_t>(skillId)] = sweep;
    }
}

void SkillTimers::start(int button) {
    if (button < 0 || button >= kSkillButtonCount) return;
    const int skillId = hero_.nSkillSlot[static_cast<size_t>(button)];
    if (!isSkillId(skillId)) return;
    SkillSlot& slot = hero_.skillSlots[static_cast<size_t>(skillId)];
    slot.cooldownCounter = 0;

    // A skill that was equipped without its timer gets one now: without the sweep it would never be ready.
    if (!timer(skillId)) load();
    platform::ProgressTimer* sweep = timer(skillId);
    if (!sweep) return;
    // The timer belongs to the skill and may last have swept over another button, so it is placed
    // anew at each start.
    if (const std::optional<Point> at = skillButtonPosition(*disp, button)) {
        sweep->setPositionCED(static_cast<float>(at->x), static_cast<float>(at->y));
    }
    // A talent may shorten the cooldown to nothing, and the skill is then ready at the next frame.
    const float seconds =
        std::max(0.0f, static_cast<float>(slot.cooldown) - hero_.getTalentEffectValue(kTalentCooldown));
    // The sweep readies its own skill, whichever button holds it by then.
    XPlayer& hero = hero_;
    // An older sweep would otherwise reach its callback during the new one: restarted 6 seconds
    // into 8, it would ready the skill after 2.
    sweep->stopAllActions();
    sweep->runAction(
        platform::sequence({platform::progressFromTo(seconds, kFullSweep, 0),
                            platform::callFunc([&hero, skillId] { hero.resetSkillCD(skillId); })}));
}

void SkillTimers::stop(int button) {
    if (button < 0 || button >= kSkillButtonCount) return;
    if (platform::ProgressTimer* sweep = buttonTimer(button)) {
        sweep->stopAllActions();
        sweep->setPercentage(0);
    }
}

void SkillTimers::pause() {
    forEachButton([](platform::ProgressTimer& sweep) { sweep.pauseSchedulerAndActions(); });
}

void SkillTimers::resume() {
    forEachButton([](platform::ProgressTimer& sweep) { sweep.resumeSchedulerAndActions(); });
}

void SkillTimers::show() {
    forEachButton([](platform::ProgressTimer& sweep) { sweep.setVisible(true); });
}

void SkillTimers::hide() {
    forEachButton([](platform::ProgressTimer& sweep) { sweep.setVisible(false); });
}

// ---- The hero's side ----

void XPlayer::loadSkillProgressTimer() {
    if (!skillTimers) skillTimers = std::make_unique<SkillTimers>(*this);
    skillTimers->load();
}

void XPlayer::holdSkill(int button, int skillRow) {
    if (button < 0 || static_cast<size_t>(button) >= nSkillSlot.size()) return;
    // The skill is cleared from its old slot before it is written to the new one; the other way
    // round would erase it again. With 0, 8, 16 on the buttons, holding 8 on button 0 gives 8,
    // none, 16.
    std::ranges::replace(nSkillSlot, static_cast<int8_t>(skillRow), kNoSkill);
    nSkillSlot[static_cast<size_t>(button)] = static_cast<int8_t>(skillRow);
    loadSkillProgressTimer();
}

// A full counter means ready. The id is checked because an empty button passes -1.
void XPlayer::resetSkillCD(int skillId) {
    if (skillId < 0 || skillId >= kSkillSlotCount) return;
    SkillSlot& slot = skillSlots[static_cast<size_t>(skillId)];
    slot.cooldownCounter = slot.cooldown;
}

void XPlayer::finishSkillCooldown(int button) {
    if (button < 0 || button >= kSkillButtonCount) return;
    // Stopping the sweep also drops its callback, so the counter has to be filled here.
    if (skillTimers) skillTimers->stop(button);
    resetSkillCD(nSkillSlot[static_cast<size_t>(button)]);
}

void XPlayer::pauseSkillProgressTimer() {
    if (skillTimers) skillTimers->pause();
}

void XPlayer::resumeSkillProgressTimer() {
    if (skillTimers) skillTimers->resume();
}

void XPlayer::showSkillProgressTimer() {
    if (skillTimers) skillTimers->show();
}

void XPlayer::hideSkillProgressTimer() {
    if (skillTimers) skillTimers->hide();
}
