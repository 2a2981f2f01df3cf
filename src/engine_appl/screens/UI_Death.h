#pragma once

#include "engine_appl/screens/GameUI.h"

/// The panel over the stopped play view when the hero has fallen: revive on the spot for diamonds, or give
/// up and be carried back to town. It answers touches alone.
class UI_Death : public GameUI {
public:
    /// Reviving on the spot costs this many diamonds.
    static constexpr int kRevivePrice = 20;
    /// The revive panel; no other layer shows anything.
    static constexpr int kReviveLayer = 1;

    explicit UI_Death(Games* games);
    ~UI_Death() override;

    void setLayerStatus(int layer);
    /// The panel is drawn once into a container of its own, and stays until the screen closes.
    void drawUI(Ovin::Graphics& gfx) override;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int /*id*/) override {}
    void onKey(int /*key*/) override {}

private:
    bool isLayerChanged = true;  ///< The panel must be drawn again.
    int nLayer = kReviveLayer;
};
