#include <cstdlib>

#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/screens/PropertyPanel.h"
#include "engine_appl/screens/ScreenId.h"

namespace {

/// The image fonts of the hero's values: plain, better and worse.
constexpr int kValueFonts[] = {14, 17, 18};
constexpr int kFirstGlyph = 0;
constexpr int kRows = PropertyPanel::kLineCount;
/// A row may sit this far from its label; a glyph's half height is three times that.
constexpr int kSlack = 2;

struct Panel {
    const char* name;
    int frame;
    int firstValue;
    int firstLabel;
};

using PanelRows = screen_test::MenuWorld;

// The value anchors are where the image font starts a row of digits, and the font hangs its digits below
// that point: the digits of each row must still stand level with the label beside them.
TEST_F(PanelRows, TheHerosValuesStandLevelWithTheirLabels) {
    constexpr Panel kPanels[] = {
        {"bag and attributes", PropertyPanel::kFrame, 0, kRows},
        {"forge", SCREEN_COMBINING, 29, 40},
    };
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        const Layout layout = centred(display->uiSet4, panel.frame);
        for (const int font : kValueFonts) {
            SCOPED_TRACE(font);
            const int glyphDown = Layout(display->uiSet2, font, {}).at(kFirstGlyph).y;
            ASSERT_GT(glyphDown, kSlack) << "the font hangs its digits below their point";
            for (int row = 0; row < kRows; ++row) {
                const int digits = layout.at(panel.firstValue + row).y + glyphDown;
                const int label = layout.at(panel.firstLabel + row).y;
                EXPECT_LE(std::abs(digits - label), kSlack) << "row " << row;
            }
        }
    }
}

}  // namespace
