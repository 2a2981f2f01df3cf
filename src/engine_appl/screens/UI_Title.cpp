#include "engine_appl/screens/UI_Title.h"

#include "engine_appl/display/Vekdisp.h"

namespace {

// Frame 6 of the menu set: the eight buttons, one for each tab, between two runs of background.
constexpr int kFirstButtonPart = 8;
constexpr int kLastButtonPart = kFirstButtonPart + kMenuTabCount - 1;
constexpr int kPartCount = 24;
/// Skips nothing.
constexpr int kNoSkip = 100;

}  // namespace

UI_Title::UI_Title(Games* games) : GameUI(games) {}

MenuTab UI_Title::buttons() const {
    return MenuTab(menuLayout(SCREEN_TITLE), kFirstButtonPart, SCREEN_TITLE);
}

void UI_Title::drawUI(Ovin::Graphics& gfx) {
    drawBackgroundFrame(gfx, 0, kFirstButtonPart, kLastButtonPart, kFirstButtonPart);
    buttons().draw(gfx, heldId());
    drawBackgroundFrame(gfx, kLastButtonPart + 1, kNoSkip, kNoSkip, kPartCount);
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
