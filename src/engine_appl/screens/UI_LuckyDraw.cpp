/*
 * Sells equipment rolls and then reveals them, as a small state machine over `layer_`. A release
 * on an offer reaches `buy`, which checks balance and bag room, pays, rolls rows, grants them to
 * the hero and saves, all before the animation begins. `drawUI` then steps the animation, which
 * ends by switching to the matching result layer and starting a white flash. The result picture is
 * built from the hero's `newItems` records rather than from the rolled rows, so that list has to
 * be emptied between draws.
 */
#include "engine_appl/screens/UI_LuckyDraw.h"

#include <algorithm>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/Belongings.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/system/Log.h"

namespace {

using G = Ovin::Graphics;

/// The screen paints into this child of the UI container; the flash after a draw is its neighbour.
constexpr int kPanelTag = 124;
constexpr int kFlashTag = 125;
constexpr const char* kFlashPicture = "whitecover.png";
constexpr float kFlashFade = 0.15f;

// The two animations are UI sets of their own.
constexpr int kGoldAnimationSet = 29;
constexpr int kDiamondAnimationSet = 30;

// Frames of the menu set.
constexpr int kChoiceFrame = 38;
constexpr int kPressedFrame = 39;
constexpr int kDiamondResultFrame = 40;
constexpr int kGoldResultFrame = 41;
enum ChoicePart : int {
    kGoldOffer = 2,
    kDiamondOffer = 3,
    kCloseButton = 6,
    kGoldAmount = 7,
    kDiamondAmount = 8,
    kDiamondPriceMark = 30,
    kGoldPriceMark = 31,
};
/// The pressed look of each button, in frame 39.
constexpr auto kGoldPressedParts = {1, 3, 5, 8};
constexpr auto kDiamondPressedParts = {2, 4, 6, 7};
constexpr auto kClosePressedParts = {0, 9};
// The results take consecutive parts from 3 on: a gold draw fills part 3, a full ten-draw parts 3
// to 12.
enum ResultPart : int { kResultBackButton = 2, kFirstResult = 3 };

constexpr int kOfferWidth = 160;
constexpr int kOfferHeight = 270;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 50;
constexpr int kCurrencyText = 24;
constexpr int kPriceGap = 20;
constexpr int kNameBelow = 40;

// Cells and icons of UI set 2.
constexpr int kCellFrame = 5;
constexpr int kFirstCellByAffixes = 8;
constexpr int kIconFrame = 9;

// The pools: each band of ten levels has six rows a class from the first class row, three common and three
// better, and four rows shared by both classes from the first shared row.
constexpr int kLevelsPerBand = 10;
constexpr int kFirstClassRow = 352;
constexpr int kClassRowsPerBand = 12;
constexpr int kRowsPerClass = 6;
constexpr int kBetterClassRows = 3;
// Ten bands of twelve class rows run from 352 to 471, so the shared rows start right behind band
// 9.
constexpr int kFirstSharedRow = 472;
constexpr int kSharedRowsPerBand = 4;
constexpr int kBetterSharedRows = 2;
/// Of a ten-draw, the last two are always of the better pool; the others are with this chance in 100.
constexpr int kSureBetterDraws = 2;
// The comparison is strict: of rolls from 0 to 99, those from 70 to 99 pass, which is 30 in 100.
constexpr int kBetterAbove = 69;
constexpr int kPercent = 100;

constexpr const char* kNoGold = "金钱不足";
constexpr const char* kNoDiamonds = "钻石不足";
constexpr const char* kBagFull = "包裹已满";

// Looked up by tag on each use instead of being kept as a pointer, so a panel that is gone shows
// up as null.
platform::Node* panel() {
    return Ovin::container(TAG_UI, kPanelTag);
}

// Takes away the flash too, since it hangs beside the panel and would otherwise outlive it.
void removePanel() {
    platform::Node* ui = Ovin::container(TAG_UI);
    if (!ui) return;
    ui->removeChildByTag(kPanelTag);
    ui->removeChildByTag(kFlashTag);
}

}  // namespace

UI_LuckyDraw::UI_LuckyDraw(Games* games) : GameUI(games) {
    // The draw lies over play, at play's own size.
    if (disp) disp->usePlayResolution();
    // The pools are filled once, for the level at opening; without a player they are those of
    // level 1.
    initItemArray(game->player ? game->player->nShortData[sd_level] : 1);
    // The panel is found by its tag, so one left under the same tag has to go before the new one
    // is added.
    removePanel();
    if (platform::Node* ui = Ovin::container(TAG_UI))
        ui->addChild(platform::make<platform::Node>(), 0, kPanelTag);
    if (disp) {
        // Both animations stay loaded for as long as the screen lives; the destructor frees them.
        disp->resLoadUI(kGoldAnimationSet, disp->uiLuckyDrawA, true);
        disp->resLoadUI(kDiamondAnimationSet, disp->uiLuckyDrawB, true);
    }
}

UI_LuckyDraw::~UI_LuckyDraw() {
    removePanel();
    if (game->player) game->player->newItems.clear();
    if (disp) {
        disp->freeUI(disp->uiLuckyDrawA, kDibRemoveNow);
        disp->freeUI(disp->uiLuckyDrawB, kDibRemoveNow);
    }
}

void UI_LuckyDraw::initItemArray(int level) {
    // Levels 1 to 10 give band 0 and 11 to 20 band 1; the clamp keeps a level of 0 or less in band
    // 0.
    const int band = std::max(level - 1, 0) / kLevelsPerBand;
    // For level 25 and class 1 the band is 2, so the class rows start at 352 + 24 + 6 = 382 and
    // the shared rows at 472 + 8 = 480. The low pool becomes 382 to 384 with 480 and 481, the high
    // pool 385 to 387 with 482 and 483.
    const int classRows = kFirstClassRow + band * kClassRowsPerBand + game->heroClass * kRowsPerClass;
    const int sharedRows = kFirstSharedRow + band * kSharedRowsPerBand;
    for (int n = 0; n < kBetterClassRows; ++n) {
        lowItems[static_cast<size_t>(n)] = classRows + n;
        highItems[static_cast<size_t>(n)] = classRows + kBetterClassRows + n;
    }
    for (int n = 0; n < kBetterSharedRows; ++n) {
        lowItems[static_cast<size_t>(kBetterClassRows + n)] = sharedRows + n;
        highItems[static_cast<size_t>(kBetterClassRows + n)] = sharedRows + kBetterSharedRows + n;
    }
}

// A pick does not use up its row, so a ten-draw can hold the same row several times.
int UI_LuckyDraw::getItemIndex(itemLevel level) const {
    return pool(level)[static_cast<size_t>(Games::getRand(kPoolSize))];
}

// Only stores the rolled rows; paying and granting are left to `buy`, which reads them right after
// this call.
void UI_LuckyDraw::drawItem(costType cost) {
    if (cost == COST_GOLD) {
        itemDrawnWithMoney = getItemIndex(ITEM_LEVEL_LOW);
        platform::log("itemDrawnWithMoney[0] = %d", itemDrawnWithMoney);
        return;
    }
    for (int i = 0; i < kTenDraw; ++i) {
        // Draws 8 and 9 are better without a roll; the first eight each roll for it.
        bool better = i >= kTenDraw - kSureBetterDraws;
        if (!better) better = Games::getRand(kPercent) > kBetterAbove;
        const int row = getItemIndex(better ? ITEM_LEVEL_HIGH : ITEM_LEVEL_LOW);
        itemDrawnWithDiamond[static_cast<size_t>(i)] = row;
        platform::log("itemDrawnWithDiamond[%d] = %d", i, row);
    }
}

void UI_LuckyDraw::setLayerStatus(layerStatus status) {
    layer_ = status;
    isRedraw = true;
}

// ---- Input ----

void UI_LuckyDraw::setTouchAreaOfButtons() {
    switch (layer_) {
        case LAYER_CHOICE: {
            // The areas come from the same layout that `drawChoice` paints, so they follow the
            // picture if its parts move.
            const Layout choice = menuLayout(kChoiceFrame);
            addTouchArea(kGoldDraw, choice.around(kGoldOffer, kOfferWidth, kOfferHeight));
            addTouchArea(kDiamondDraw, choice.around(kDiamondOffer, kOfferWidth, kOfferHeight));
            addTouchArea(kClose, choice.around(kCloseButton, kButtonWidth, kButtonHeight));
            break;
        }
        case LAYER_GOLD_RESULT:
        case LAYER_DIAMOND_RESULT: {
            const int frame = layer_ == LAYER_GOLD_RESULT ? kGoldResultFrame : kDiamondResultFrame;
            addTouchArea(kClose, menuLayout(frame).around(kResultBackButton, kButtonWidth, kButtonHeight));
            break;
        }
        // The animation layers add no area here, so a running draw offers no button to touch.
        default: break;
    }
}

void UI_LuckyDraw::onPress(int /*id*/) {
    isRedraw = true;
}

void UI_LuckyDraw::onRelease(int id) {
    switch (id) {
        case kClose:
            if (layer_ == LAYER_CHOICE) {
                // Returns at once, so no member is written after the exit call.
                ExitGameUI();
                return;
            }
            if (layer_ == LAYER_GOLD_RESULT || layer_ == LAYER_DIAMOND_RESULT) {
                setLayerStatus(LAYER_CHOICE);
                // `drawResults` reads the records from the front, so old ones left here would be
                // shown in place of the next draw's.
                if (game->player) game->player->newItems.clear();
            }
            break;
        case kDiamondDraw: buy(COST_DIAMOND); break;
        case kGoldDraw: buy(COST_GOLD); break;
        default: break;
    }
    isRedraw = true;
}

void UI_LuckyDraw::buy(costType cost) {
    // The layer check keeps a second purchase from starting during an animation or over a result.
    if (layer_ != LAYER_CHOICE || !game->player) return;
    // A reference, so the subtraction below changes the game's own balance.
    int& balance = cost == COST_GOLD ? game->nMoney : game->nDiamonds;
    const int price = cost == COST_GOLD ? goldPrice : diamondPrice;
    // A balance equal to the price is enough: 2000 gold buys the 2000 gold draw and leaves 0.
    if (balance < price) {
        alert(cost == COST_GOLD ? kNoGold : kNoDiamonds);
        return;
    }
    // Every piece drawn must find room, or the price would buy nothing.
    if (equipmentRoom() < (cost == COST_GOLD ? 1 : kTenDraw)) {
        alert(kBagFull);
        return;
    }
    balance -= price;
    drawItem(cost);
    XPlayer& player = *game->player;
    if (cost == COST_GOLD) {
        player.addObj(itemDrawnWithMoney, OBJ_EQUIP, 1, false, true);
    } else {
        for (const int row : itemDrawnWithDiamond) player.addObj(row, OBJ_EQUIP, 1, false, true);
    }
    // Saved only after payment and grant, so that the save holds both; the animation that follows
    // merely reveals what the hero already has.
    if (disp) disp->AutoSave(false);
    luckyDrawTick = 0;
    setLayerStatus(cost == COST_GOLD ? LAYER_GOLD_DRAW : LAYER_DIAMOND_DRAW);
}

// ---- Drawing ----

void UI_LuckyDraw::drawUI(Ovin::Graphics& gfx) {
    // Compares with the button last painted, so a change of the held button repaints even when no
    // press or release set the flag.
    if (heldId() != drawnHeldId) isRedraw = true;
    if (!isRedraw) return;
    platform::Node* node = panel();
    // Leaves before the flag is cleared, so the repaint stays due until there is a panel.
    if (!node) return;
    // Cleared before painting, because `drawAnimation` sets it again to ask for its next step;
    // clearing it afterwards would stop the animation at its first picture.
    isRedraw = false;
    drawnHeldId = heldId();
    // Each repaint builds the whole picture anew, so the previous one must go or the two would
    // pile up.
    node->removeAllChildren();
    const Ovin::TargetScope target(gfx, node);
    switch (layer_) {
        case LAYER_CHOICE: drawChoice(gfx); break;
        case LAYER_GOLD_RESULT: drawResults(gfx, kGoldResultFrame, 1); break;
        case LAYER_DIAMOND_RESULT: drawResults(gfx, kDiamondResultFrame, kTenDraw); break;
        case LAYER_GOLD_DRAW:
        case LAYER_DIAMOND_DRAW: drawAnimation(gfx); break;
    }
}

void UI_LuckyDraw::drawChoice(Ovin::Graphics& gfx) const {
    const Layout choice = menuLayout(kChoiceFrame);
    choice.draw(gfx);
    drawCurrency(gfx, choice);
    // The pressed look is laid over the normal buttons, and the prices are written after it so
    // that it cannot cover them.
    const Layout pressed = menuLayout(kPressedFrame);
    switch (heldId()) {
        case kGoldDraw: pressed.draw(gfx, kGoldPressedParts); break;
        case kDiamondDraw: pressed.draw(gfx, kDiamondPressedParts); break;
        case kClose: pressed.draw(gfx, kClosePressedParts); break;
        default: break;
    }
    for (const auto& [part, price] :
         {std::pair{kDiamondPriceMark, diamondPrice}, std::pair{kGoldPriceMark, goldPrice}}) {
        const Point at = choice.at(part);
        gfx.drawString(std::to_string(price), at.x + kPriceGap, at.y, kWhite, G::LEFT | G::VCENTER);
    }
}

void UI_LuckyDraw::drawCurrency(Ovin::Graphics& gfx, const Layout& layout) const {
    const Ovin::TextSizeScope size(gfx, kCurrencyText);
    const Point gold = layout.at(kGoldAmount);
    const Point diamonds = layout.at(kDiamondAmount);
    gfx.drawString(std::to_string(game->nMoney), gold.x, gold.y, kWhite, G::HCENTER | G::VCENTER);
    gfx.drawString(std::to_string(game->nDiamonds), diamonds.x, diamonds.y, kWhite, G::HCENTER | G::VCENTER);
}

void UI_LuckyDraw::drawResults(Ovin::Graphics& gfx, int frame, int count) const {
    const Layout result = menuLayout(frame);
    result.draw(gfx);
    if (!game->player) return;
    // A grant that the bag refused has no record here.
    const std::vector<ItemRecord>& drawn = game->player->newItems;
    // Bounded by the records as well as the count: with nine records for a ten-draw, nine cells
    // are filled and the last place stays empty.
    const int shown = std::min(count, static_cast<int>(drawn.size()));
    for (int i = 0; i < shown; ++i) {
        const ItemRecord& item = drawn[static_cast<size_t>(i)];
        const Point at = result.at(kFirstResult + i);
        const int affixes = getAffixNum(item);
        // The affix count picks the cell as well as the name's colour: two affixes give part 8 + 2
        // = 10.
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kCellFrame, kFirstCellByAffixes + affixes);
        disp->drawUI(gfx, disp->uiSet2, at.x, at.y, kIconFrame, item.it_icon);
        gfx.drawString(itemBaseName(item), at.x, at.y + kNameBelow, getItemColor(affixes),
                       G::HCENTER | G::VCENTER);
    }
}

// Advances one step per call, so its pace follows the calls of `drawUI` and not a clock. With 12
// frames, steps 0 to 3 show frame 0 and steps 44 to 47 frame 11; the 48th call ends it.
void UI_LuckyDraw::drawAnimation(Ovin::Graphics& gfx) {
    const bool gold = layer_ == LAYER_GOLD_DRAW;
    const UiSet& animation = gold ? disp->uiLuckyDrawA : disp->uiLuckyDrawB;
    const Point centre = disp->screenCentre();
    const int frames = animation.frameCount();
    // Matters for a set without frames: nothing is drawn, and the first call already moves on to
    // the result.
    if (luckyDrawTick / kTicksPerFrame < frames) {
        disp->drawUI(gfx, animation, centre.x, centre.y, luckyDrawTick / kTicksPerFrame);
    }
    ++luckyDrawTick;
    isRedraw = true;
    if (luckyDrawTick < kTicksPerFrame * frames) return;
    luckyDrawTick = 0;
    // The redraw flag is already set above, so the next `drawUI` paints the result.
    layer_ = gold ? LAYER_GOLD_RESULT : LAYER_DIAMOND_RESULT;
    flash();
}

void UI_LuckyDraw::flash() const {
    platform::Node* ui = Ovin::container(TAG_UI);
    platform::Ref<platform::Sprite> cover = platform::Sprite::fromFile(kFlashPicture);
    // The flash is mere decoration: without its picture the result still appears.
    if (!ui || !cover) return;
    ui->removeChildByTag(kFlashTag);
    const Point centre = disp->screenCentre();
    cover->setPositionCED(static_cast<float>(centre.x), static_cast<float>(centre.y));
    const platform::Size size = cover->contentSize();
    // Keeps an empty picture from causing a division by zero.
    if (size.width > 0 && size.height > 0) {
        cover->setScaleX(disp->decWidth / size.width);
        cover->setScaleY(disp->decHeight / size.height);
    }
    // Starts transparent so that the fade-in has something to raise.
    cover->setOpacity(0);
    // The callback takes a plain pointer: a counted reference held by the sprite's own action
    // would make the sprite keep itself alive. The action runs on this sprite, so the pointer is
    // good when the callback comes.
    platform::Sprite* flashing = cover.get();
    cover->runAction(platform::sequence({platform::fadeIn(kFlashFade), platform::fadeOut(kFlashFade),
                                         platform::callFunc([flashing] { flashing->removeFromParent(); })}));
    // Order 1 puts the flash above the panel, which was added at 0.
    ui->addChild(cover, 1, kFlashTag);
}
