#pragma once

#include <functional>
#include <string>

#include "engine_appl/display/Layout.h"
#include "engine_appl/items/ItemRecord.h"

namespace Ovin {
class Graphics;
}

/// The texts of the item that the inventory, the forge, the shop or the warehouse has selected, which its
/// card shows.
struct SelectedItemTexts {
    std::string itemName;
    std::string detail;
    int detailColor = 0;  ///< the affix count, which colours the name
};
extern SelectedItemTexts selectedItem;

/// Draws an item as a cell of a list shows it: a frame that tells its affix count, its icon, a cross over
/// equipment that the hero may not wear, the level it wants when that is the only obstacle, and the count of
/// a stack. The record holds its row as the bag does.
void drawItemCell(Ovin::Graphics& gfx, Point at, const ItemRecord& item);
/// The icon alone.
void drawItemIcon(Ovin::Graphics& gfx, Point at, const ItemRecord& item);

/// The card that grows out of a tapped item with its name and description. Its pictures live in the item
/// container until the next card replaces them; it scales about the point it grew from. A touch while it is
/// open shrinks it, and while it grows, stands or shrinks the screen below takes no other input.
class ItemPopup {
public:
    /// The card's panel is this frame of the menu set; part 0 is where the icon goes.
    static constexpr int kFrame = 16;

    /// Every screen starts with the card closed and its container empty.
    ItemPopup();
    ~ItemPopup();
    ItemPopup(const ItemPopup&) = delete;
    ItemPopup& operator=(const ItemPopup&) = delete;

    /// Fills the card anew with `fill`, which draws into the container, and grows it from `origin`.
    using Filler = std::function<void(Ovin::Graphics&, const Layout&)>;
    void open(Point origin, Filler fill);
    /// Shrinks it back to its origin.
    void close();
    /// Builds what `open` asked for; called from the screen's drawing.
    void draw(Ovin::Graphics& gfx);

    /// Open or growing.
    bool isOpen() const { return open_; }
    /// The growth has ended.
    bool isOpenOver() const { return openOver_; }
    /// The shrinking has ended, or the card was never opened.
    bool isCloseOver() const { return closeOver_; }
    /// Neither open, nor still moving: the screen may take touches.
    bool isIdle() const { return !open_ && closeOver_; }

    /// The end of an animation, as the container's scale action reports it.
    void grown();
    void shrunk();

private:
    void scaleTo(float scale);

    Filler pendingFill_;
    Point origin_{};
    bool open_ = false;
    bool openOver_ = false;
    bool closeOver_ = true;
};

/// A tapped item's name and the lines of its text, as the card writes them.
void drawItemCard(Ovin::Graphics& gfx, const Layout& card, const ItemRecord& item, const std::string& name,
                  int nameColour, const std::string& detail);
