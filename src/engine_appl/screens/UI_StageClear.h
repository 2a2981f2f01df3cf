#pragma once

#include <array>

#include "engine_appl/screens/GameUI.h"

/// The grade of a clear time: 0 (fastest) to 3.
int clearGrade(float seconds);
/// The reward factors of a clear time and of a difficulty.
float clearTimeFactor(float seconds);
float difficultyFactorOf(int difficulty);

/// The result of a cleared stage: an intro, a stamp of the grade that the clear time earns, and the rewards
/// of the stage scaled by its difficulty and the time. Confirming grants them, opens the next difficulty of
/// the stage and saves the game.
class UI_StageClear : public GameUI {
public:
    enum ClearStatus : int { CLEAR_STATUS_INTRO, CLEAR_STATUS_GRADE, CLEAR_STATUS_RESULT };
    enum Reward : int { kRewardExp, kRewardGold, kRewardSoul, kRewardCount };

    struct RewardPair {
        int baseReward = 0;
        int reward = 0;
    };

    explicit UI_StageClear(Games* games);
    ~UI_StageClear() override;

    void drawUI(Ovin::Graphics& gfx) override;
    /// Reads the stage's base rewards and scales them.
    void checkRewards(int stage);
    /// Grants the rewards to the hero.
    void stageClearRewards();

    const RewardPair& rewardOf(Reward kind) const { return rewards[static_cast<size_t>(kind)]; }
    ClearStatus status() const { return nClearStatus; }

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onKey(int key) override;

private:
    void confirm();
    void drawIntro(Ovin::Graphics& gfx);
    void drawStamp(Ovin::Graphics& gfx);
    void drawResult(Ovin::Graphics& gfx);
    void drawTexts(Ovin::Graphics& gfx);

    std::array<RewardPair, kRewardCount> rewards{};
    float timeFactor = 1;
    float difficultyFactor = 1;
    ClearStatus nClearStatus = CLEAR_STATUS_INTRO;
    bool isTextPending = true;
    int introTick = 0;  ///< Drawn frames of the intro.
    int gradeTick = 0;  ///< Drawn frames of the stamp.
};
