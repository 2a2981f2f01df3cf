#pragma once

#include <array>

#include "engine_appl/screens/GameUI.h"

/// The lucky draw: one piece of equipment for gold, or ten for diamonds, from pools that follow the hero's
/// level band and class. It keeps the size of play, and paints into a container of its own only when
/// something changed.
class UI_LuckyDraw : public GameUI {
public:
    enum layerStatus : int {
        LAYER_CHOICE = 0,
        LAYER_GOLD_RESULT = 1,
        LAYER_DIAMOND_RESULT = 2,
        LAYER_GOLD_DRAW = 3,  ///< The animation before the gold result.
        LAYER_DIAMOND_DRAW = 4,
    };
    enum costType : int { COST_GOLD = 0, COST_DIAMOND = 1 };
    enum itemLevel : int { ITEM_LEVEL_HIGH = 0, ITEM_LEVEL_LOW = 1 };
    /// Touch ids.
    enum TouchId : int { kGoldDraw = 1, kDiamondDraw = 2, kClose = 3 };

    static constexpr int kPoolSize = 5;
    static constexpr int kTenDraw = 10;
    /// Each frame of a draw's animation is shown for this many steps.
    static constexpr int kTicksPerFrame = 4;
    using Pool = std::array<int, kPoolSize>;

    explicit UI_LuckyDraw(Games* games);
    ~UI_LuckyDraw() override;

    void drawUI(Ovin::Graphics& gfx) override;

    /// Fills the pools for a hero level and the world's hero class.
    void initItemArray(int level);
    /// Rolls the draws of a cost into the draw results.
    void drawItem(costType cost);
    int getItemIndex(itemLevel level) const;
    void setLayerStatus(layerStatus status);
    void resetButtonColor() {}

    layerStatus layer() const { return layer_; }
    const Pool& pool(itemLevel level) const { return level == ITEM_LEVEL_HIGH ? highItems : lowItems; }
    const std::array<int, kTenDraw>& tenDraw() const { return itemDrawnWithDiamond; }
    int goldDraw() const { return itemDrawnWithMoney; }

    int goldPrice = 2000;
    int diamondPrice = 200;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int /*key*/) override {}

private:
    void buy(costType cost);
    void drawChoice(Ovin::Graphics& gfx) const;
    void drawCurrency(Ovin::Graphics& gfx, const Layout& layout) const;
    void drawResults(Ovin::Graphics& gfx, int frame, int count) const;
    void drawAnimation(Ovin::Graphics& gfx);
    void flash() const;

    std::array<int, kTenDraw> itemDrawnWithDiamond{};
    int itemDrawnWithMoney = 0;
    Pool highItems{};
    Pool lowItems{};
    bool isRedraw = true;
    layerStatus layer_ = LAYER_CHOICE;
    int drawnHeldId = 0;    ///< The button shown pressed in the last picture.
    int luckyDrawTick = 0;  ///< Steps of the running animation.
};
