#include "engine_appl/screens/PropertyPanel.h"

#include <cstdlib>

#include "engine_appl/display/Layout.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

/// What a line shows: a derived value (or the maximum HP), and the difference that goes with it.
struct PanelLine {
    int formula;  ///< -1 for the maximum HP.
    ComparedValue difference;
    bool percent;
};
constexpr int kMaxHpLine = -1;
constexpr std::array<PanelLine, PropertyPanel::kLineCount> kLines{{
    {FORMULA_ATTACK, kCompareAttack, false},
    {FORMULA_DEFENCE, kCompareDefence, false},
    {kMaxHpLine, kCompareMaxHp, false},
    {FORMULA_LIFE_STEAL, kCompareLifeSteal, true},
    {FORMULA_CRIT, kCompareCrit, true},
    {FORMULA_DODGE, kCompareDodge, true},
    {FORMULA_SLOW, kCompareSlow, true},
    {FORMULA_STUN, kCompareStun, true},
    {FORMULA_DOT, kCompareDot, true},
    {FORMULA_ARMOR_BREAK, kCompareArmorBreak, true},
    {FORMULA_FREEZE, kCompareFreeze, true},
}};

// The image fonts of the menu set: plain, better and worse, with their step in pixels.
constexpr int kPlainFont = 14;
constexpr int kBetterFont = 17;
constexpr int kWorseFont = 18;
constexpr int kFontStep = 10;
/// The font draws '@' as the arrow and leaves a blank step for '$'.
constexpr char kArrow = '@';
constexpr char kBlank = '$';
/// The changed number stands a little right, so that its arrow clears the per-cent sign.
constexpr int kChangedShift = 5;

/// The panel's background: these parts of frame 32 under the whole of its own frame.
constexpr int kBackdropFrame = 32;
constexpr std::array kBackdropParts{11, 12, 13, 14};

/// Blank steps as wide as the digits of a value, then '%'.
std::string percentMarker(int value) {
    const int digits = value < 10 ? 1 : value < 100 ? 2 : 3;
    return std::string(static_cast<size_t>(digits), kBlank) + "%";
}

}  // namespace

void PropertyPanel::updatePlayerProperty() {
    XPlayer* hero = g ? g->player.get() : nullptr;
    if (!hero) return;
    for (size_t i = 0; i < kLines.size(); ++i) {
        values_[i] =
            kLines[i].formula == kMaxHpLine ? hero->maxHp() : g->CalculationFormula(kLines[i].formula, *hero);
    }
}

std::string PropertyPanel::propertyText(int line) const {
    if (line < 0 || line >= kLineCount) return {};
    const size_t i = static_cast<size_t>(line);
    return std::to_string(values_[i]) + (kLines[i].percent ? "%" : "");
}

void PropertyPanel::drawPlayerProperty(Ovin::Graphics& gfx, int frame, int firstPart) const {
    if (!disp) return;
    if (frame == kFrame) {
        const Layout backdrop = centred(disp->uiSet4, kBackdropFrame);
        for (const int part : kBackdropParts) backdrop.draw(gfx, part);
        centred(disp->uiSet4, kFrame).draw(gfx);
    }
    const Layout layout = centred(disp->uiSet4, frame);
    for (size_t i = 0; i < kLines.size(); ++i) {
        const Point at = layout.at(firstPart + static_cast<int>(i));
        const int difference = compareValue[static_cast<size_t>(kLines[i].difference)];
        if (difference == 0) {
            disp->drawString(gfx, at.x, at.y, propertyText(static_cast<int>(i)), kPlainFont, kFontStep,
                             {.centred = true});
            continue;
        }
        const int font = difference > 0 ? kBetterFont : kWorseFont;
        const int changed = values_[i] + difference;
        std::string number = std::to_string(changed) + kArrow;
        if (kLines[i].percent) {
            const int shown = std::abs(changed);
            disp->drawString(gfx, at.x, at.y, percentMarker(shown), kPlainFont, kFontStep, {.centred = true});
            number = std::to_string(shown) + kBlank + kArrow;
        }
        disp->drawString(gfx, at.x + kChangedShift, at.y, number, font, kFontStep, {.centred = true});
    }
}
