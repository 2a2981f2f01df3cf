// The result of a cleared stage: its rewards, its grade animation and its confirmation.
#include "engine_appl/screens/UI_StageClear.h"

#include <algorithm>
#include <string>

#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/StageColumns.h"
#include "engine_appl/screens/UI_SelectMap.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"

namespace {

/// Clear times below each limit, in seconds, earn grades 0 to 2 and these factors; slower ones grade 3.
struct TimeBand {
    float limit = 0;
    float factor = 1;
};
// The limits must rise, because the first band whose limit lies above the time wins. A clear in
// 119.9 seconds earns grade 0 and factor 3; one in exactly 120 seconds falls into the next band,
// with grade 1 and factor 2.
constexpr std::array<TimeBand, 3> kTimeBands{{{120, 3.0f}, {240, 2.0f}, {390, 1.5f}}};
constexpr float kSlowestFactor = 1.0f;
constexpr std::array<float, kDifficultyCount> kDifficultyFactors{1.0f, 1.5f, 2.0f};

// The ceiling of both purses; a reward that would pass it is cut, not refused.
constexpr int kMostGoldOrSouls = 99999999;

// The result set: an intro of all its frames, four drawn frames each, then the panel and its anchors.
constexpr int kIntroStepsPerFrame = 4;
// Compared with the tick after it is raised, so the sound starts once the first eight frames have
// had their four draws each. An intro of fewer than eight frames ends before this step.
constexpr int kIntroSoundStep = 32;
// After the intro this frame is only read for the positions of its parts; the panel that the
// player sees is the next frame.
constexpr int kAnchorsFrame = 12;
constexpr int kPanelFrame = 13;
enum AnchorPart : int { kAnchorSoul = 2, kAnchorExp = 3, kAnchorGold = 4, kAnchorTime = 6, kAnchorGrade = 7 };
constexpr int kHeroClassOwnSet = 0;
constexpr int kResultSetOfClass0 = 27;
constexpr int kResultSetOfOthers = 28;

// From the menu set: the stamp, the grade emblem and the OK button.
constexpr int kStampFirstFrame = 45;
constexpr int kStampStepsPerFrame = 4;
// This step is still drawn, so the stamp takes 49 draws: steps 0 to 47 show twelve frames, and
// step 48 shows the thirteenth once.
constexpr int kStampLastStep = 48;
/// The stamp's phases begin at these steps.
constexpr int kStampStrikeStep = 12;
// Phases begin on multiples of kStampStepsPerFrame, so that a change of parts falls together with
// a change of frame. Step 28 is the first draw of frame 45 + 7.
constexpr int kStampSettleStep = 28;
constexpr int kStampRestStep = 32;
/// Parts of a stamp frame besides the grades' own.
enum StampPart : int { kStampBurst = 0, kStampShine = 4, kStampSettle = 5 };
constexpr int kEmblemFrame = 30;
constexpr int kOkFrame = 24;
constexpr int kOkPart = 1;
constexpr Point kOkCorner{-63, -28};
constexpr int kOkWidth = 126;
constexpr int kOkHeight = 56;

// The texts of the result, in a container of the UI that lives with the screen.
constexpr int kTagTexts = 126;
constexpr float kTextFadeSeconds = 0.7f;
constexpr int kLabelX = 35;
constexpr int kValueX = 80;
constexpr Point kTimeOffset{100, 5};
constexpr int kLabelColour = 0xFFAE00;
constexpr int kValueColour = 0xC6FF00;
constexpr int kTimeColour = 0xFFE67D;
constexpr int kSecondsPerMinute = 60;

using G = Ovin::Graphics;

// Callers add in 64 bits, so the sum of two large ints reaches the comparison without overflow and
// the result fits an int again.
int capped(int64_t sum) {
    return static_cast<int>(std::min<int64_t>(sum, kMostGoldOrSouls));
}

}  // namespace

// With no band left the search ends one past the table, and the same subtraction then gives 3, the
// slowest grade.
int clearGrade(float seconds) {
    const auto* band =
        std::ranges::find_if(kTimeBands, [seconds](const TimeBand& b) { return seconds < b.limit; });
    return static_cast<int>(band - kTimeBands.begin());
}

// Grade 3 has no entry in the table, so it must be caught before the index is used.
float clearTimeFactor(float seconds) {
    const int grade = clearGrade(seconds);
    return grade < static_cast<int>(kTimeBands.size()) ? kTimeBands[static_cast<size_t>(grade)].factor
                                                       : kSlowestFactor;
}

// A difficulty outside the table counts as the easiest and leaves the rewards unscaled.
float difficultyFactorOf(int difficulty) {
    return difficulty >= 0 && difficulty < kDifficultyCount
               ? kDifficultyFactors[static_cast<size_t>(difficulty)]
               : kDifficultyFactors[0];
}

// The stage, the difficulty and the clear time are read from the game here, so they must be final
// before the screen opens. The clear enters the statistics now and not at the confirmation. The
// result set and the text container made here are released by the destructor.
UI_StageClear::UI_StageClear(Games* games) : GameUI(games) {
    checkRewards(game->selectMapId);
    disp->usePlayResolution();
    game->stageStatistics(game->selectMapId, game->difficulty, kStageCleared);
    const int set = game->heroClass == kHeroClassOwnSet ? kResultSetOfClass0 : kResultSetOfOthers;
    disp->resLoadUI(set, disp->uiStageClear, true);
    // Made empty; drawTexts finds it again by its tag. Without a UI container there is none, and
    // the result shows no texts.
    if (platform::Node* ui = Ovin::container(TAG_UI)) Ovin::childContainer(*ui, kTagTexts, 0);
}

UI_StageClear::~UI_StageClear() {
    // Without a display there is neither a set to free nor any further clean-up to do.
    if (!disp) return;
    disp->freeUI(disp->uiStageClear, kDibRemove);
    if (platform::Node* ui = Ovin::container(TAG_UI)) ui->removeChildByTag(kTagTexts);
}

// ---- Rewards ----

void UI_StageClear::checkRewards(int stage) {
    // In the order of the Reward enum, since one index serves both this table and `rewards`.
    constexpr std::array<int, kRewardCount> kColumns{STAGE_COL_EXP, STAGE_COL_GOLD, STAGE_COL_SOUL};
    // An unknown stage gets base rewards of 0, so it pays nothing whatever the factors are.
    const bool known = stage >= 0 && stage < kStageCount && disp;
    for (size_t kind = 0; kind < rewards.size(); ++kind) {
        rewards[kind].baseReward = known ? disp->nStageData.get(stage, kColumns[kind]) : 0;
    }
    difficultyFactor = difficultyFactorOf(game->difficulty);
    timeFactor = clearTimeFactor(game->stageClearTime);
    for (RewardPair& each : rewards) {
        // Both factors apply before the fraction is dropped: a base of 25 at difficulty 1 with a
        // clear in 300 seconds gives 25 x 1.5 x 1.5 = 56.25, so 56.
        each.reward = static_cast<int>(static_cast<float>(each.baseReward) * difficultyFactor * timeFactor);
    }
}

// Pays out the amounts that checkRewards has stored. Experience and souls need a hero; the gold
// belongs to the game and is paid without one. Each call adds the rewards again.
void UI_StageClear::stageClearRewards() {
    if (XPlayer* player = game->player.get()) {
        player->addExp(rewardOf(kRewardExp).reward);
        player->soulNum = capped(int64_t{player->soulNum} + rewardOf(kRewardSoul).reward);
    }
    game->nMoney = capped(int64_t{game->nMoney} + rewardOf(kRewardGold).reward);
}

// ---- Input ----

void UI_StageClear::setTouchAreaOfButtons() {
    // The OK button has an area only in the result phase; during the intro and the stamp nothing
    // is added.
    if (nClearStatus != CLEAR_STATUS_RESULT) return;
    // The corner offset is half the button's size, so the area is centred on the OK part.
    const Point ok = menuLayout(kOkFrame).at(kOkPart);
    addTouchArea(KEY_SOFT_LEFT, Rect::sized(ok.x + kOkCorner.x, ok.y + kOkCorner.y, kOkWidth, kOkHeight));
}

void UI_StageClear::onPress(int id) {
    if (id == KEY_SOFT_LEFT) confirm();
}

void UI_StageClear::onKey(int key) {
    if (key == KEY_SOFT_LEFT) confirm();
}

// Rewards and the opened difficulty are written before the save at the end, so the saved game
// holds both.
void UI_StageClear::confirm() {
    disp->playEffect(sfx::kConfirm);
    stageClearRewards();
    const int stage = game->selectMapId;
    if (stage >= 0 && stage < kStageCount) {
        // A clear opens the next difficulty, and never takes one away.
        int8_t& opened = game->stageDifficulty[static_cast<size_t>(stage)];
        // The last difficulty has no successor and stays the limit. Clearing difficulty 0 opens 1;
        // doing so again when 2 is open compares 2 with 1 and keeps 2.
        const int next = std::min(game->difficulty + 1, kDifficultyCount - 1);
        opened = static_cast<int8_t>(std::max<int>(opened, next));
    }
    ExitGameUI();
    disp->AutoSave(false);
}

// ---- Drawing ----

void UI_StageClear::drawUI(Ovin::Graphics& gfx) {
    // The phases advance inside their own draw methods, so their length is counted in drawn frames
    // and not in seconds.
    switch (nClearStatus) {
        case CLEAR_STATUS_INTRO: drawIntro(gfx); break;
        case CLEAR_STATUS_GRADE: drawStamp(gfx); break;
        case CLEAR_STATUS_RESULT: drawResult(gfx); break;
    }
}

void UI_StageClear::drawIntro(Ovin::Graphics& gfx) {
    // The tick is reset at four times this count, which keeps the frame index below it. A set
    // without frames draws nothing and passes to the grade on the first call.
    const int frames = disp->uiStageClear.frameCount();
    if (frames > 0) centred(disp->uiStageClear, introTick / kIntroStepsPerFrame).draw(gfx);
    ++introTick;
    if (introTick == kIntroSoundStep) disp->playEffect(sfx::kStageClear);
    if (introTick >= kIntroStepsPerFrame * frames) {
        nClearStatus = CLEAR_STATUS_GRADE;
        introTick = 0;
    }
}

void UI_StageClear::drawStamp(Ovin::Graphics& gfx) {
    centred(disp->uiStageClear, kPanelFrame).draw(gfx);
    const int grade = clearGrade(game->stageClearTime);
    const int step = gradeTick;
    // Frame and position are chosen apart: the frame moves on every fourth step, so step 30 shows
    // 45 + 7 = 52, while the place is the grade anchor of the result set.
    const Layout stamp(disp->uiSet4, kStampFirstFrame + step / kStampStepsPerFrame,
                       centred(disp->uiStageClear, kAnchorsFrame).at(kAnchorGrade));
    // The seal falls, strikes with a burst, settles and rests with its shine.
    if (step < kStampStrikeStep) {
        stamp.draw(gfx, grade);
    } else if (step < kStampSettleStep) {
        // During the strike each grade owns two parts behind the burst: grade 0 has 1 and 2, grade
        // 3 has 7 and 8.
        stamp.draw(gfx, {kStampBurst, 2 * grade + 1, 2 * grade + 2});
    } else if (step < kStampRestStep) {
        stamp.draw(gfx, {kStampBurst, grade + 1, kStampSettle});
    } else {
        stamp.draw(gfx, {grade, kStampShine});
    }
    // The counter is at 0 for a single draw, so the sound plays once.
    if (step == 0) disp->playEffect(sfx::kGrade);
    ++gradeTick;
    // Tests the step just drawn, not the raised counter, so the last step is shown before the
    // result takes over.
    if (step >= kStampLastStep) {
        nClearStatus = CLEAR_STATUS_RESULT;
        gradeTick = 0;
    }
}

void UI_StageClear::drawResult(Ovin::Graphics& gfx) {
    centred(disp->uiStageClear, kPanelFrame).draw(gfx);
    const Point at = centred(disp->uiStageClear, kAnchorsFrame).at(kAnchorGrade);
    disp->drawUI(gfx, disp->uiSet4, at.x, at.y, kEmblemFrame, clearGrade(game->stageClearTime));
    // Panel and emblem are drawn on each call, but the texts only once: they stay as children of
    // their container. The flag drops first, so a missing container is not tried again.
    if (isTextPending) {
        isTextPending = false;
        drawTexts(gfx);
    }
}

void UI_StageClear::drawTexts(Ovin::Graphics& gfx) {
    platform::Node* panel = Ovin::container(TAG_UI, kTagTexts);
    if (!panel) return;
    // While this scope lives, the strings go into the container, where the loop at the end finds
    // them.
    const Ovin::TargetScope target(gfx, panel);
    const Layout anchors = centred(disp->uiStageClear, kAnchorsFrame);
    constexpr int kAnchor = G::VCENTER | G::LEFT;
    struct Line {
        int part;
        const char* label;
        Reward kind;
    };
    // Each line ties an anchor to its reward by name, so the order here need not follow the enum.
    constexpr std::array<Line, kRewardCount> kLines{{
        {kAnchorExp, "经验", kRewardExp},
        {kAnchorGold, "金币", kRewardGold},
        {kAnchorSoul, "魂值", kRewardSoul},
    }};
    for (const Line& line : kLines) {
        const Point p = anchors.at(line.part);
        gfx.drawString(line.label, p.x + kLabelX, p.y, kLabelColour, kAnchor);
        gfx.drawString("+" + std::to_string(rewardOf(line.kind).reward), p.x + kValueX, p.y, kValueColour,
                       kAnchor);
    }
    const float seconds = game->stageClearTime;
    // Fractions of a second are dropped: 125.7 seconds gives 2 minutes and 125 % 60 = 5 seconds,
    // without a leading zero.
    const int minutes = static_cast<int>(seconds / kSecondsPerMinute);
    const int rest = static_cast<int>(seconds) % kSecondsPerMinute;
    const Point time = anchors.at(kAnchorTime);
    gfx.drawString("用时" + std::to_string(minutes) + "分" + std::to_string(rest) + "秒",
                   time.x + kTimeOffset.x, time.y + kTimeOffset.y, kTimeColour, kAnchor);
    // The strings start invisible and fade in together.
    for (const auto& child : panel->children()) {
        child->setOpacity(0);
        child->runAction(platform::fadeIn(kTextFadeSeconds));
    }
}
