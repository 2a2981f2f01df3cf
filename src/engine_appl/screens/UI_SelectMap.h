#pragma once

#include <array>
#include <string>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/WorldRecords.h"
#include "platform/Ref.h"
#include "platform/scene/Sprite.h"

enum Difficulty : int { DIFFICULTY_NORMAL, DIFFICULTY_HARD, DIFFICULTY_HELL };
constexpr int kDifficultyCount = 3;

/// The stage select: sixteen stages three to a page, each with its description, its recommended levels and
/// a weapon for sale; a stage is entered at one of the difficulties that its clears have opened.
class UI_SelectMap : public GameUI {
public:
    static constexpr int kStagesPerPage = 3;
    static constexpr int kPageCount = 6;

    // Touch ids.
    enum Key : int {
        KEY_DIFFICULTY_NORMAL = 1,
        KEY_DIFFICULTY_HARD = 2,
        KEY_DIFFICULTY_HELL = 3,
        KEY_NEXT_PAGE = 10,
        KEY_PREVIOUS_PAGE = 11,
        KEY_BUY_WEAPON = 20,
        KEY_FIRST_SLOT = 30,  ///< Slots 0 to 2 are 30 to 32.
    };

    /// The stage weapon as the panel shows it.
    struct WeaponDetail {
        std::string strName;
        std::string strInfo;
        int nIcon = 0;
        int nPrice = 0;
        int nInfoLines = 0;
    };

    explicit UI_SelectMap(Games* games);
    ~UI_SelectMap() override;

    void drawUI(Ovin::Graphics& gfx) override;

    /// Enters a stage: the clock starts, the screen closes and the hero travels to the stage's map.
    void selectStage(int stage);

    /// The weapon of a stage for the hero's class.
    int getItemId(int stage) const;
    static std::string getItemName(int id);
    /// The attack and, when it has any, the sockets of an equipment row.
    static std::string getItemInfo(int id);
    static std::string getMapName(int stage);
    static std::string recommendedLevel(int stage);

    int page() const { return nPage; }
    int slot() const { return nSlot; }

    // Read by the purchase's confirmation.
    int stageWeaponId = 0;
    int hpPotionNum = 0;
    bool weaponDirty = true;
    WeaponDetail stageWeaponDetail;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    using SpriteRef = platform::Ref<platform::Sprite>;

    // The frames of the stage-select set and their parts.
    enum Frame : int { kBackgroundFrame, kButtonsFrame, kSlotFrames, kIconsFrame, kNamePlateFrame };
    enum BackgroundPart : int {
        kPartFirstSlot = 6,  ///< The centres of the three slots.
        kPartPrice = 11,
        kPartWeaponIcon = 13,
        kPartDescription = 14,
        kPartDiamonds = 20,
        kPartWeaponName = 24,
    };
    enum ButtonPart : int {
        kPartDifficulty = 0,  ///< Three buttons, and from `kPartDifficultyLocked` on their locked look.
        kPartWeaponButton = 3,
        kPartFirstDecoration = 4,
        kPartLastDecoration = 7,
        kPartNextPage = 8,
        kPartPreviousPage = 9,
        kPartReturn = 10,
        kPartDifficultyLocked = 11,
    };
    enum NamePlatePart : int { kPartPlate = 0, kPartStageName = 1, kPartLevelBand = 2 };
    enum SlotSprite : int { kSlotFrame, kSlotSelected, kSlotClearMark, kSlotSpriteCount };

    // ---- Input (UI_SelectMap.cpp) ----
    /// While the first entry is guided, only its two steps count.
    bool guided() const;
    void releaseDuringGuide(int id);
    void chooseDifficulty(int chosen);
    void askToBuyWeapon();
    void selectSlot(int slot);
    void turnPage(int delta);
    void refreshSelection();

    // ---- Panels (UI_SelectMapDraw.cpp) ----
    void buildSprites(Ovin::Graphics& gfx);
    void removeSprites();
    void drawButtons(Ovin::Graphics& gfx) const;
    void placeIconsAndSlots();
    void getCurrentMapDescription();
    static void clearMapDescription();
    void getRmbWeaponDetail();
    void drawMapDescription(Ovin::Graphics& gfx);
    void drawMapWeapon(Ovin::Graphics& gfx);
    void drawMapLevelAndName(Ovin::Graphics& gfx);
    void drawCurrency(Ovin::Graphics& gfx, Point at) const;

    Strings strWeaponInfo;
    int nSlot = 0;
    int nPage = 0;
    std::array<SpriteRef, kStageCount> lockedIcons{};
    std::array<SpriteRef, kStageCount> stageIcons{};
    std::array<std::array<SpriteRef, kSlotSpriteCount>, kStagesPerPage> slotSprites{};
    std::string strMapDescription;
    Strings strDescriptionLines;
    bool isDescriptionShown = false;
    bool isLevelChanged = true;
};
