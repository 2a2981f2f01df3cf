// Drawing the world: the map and its objects, the loot, the HUD, the boss bar, the open screen, the
// quick-time sequence, and the black cover that scripts lay over it all.

#include <algorithm>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/items/ItemTables.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/resources/columns/PetItemColumns.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"

namespace {

/// Loot lies as the icon of its item, from the frame of item icons.
constexpr int kLootFrame = 9;
// Taken off both coordinates, so the icon's corner lies 8 up and left of the loot's own point.
constexpr int kLootHalf = 8;

// The boss bar, laid under part 18 of the HUD's first frame.
constexpr int kHudFrame = 0;
constexpr int kBossBarAnchorPart = 18;
constexpr int kBossBarFrame = 1;
enum BossBarPart { kBarBack = 28, kBarHigh = 29, kBarMiddle = 30, kBarLow = 31, kBarDelayed = 32 };
constexpr int kBossBarLeft = 102;  ///< Left of the screen's middle.
// The width of a full bar. The fills are clipped to their share of it, so half the hit points show
// 142 pixels (285 / 2, cut down).
constexpr int kBossBarWidth = 285;
constexpr int kBossBarTop = 5;
constexpr int kBossBarBottom = 17;
constexpr int kBossNameShift = 17;
constexpr int kBossNameTop = 2;
/// The fill's colour by how much of the bar is left: the first whose width it reaches.
struct BarShade {
    int minWidth = 0;
    int part = 0;
};
// Must stay sorted from the widest down, because the search takes the first row that fits. A width
// of 200 gives kBarMiddle, 142 gives kBarHigh and 50 gives kBarLow.
constexpr BarShade kBarShades[] = {{191, kBarMiddle}, {96, kBarHigh}, {0, kBarLow}};

// The quick-time sequence: the button to press over a bar of the time left.
constexpr int kQteFrame = 7;
constexpr int kQteAbove = 80;
constexpr int kQteBarAbove = 60;
constexpr int kQteBarHalf = 40;
// One less than the outline's 80, because the fill starts one pixel inside it.
constexpr int kQteBarFull = 79;
constexpr int kQteTimerFull = 60;
constexpr int kGreen = 0x00FF00;

// The black cover of the scripts.
constexpr const char* kCoverPicture = "blackcover.png";
constexpr int kCoverTag = 1;
constexpr float kCoverFade = 0.5f;

}  // namespace

// Draws one frame from back to front: the world, then an open screen, or else the quick-time
// sequence and the black cover. An open screen ends the frame early, so the cover is not updated
// and `dirtyFlags` keeps its bits until a frame without a screen.
void Games::draw(Ovin::Graphics& gfx) {
    if (drawSuspended) return;
    platform::Node* overlay = Ovin::container(TAG_FRAME_OVERLAY);
    if (bufferMap) drawWorld(gfx);
    // Opened after the world is drawn, so that what follows goes into the overlay. Without that
    // container the current target stays in use.
    const Ovin::TargetScope target(gfx, overlay ? overlay : gfx.target);
    if (screenMemory.nDrawClass != SCREEN_NONE) {
        uiScreens.draw(gfx);
        if (player) player->menuShown = true;
        drawPromptWord(gfx);
        return;
    }
    if (gameStatus() == GAME_STATUS_QTE) drawQTE(gfx);
    drawPromptWord(gfx);
    updateBlackCover();
    dirtyFlags = 0;
}

void Games::drawWorld(Ovin::Graphics& gfx) {
    BufferMap& view = *bufferMap;
    view.runVibrate();
    // The black effect gets its turn only in frames where the white one reports false.
    if (!view.runWhiteScreen(gfx)) view.runBlackScreen(gfx);
    if (view.whiteFlash > 0) --view.whiteFlash;

    if (platform::Node* ground = Ovin::container(TAG_WORLD, TAG_WORLD_MAP, TAG_MAP_GROUND)) {
        // The loot is drawn afresh each frame. Last frame's nodes go first, or loot already picked
        // up would stay visible.
        ground->removeAllChildren();
        const Ovin::TargetScope target(gfx, ground);
        drawDownGoods(gfx);
    }
    platform::Node* overlay = Ovin::container(TAG_FRAME_OVERLAY);
    const Ovin::TargetScope target(gfx, overlay ? overlay : gfx.target);
    view.drawItem(gfx);
    if (player) {
        player->drawUI(gfx);
    }
    drawMapName(gfx);
    drawBossBar(gfx);
    view.runPullBlackScreen(gfx);
}

// Finds the icon part for a piece of loot. Gold and souls have fixed icons and are settled before
// any table is read; the id of gold is an amount, so it must not be used as a row. Types without a
// case of their own are looked up as equipment.
int Games::lootIcon(const DownGoods& goods) const {
    if (goods.type == OBJ_MONEY) return kIconGold;
    if (goods.type == OBJ_SOUL) return kIconSouls;
    if (!disp) return 0;
    switch (goods.type) {
        case OBJ_MATERIAL: return disp->nItemData.get(goods.id, MATERIAL_COL_ICON);
        case OBJ_GOODS: return disp->nPotionsData.get(goods.id, GOODS_COL_ICON);
        case OBJ_PETITEM: return disp->nPetData.get(goods.id, PET_ITEM_COL_ICON);
        default: return disp->nFurnishmentData.get(goods.id, EQUIP_COL_ICON);
    }
}

void Games::drawDownGoods(Ovin::Graphics& gfx) {
    if (!gamesData || !disp) return;
    for (const DownGoods& goods : gamesData->downGoods) {
        // Loot is kept in map coordinates and the view's offset turns them into screen ones: x 100
        // with an offset of -40 puts the icon's corner at 52.
        disp->drawUI(gfx, disp->uiSet2, goods.x + view.offset.x - kLootHalf,
                     goods.y + view.offset.y - kLootHalf, kLootFrame, lootIcon(goods), {.clip = screenRect});
    }
}

void Games::drawBossBar(Ovin::Graphics& gfx) {
    if (!player || !player->showBossBar || !disp) return;
    const UiSet& hud = disp->uiSet2;
    // The bar hangs from the height of a HUD part, and from 0 if that part is not found. Only y is
    // used; x is counted from the middle of the screen.
    const int y = disp->Qor_getFrame(hud, 0, 0, kHudFrame, kBossBarAnchorPart).value_or(Point{}).y;
    const int x = disp->decWidth / 2 - kBossBarLeft;
    const BossBar& boss = player->bossBar;
    // Turns hit points into pixels. The check on `maxHp` prevents a division by zero, and the
    // division is done in floats because in integers it would give 0 for any value below the
    // maximum.
    const auto widthOf = [&boss](int value) {
        if (boss.maxHp <= 0) return 0;
        return static_cast<int>(static_cast<float>(value) / static_cast<float>(boss.maxHp) * kBossBarWidth);
    };
    const int width = widthOf(boss.hp);
    const int delayed = widthOf(boss.shownHp);
    const int top = y + kBossBarTop;
    const Rect band{x, top, x, y + kBossBarBottom};
    disp->drawUI(gfx, hud, x, top, kBossBarFrame, kBarBack);
    // Drawn before the real fill, so it shows only where `shownHp` is still ahead of `hp`. Both
    // fills are cut off by their clip, not stretched.
    disp->drawUI(gfx, hud, x, top, kBossBarFrame, kBarDelayed,
                 {.clip = Rect{band.x1, band.y1, x + delayed, band.y2}});
    const auto* shade =
        std::ranges::find_if(kBarShades, [width](const BarShade& s) { return width >= s.minWidth; });
    // A negative width matches no row, not even the one for 0, and falls back to the low shade.
    const int fill = shade == std::end(kBarShades) ? kBarLow : shade->part;
    disp->drawUI(gfx, hud, x, top, kBossBarFrame, fill, {.clip = Rect{band.x1, band.y1, x + width, band.y2}});
    const int nameWidth = gfx.getStringWith(player->bossName);
    gfx.drawString(player->bossName, disp->decWidth / 2 - nameWidth / 2 + kBossNameShift, y + kBossNameTop,
                   kWhite, Ovin::Graphics::LEFT | Ovin::Graphics::BOTTOM);
}

// Draws the symbol now due and the time left. When `position` lies outside the sequence only the
// time bar appears.
void Games::drawQTE(Ovin::Graphics& gfx) {
    if (!disp) return;
    const QuickTime& qte = quickTime;
    const Point centre = disp->screenCentre();
    if (qte.position >= 0 && qte.position < static_cast<int>(qte.symbols.size())) {
        disp->drawUI(gfx, disp->uiSet2, centre.x, centre.y - kQteAbove, kQteFrame,
                     qte.symbols[static_cast<size_t>(qte.position)], {.clip = screenRect});
    }
    const int barTop = centre.y - kQteBarAbove;
    gfx.drawrect(centre.x - kQteBarHalf, barTop, 2 * kQteBarHalf, 5, kWhite);
    // Multiplies before dividing to keep the integer result exact enough: a timer of 30 gives 30 *
    // 79 / 60 = 39 pixels.
    gfx.fillrect(centre.x - kQteBarHalf + 1, barTop + 1, qte.timer * kQteBarFull / kQteTimerFull, 4, kGreen);
}

// Starts a fade only when the wish of the scripts differs from `coverUp_`, so a running fade is
// not restarted each frame. If the container is missing `coverUp_` stays as it was, and the next
// call tries again.
void Games::updateBlackCover() {
    const bool wanted = bufferMap && bufferMap->blackCover;
    if (wanted == coverUp_) return;
    platform::Node* prompts = Ovin::container(TAG_POPUP, TAG_POPUP_PROMPTS);
    if (!prompts) return;
    // Noted before the picture is loaded, so a picture that fails to load is tried once per change
    // and not in every frame.
    coverUp_ = wanted;
    if (wanted) {
        // An earlier cover may still be fading out under the same tag. It has to go, or a later
        // lookup by tag could find the wrong one.
        prompts->removeChildByTag(kCoverTag);
        platform::Ref<platform::Sprite> cover = platform::Sprite::fromFile(kCoverPicture);
        if (!cover) return;
        cover->setAnchorPoint({0, 1});
        cover->setPositionCED(0, 0);
        const platform::Size size = cover->contentSize();
        // Stretches the picture over the whole screen; a size of zero would otherwise divide by
        // zero.
        if (disp && size.width > 0 && size.height > 0) {
            cover->setScaleX(disp->decWidth / size.width);
            cover->setScaleY(disp->decHeight / size.height);
        }
        cover->setOpacity(0);
        cover->runAction(platform::fadeIn(kCoverFade));
        prompts->addChild(cover, 0, kCoverTag);
    } else if (platform::Node* cover = prompts->childByTag(kCoverTag)) {
        // The fade-in may still be running and would work against the fade-out.
        cover->stopAllActions();
        // The node removes itself at the end of the fade, so it stays among the prompts for that
        // half second.
        cover->runAction(platform::sequence(
            {platform::fadeOut(kCoverFade), platform::callFunc([cover] { cover->removeFromParent(); })}));
    }
}

// Emptying the prompts also takes away the black cover, so `coverUp_` must be cleared with it. If
// the scripts still want the cover, the next `updateBlackCover` sees the difference and fades a
// new one in.
void Games::isActionOver() {
    Ovin::emptyContainer(TAG_POPUP, TAG_POPUP_PROMPTS);
    coverUp_ = false;
}
