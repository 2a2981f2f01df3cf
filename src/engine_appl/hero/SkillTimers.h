#pragma once

#include <array>

#include "engine_appl/actors/ObjectData.h"
#include "platform/Ref.h"
#include "platform/scene/ProgressTimer.h"

class XPlayer;

/// The cooldowns of the three skill buttons, shown as a greyed copy of the skill's icon that sweeps away over
/// the cooldown. The sweep is an engine action, and its end makes the skill ready again, so whatever stops
/// the sweep (a menu, a dialogue, a map change) stops the cooldown with it. A skill keeps its timer for the
/// life of the hero, also while it is not equipped; the timers leave the scene with the hero.
class SkillTimers {
public:
    explicit SkillTimers(XPlayer& hero) : hero_(hero) {}
    ~SkillTimers();
    SkillTimers(const SkillTimers&) = delete;
    SkillTimers& operator=(const SkillTimers&) = delete;

    /// Builds the timer of each equipped button's skill that has none yet.
    void load();
    /// Starts the cooldown of the skill on a button, 0 to 2: its counter restarts, and the sweep over the
    /// button ends it.
    void start(int button);
    /// Stops the sweep over a button, 0 to 2, and leaves it empty; the caller readies the skill.
    void stop(int button);
    void pause();
    void resume();
    void show();
    void hide();

    /// The timer of a skill id, or null.
    platform::ProgressTimer* timer(int skillId) const;

private:
    /// The timer of the skill on a button, or null when the button is empty or has none.
    platform::ProgressTimer* buttonTimer(int button) const;
    template <class Step>
    void forEachButton(Step step) const;

    XPlayer& hero_;
    std::array<platform::Ref<platform::ProgressTimer>, kSkillSlotCount> timers_{};
};
