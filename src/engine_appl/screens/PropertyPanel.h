#pragma once

#include <array>
#include <string>

#include "engine_appl/items/ItemComparison.h"

namespace Ovin {
class Graphics;
}

/// The hero's eleven derived values, and what they would be with another item on.
class PropertyPanel {
public:
    static constexpr int kFrame = 18;
    static constexpr int kLineCount = 11;

    /// Reads the hero's values again.
    void updatePlayerProperty();
    void compareItem(const ItemRecord& item) { compareValue = compareWithWorn(item); }
    void resetCompareProperty() { compareValue = {}; }
    /// Draws the values on the parts of a menu frame from `firstPart` on; `kFrame` also draws the panel.
    void drawPlayerProperty(Ovin::Graphics& gfx, int frame = kFrame, int firstPart = 0) const;
    /// A line as the panel writes it without a comparison: chances end in "%".
    std::string propertyText(int line) const;

    Comparison compareValue{};

private:
    std::array<int, kLineCount> values_{};
};
