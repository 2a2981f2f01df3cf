// How the item screens show an item: as a cell of a list, and as the card that a second tap opens.
#include "engine_appl/screens/ItemPopup.h"

#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/system/Director.h"

namespace {

// The item frames of UI set 2: frame 5 holds the cell frames, one a count of affixes; frame 9 the icons.
constexpr int kCellFrameFrame = 5;
constexpr int kFirstCellFrame = 8;
constexpr int kCellFrameCount = 5;
constexpr int kIconFrame = 9;
// The marks of UI set 1 and set 2 over a cell.
constexpr int kOverlayFrame = 4;
constexpr int kUnusablePart = 9;
constexpr int kPiecesFrame = 1;
constexpr int kLevelPlatePart = 27;
/// The plate, and the wanted level on it, lie across the bottom of the cell.
constexpr int kLevelPlateBelow = 17;
// The image fonts of the wanted level and of the count.
constexpr int kLevelFont = 10;
constexpr int kLevelStep = 13;
constexpr int kCountFont = 15;
constexpr int kCountStep = 8;
/// The count stands in the cell's lower right corner, clear of the icon.
constexpr Point kCountOffset{20, 11};

constexpr float kPopupSeconds = 0.1f;

// The card: the name beside the icon, the text below it, wrapped.
constexpr int kNameSize = 24;
constexpr int kLineSize = 20;
constexpr int kNameOffsetX = 110;
constexpr int kWrapWidth = 350;
constexpr Point kTextOffset{-40, 30};
constexpr int kLineGap = 2;

bool isEquipment(const ItemRecord& item) {
    return item.isEquipment() && item.it_type >= ITEM_SLOT_WEAPON && item.it_type <= kEquipSlotCount;
}

platform::Point enginePoint(Point at) {
    return {static_cast<float>(at.x), platform::director().winSize().height - static_cast<float>(at.y)};
}

}  // namespace

SelectedItemTexts selectedItem;

void drawItemIcon(Ovin::Graphics& gfx, Point at, const ItemRecord& item) {
    disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, item.icon());
}

void drawItemCell(Ovin::Graphics& gfx, Point at, const ItemRecord& item) {
    const bool equipment = isEquipment(item);
    const bool wearable = !equipment || OccupationLimit(item.it_id);
    const bool levelReached = !equipment || LevelLimit(item.it_id);
    const int affixes = getAffixNum(item);
    if (wearable && levelReached && affixes < kCellFrameCount)
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kCellFrameFrame, kFirstCellFrame + affixes);
    drawItemIcon(gfx, at, item);
    if (!wearable || !levelReached) disp->drawUI(gfx, disp->uiSet1, at.x, at.y, kOverlayFrame, kUnusablePart);
    if (wearable && !levelReached) {
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kPiecesFrame, kLevelPlatePart);
        disp->drawString(gfx, at.x, at.y + kLevelPlateBelow,
                         std::to_string(disp->nFurnishmentData.get(item.it_id, EQUIP_COL_LEVEL)), kLevelFont,
                         kLevelStep, {.centred = true});
    }
    if (item.it_count >= 2) {
        disp->drawString(gfx, at.x + kCountOffset.x, at.y + kCountOffset.y, std::to_string(item.it_count),
                         kCountFont, kCountStep, {.centred = true});
    }
}

void drawItemCard(Ovin::Graphics& gfx, const Layout& card, const ItemRecord& item, const std::string& name,
                  int nameColour, const std::string& detail) {
    using G = Ovin::Graphics;
    const Point at = card.at(0);
    drawItemIcon(gfx, at, item);
    {
        const Ovin::TextSizeScope size(gfx, kNameSize);
        Vekdisp::drawDString(gfx, name, at.x + kNameOffsetX, at.y, nameColour, kBlack,
                             G::HCENTER | G::VCENTER);
    }
    Strings lines;
    {
        const Ovin::TextSizeScope size(gfx, kNameSize);
        lines = Vekdisp::splitString(detail, kWrapWidth, {});
    }
    const Ovin::TextSizeScope size(gfx, kLineSize);
    const Point text = at + kTextOffset;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int y = text.y + static_cast<int>(i) * (kLineSize + kLineGap);
        Vekdisp::drawDString(gfx, lines[i], text.x, y, kWhite, kBlack, G::TOP | G::LEFT);
    }
}

ItemPopup::ItemPopup() {
    if (platform::Node* cards = Ovin::container(TAG_ITEM_SPRITES)) {
        cards->stopAllActions();
        cards->removeAllChildren();
        cards->setScale(0);
    }
}

ItemPopup::~ItemPopup() {
    if (platform::Node* cards = Ovin::container(TAG_ITEM_SPRITES)) {
        // The scale action reports to this card; it must not outlive it.
        cards->stopAllActions();
        cards->removeAllChildren();
        cards->setScale(0);
    }
}

void ItemPopup::open(Point origin, Filler fill) {
    open_ = true;
    origin_ = origin;
    pendingFill_ = std::move(fill);
}

void ItemPopup::close() {
    open_ = false;
    pendingFill_ = nullptr;
    scaleTo(0);
}

void ItemPopup::draw(Ovin::Graphics& gfx) {
    if (!pendingFill_) return;
    platform::Node* cards = Ovin::container(TAG_ITEM_SPRITES);
    if (!cards) {
        pendingFill_ = nullptr;
        return;
    }
    cards->removeAllChildren();
    {
        const Ovin::TargetScope target(gfx, cards);
        const Layout card = centred(disp->uiSet4, kFrame);
        card.draw(gfx);
        pendingFill_(gfx, card);
    }
    pendingFill_ = nullptr;
    scaleTo(1);
}

void ItemPopup::grown() {
    openOver_ = true;
    closeOver_ = false;
}

void ItemPopup::shrunk() {
    closeOver_ = true;
    openOver_ = false;
}

void ItemPopup::scaleTo(float scale) {
    platform::Node* cards = Ovin::container(TAG_ITEM_SPRITES);
    if (!cards) {
        if (scale > 0) {
            grown();
        } else {
            shrunk();
        }
        return;
    }
    cards->stopAllActions();
    const bool growing = scale > 0;
    cards->runAction(platform::PointScaleAction(kPopupSeconds, scale, enginePoint(origin_), [this, growing] {
        if (growing) {
            grown();
        } else {
            shrunk();
        }
    }));
}
