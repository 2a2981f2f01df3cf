#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine_appl/screens/GameUI.h"

/// The first character menu: the hero's bars, the four trainable attributes and their training.
///
/// A paid roll is not applied at once: it is shown as pending increments beside the values and applied the
/// next time the player trains, changes tab or leaves by the return button. Every attribute's training count
/// (its trained points plus the base of the same index) stops at `checkMaxStatus`.
class UI_Status : public GameUI {
public:
    /// The rows, in the order in which the screen shows, trains and stores them.
    enum Row : int { kRowStr, kRowAgi, kRowWis, kRowVit, kRowCount };
    /// Touch ids beside the tab row and the return button.
    enum TouchId : int { kTrainGold = 10, kTrainDiamond = 11, kFirstRowArea = 20 };
    /// A point of VIT raises the maximum HP by this much.
    static constexpr int kHpPerVit = 10;
    static constexpr const char* kAllTrained = "当前所有属性已经修炼到最高";

    explicit UI_Status(Games* games);
    ~UI_Status() override;

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    /// Applies the pending roll, keeping the hero's share of HP.
    void saveStatus();
    /// 1 when every row is at the cap, else 0; the status tab's red dot is the opposite.
    int checkReachMaxStatus();
    void getPlayerStatPoints();
    void refreshBarStatus();
    void getCurrentXiuLianPoint();
    void getCurrentEnhanceCost();
    void resetButtonColor();
    /// Decimal digits of n, 1 to 5.
    static int CalNum(int n);

    bool pending() const { return isTrainPending; }
    int goldPrice() const { return trainCostGold; }
    int diamondPrice() const { return trainCostDiamond; }
    const std::string& level() const { return levelText; }
    int shown(int row) const { return shownStatPoint[static_cast<size_t>(row)]; }
    float trainingFill(int row) const { return xiuLianRatio[static_cast<size_t>(row)]; }

protected:
    void setTouchAreaOfButtons() override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    /// One paid roll; `fromTouch` also sounds and applies a pending roll first.
    void train(int currency, bool fromTouch);
    /// Adds the pending increments to the attributes, the trained points and the maximum HP.
    void addTrainingDelta();
    void guideRelease(int id);
    void layerKey(int key);

    void drawHeadPortrait(Ovin::Graphics& gfx) const;
    void drawNameAndLevel(Ovin::Graphics& gfx) const;
    void drawBars(Ovin::Graphics& gfx) const;
    void drawRows(Ovin::Graphics& gfx) const;
    void drawAttributeWithNp(Ovin::Graphics& gfx, int row, Point at) const;
    void drawEnhanceStatus(Ovin::Graphics& gfx, int row, Point at) const;
    void drawCurrentEnhanceCost(Ovin::Graphics& gfx) const;
    void drawButtonName(Ovin::Graphics& gfx) const;

    std::array<int, kRowCount> shownStatPoint{};
    std::array<std::string, kRowCount> shownStatText{};
    bool isTrainPending = false;
    std::array<int, 2> trainButtonColor{kWhite, kWhite};
    int trainCostGold = 0;
    int trainCostDiamond = 0;
    std::string hpText;
    std::string rageText;
    std::string expText;
    std::string levelText;
    std::array<int16_t, kRowCount> xiuLianPoint{};
    std::array<float, kRowCount> xiuLianRatio{};
};
