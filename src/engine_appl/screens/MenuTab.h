#pragma once

#include "engine_appl/display/Layout.h"
#include "engine_appl/screens/ScreenId.h"

namespace Ovin {
class Graphics;
}

/// The row of tabs along the character menus. Tab t opens screen t, and its touch id is t + 1. Each menu
/// lays the row on parts of its own frame; the screen that shows the row has no area on its own tab.
class MenuTab {
public:
    /// A tab lies 66 x 80 about its part.
    static constexpr int kWidth = 66;
    static constexpr int kHeight = 80;
    /// The tint of the tab under the finger.
    static constexpr int kPressedTint = 0x000032;

    /// The row on parts `firstPart` to `firstPart` + 7 of `layout`, shown by the screen of tab `own`.
    MenuTab(const Layout& layout, int firstPart, int own)
        : layout_(layout), firstPart_(firstPart), own_(own) {}

    static bool isTab(int id) { return id >= KEY_TAB_STATUS && id <= KEY_TAB_SYSTEM; }
    static int tabOf(int id) { return id - KEY_TAB_STATUS; }

    /// Appends the areas of the other seven tabs.
    void addAreas() const;
    /// The eight tabs, the one under the finger pressed; the own tab is never tinted.
    void draw(Ovin::Graphics& gfx, int heldId) const;
    /// Where tab `tab` lies.
    Point at(int tab) const { return layout_.at(firstPart_ + tab); }

private:
    Layout layout_;
    int firstPart_;
    int own_;
};
