/*
 * Lays the tabs on consecutive parts, so tab t sits on part firstPart_ + t and answers to id
 * KEY_TAB_STATUS + t; the own tab gets neither area nor tint.
 */
#include "engine_appl/screens/MenuTab.h"

#include "engine_appl/display/DrawOptions.h"

void MenuTab::addAreas() const {
    for (int tab = 0; tab < kMenuTabCount; ++tab) {
        if (tab != own_)
            addTouchArea(KEY_TAB_STATUS + tab, layout_.around(firstPart_ + tab, kWidth, kHeight));
    }
}

void MenuTab::draw(Ovin::Graphics& gfx, int heldId) const {
    for (int tab = 0; tab < kMenuTabCount; ++tab) {
        const bool pressed = tab != own_ && heldId == KEY_TAB_STATUS + tab;
        layout_.draw(gfx, firstPart_ + tab, {.tint = pressed ? kPressedTint : kWhite});
    }
}
