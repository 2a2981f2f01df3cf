#pragma once

#include <array>
#include <string>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/screens/ItemPopup.h"

/// The inventory: the six equipment slots, a bag of pages of ten cells, the hero's portrait and values, and
/// five buttons: equip, set gems, sell, and enhance for gold or for diamonds. A slot chooses which part of
/// the bag is listed, the last one the goods and materials. Tapping a cell or a slot a second time shows the
/// item's card. Setting gems opens a panel of the bag's gems over the screen.
class UI_Goods : public GameUI {
public:
    /// What is selected: a worn slot, a cell of the bag, or a gem of the socket panel.
    enum Area : int8_t { kAreaSlot = 1, kAreaBag = 2, kAreaSockets = 3 };

    // The touch ids.
    static constexpr int kFirstCellId = 20;
    static constexpr int kPreviousPageId = 40;
    static constexpr int kNextPageId = 41;
    static constexpr int kFirstSlotId = 60;
    static constexpr int kGoodsSlotId = 65;
    enum ButtonId { kEquipId = 80, kInlayId, kSellId, kEnhanceGoldId, kEnhanceDiamondId };
    enum SocketPanelId { kFirstSocketId = 100, kSetGemId = 102 };

    static constexpr int kCellsPerPage = 10;
    static constexpr int kGemsPerPage = 14;
    static constexpr int kMostEnhance = 20;

    explicit UI_Goods(Games* games);
    ~UI_Goods() override;

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    /// The page count of the listed entries; also kept as the page total.
    int getItemTotalPage();
    bool isItemExists() const;
    bool isItemEquipable() const;
    /// Whether the selection is of a type from `first` to `last`.
    bool isItemTheseType(int first, int last) const;
    bool isItemThisType(int type) const { return isItemTheseType(type, type); }
    /// Whether the selection wears in a slot: a slot, or a cell of a view of equipment.
    bool isItemSlot(int n) const;
    /// Rebuilds the texts of the selection.
    void getItemDetail();
    /// The name and the description of an entry of the list (`fromBag`) or of a worn slot.
    std::string getItemName(int index, bool fromBag) const;
    std::string getItemInfo(int index, bool fromBag) const;

    /// Asks whether to sell the selected entry; the box carries the sale out through `confirmSale`.
    void sellItem();
    void confirmSale();
    void doSelect(ItemOption option);
    /// The options of an entry of the list, or of a slot.
    int checkButtonType(int index);

    /// Enhancing, for gold (0) or diamonds (1).
    void enhanceItem(int currency);
    /// The roll of an enhance and what it does; mode 2 always succeeds, 1 by a chance that falls with the
    /// level.
    void JingLian(int index, int mode, float factor);
    /// The diamond price of the selection; the gold unit is kept too.
    int getEnhanceCost();

    // The socket panel.
    int getHadBaoShi() const;
    int getHadJuanZhou() const;
    int getHadJingLian();
    void getGemInfo();
    int getSlotGemInfo();
    void getGemDetail();
    /// Puts a gem into the chosen socket of the panel's item.
    void setBaoShi(int row, int gem);
    void getEnchantInfo();
    void getEnchantedScrollInfo();
    void setFM(int index, int enchant);

    void resetCurrentItemType() { currentItemType = 0; }
    void resetCurrentBagSelection() { currentBagSelection = -1; }
    /// The release of the touch that is down does nothing.
    void setTouchSwallowEnabled(bool on) { swallowNextRelease = on; }

    Area area() const { return nSelectArea; }
    int itemType() const { return currentItemType; }
    int cell() const { return chosenCell; }
    int selection() const { return currentBagSelection; }
    int page() const { return bagPage; }
    int pageTotal() const { return bagPageTotal; }
    int socket() const { return chosenSocket; }
    int gemPage() const { return materialPage; }
    int sockets() const { return holeNum; }
    const ItemPopup& popup() const { return popup_; }
    /// The slot's worn item, with its row as the bag holds it, or the selected entry.
    std::optional<ItemRecord> selectedRecord() const;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    struct GemText {
        int icon = 0;
        std::string name;
        std::string info;
    };
    /// A gem's or an enchantment's icon, name and description, by its goods row.
    static GemText gemTexts(int gem);
    static GemText rowTexts(int row);

    void guidedRelease(int id);
    void tapCell(int id);
    void tapSlot(int id);
    void pressButton(int id);
    void equipSelected();
    void enhanceButton(int currency);
    void openSocketPanel();
    void addSocketPanelAreas() const;
    void socketPanelPress(int id);
    void closeSocketPanel();
    void setChosenGem();
    void turnPage(int id);
    /// Shows the selection's card, grown from a point.
    void openPopup(Point origin);
    void listView(int view);
    void refreshComparison();
    void afterButton();

    void drawTabs(Ovin::Graphics& gfx) const;
    void drawBag(Ovin::Graphics& gfx);
    void drawSlots(Ovin::Graphics& gfx);
    void drawButtons(Ovin::Graphics& gfx) const;
    void drawEnhanceCost(Ovin::Graphics& gfx) const;
    void drawSlotUI(Ovin::Graphics& gfx) const;
    void drawChosenEffect(Point at);
    void showChosenEffect(bool shown) const;
    void fillCard(Ovin::Graphics& gfx, const Layout& card) const;

    Area nSelectArea = kAreaSlot;
    Area nPrevSelectArea = kAreaSlot;  ///< Where the socket panel was opened from.
    int itemCount = 0;
    int currentItemType = 0;  ///< The view of the bag: the slot whose items are listed, 5 the goods.
    int chosenCell = -1;
    int currentBagSelection = -1;
    int bagPage = 0;
    int bagPageTotal = 1;
    int chosenMaterialCell = 0;
    int materialPage = 0;
    int currentMaterial = 0;
    int chosenSocket = 0;
    int enhanceGoldUnit = 0;
    int enhanceDiamondCost = 0;
    int holeNum = 0;
    std::string materialName;
    std::string materialInfo;
    std::array<GemText, 2> slotGem{};
    GemText enchantScroll;
    /// The finger that closed the card or the socket panel is still down: it presses nothing more, and its
    /// release does nothing.
    bool swallowNextRelease = false;
    Point chosenEffectPos{};
    ItemPopup popup_;
};
