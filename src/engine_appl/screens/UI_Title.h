#pragma once

#include "engine_appl/screens/GameUI.h"

/// The menu hub: one button for every other menu of the tab row, and the return button. A button acts when
/// the finger is lifted over it; keys do nothing here.
class UI_Title : public GameUI {
public:
    explicit UI_Title(Games* games);

    void drawUI(Ovin::Graphics& gfx) override;

protected:
    void setTouchAreaOfButtons() override;
    /// The hub opens every menu, even those that the boss power seals: they apply their own rules.
    void onRelease(int id) override;
    void onKey(int /*key*/) override {}

private:
    MenuTab buttons() const;
};
