#include "engine_appl/screens/UI_Title.h"

#include "engine_appl/display/Vekdisp.h"

namespace {

// Frame 6 of the menu set: a background in two runs about the eight buttons, one for each tab.
constexpr int kFirstButtonPart = 8;
constexpr int kBackgroundEnd = 24;
constexpr int kBackgroundSkipFrom = 8;
constexpr int kBackgroundSkipTo = 15;

}  // namespace

UI_Title::UI_Title(Games* games) : GameUI(games) {}

MenuTab UI_Title::buttons() const {
    return MenuTab(menuLayout(SCREEN_TITLE), kFirstButtonPart, SCREEN_TITLE);
}

void UI_Title::drawUI(Ovin::Graphics& gfx) {
    drawBackgroundFrame(gfx, 0, kBackgroundSkipFrom, kBackgroundEnd, kFirstButtonPart);
    buttons().draw(gfx, heldId());
    drawBackgroundFrame(gfx, kBackgroundSkipTo + 1, kBackgroundEnd, kBackgroundEnd, kBackgroundEnd);
    drawReturnButton(gfx);
}

void UI_Title::setTouchAreaOfButtons() {
    buttons().addAreas();
    addReturnArea();
}

void UI_Title::onRelease(int id) {
    if (id == KEY_UI_RETURN) {
        ExitGameUI();
    } else if (MenuTab::isTab(id)) {
        switchToUI(MenuTab::tabOf(id));
    }
}
