#pragma once

#include "engine_appl/screens/GameUI.h"

/// The options screen over play, last of the tab row. Three page buttons: the options (music, sound effects
/// and the health level below which a potion is drunk by itself), the help text in pages, and the way back
/// to the title, which asks first. Every change of an option is saved at once.
class UI_System : public GameUI {
public:
    /// The pages, held in `nOptionIndex`.
    enum Page { kPageOptions = 0, kPageHelp = 1, kPageTitle = 2 };

    explicit UI_System(Games* games);

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    int page() const { return nOptionIndex; }
    int helpTop() const { return helpTopLine; }
    /// The first help line that can be shown at the top of the page.
    int lastHelpTop() const;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onKey(int key) override;

private:
    void drawButtonsNames(Ovin::Graphics& gfx) const;
    void drawOptions(Ovin::Graphics& gfx) const;
    void drawHelp(Ovin::Graphics& gfx);
    void drawFinger(Ovin::Graphics& gfx) const;

    /// Carries out the code of an area, pressed or sent as a key; `audible` plays the clicks.
    void act(int code, bool audible);
    void choosePage(Page next);
    void scrollHelp(int key);
    MenuTab tabs() const;

    int helpTopLine = 0;    ///< The first help line shown.
    int helpPageLines = 0;  ///< Help lines a page.
    Point finger;           ///< Where the finger points: beside the chosen page button.
};
