#pragma once

#include <array>
#include <string>

#include "engine_appl/screens/GameUI.h"
#include "platform/Ref.h"

namespace platform {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace platform

/// The talent menu: three groups of four talents, each raised from level 0 to 4 by paid attempts whose
/// chance falls with the level. A group's level bars and pips are nodes built once; the selected talent's
/// text is drawn into a container of its own only when it changes.
class UI_Talent : public GameUI {
public:
    static constexpr int kGroupCount = 3;
    static constexpr int kSlotCount = 4;
    static constexpr int kMaxLevel = 4;
    static constexpr int kPercentPerLevel = 25;
    /// The child of the UI container that holds the talent's text.
    static constexpr int kTextTag = 108;
    enum TouchId : int { kFirstGroupTab = 10, kFirstSlot = 20, kUpgradeGold = 30, kUpgradeDiamond = 31 };

    explicit UI_Talent(Games* games);
    ~UI_Talent() override;

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    void initTalentLevel();
    void getCurrentTalentIndex();
    void getCurrentTalentInfo();
    static std::string getTalentName(int index);
    bool isLevelSatisfied() const;
    /// Per 10000, for currency 0 (gold) or 1 (diamonds); 0 from level 4 on.
    static int getCurrentTalentChance(int level, int currency);
    /// The talent of a slot of a group, for a hero class.
    static int talentOf(int group, int slot, int heroClass);
    /// One paid attempt, for touch id 30 (gold) or 31 (diamonds).
    void addTalentPoint(int id);
    void clearSprites();

    int talentIndex() const { return nTalentIndex; }
    int shownGroup() const { return nGroup; }
    int selectedSlot() const { return groups[static_cast<size_t>(nGroup)].nSel; }
    const std::string& info() const { return strInfo; }
    /// Whether the selected talent's bar is still on its way to a new level.
    bool barMoving() const;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int /*key*/) override {}

private:
    struct TalentGroup {
        int nSel = 0;
        std::array<int, kSlotCount> nLevel{};
    };

    void guideRelease(int id);
    /// Sets the selected talent's level everywhere and sends its bar on the way there.
    void raiseSelected(int level);
    void select(int group, int slot);
    int barPercent() const;
    void buildNodes(Ovin::Graphics& gfx);
    void fadePips();
    void removeText();

    void drawTalentGroup(Ovin::Graphics& gfx);
    void drawCurrentTalentInfo(Ovin::Graphics& gfx);
    void drawCurrency(Ovin::Graphics& gfx) const;

    std::vector<std::string> strInfoLines;
    int nInfoLines = 0;
    std::string strInfo;
    int nGroup = 0;
    std::array<TalentGroup, kGroupCount> groups{};
    int nTalentIndex = 0;
    std::array<platform::Ref<platform::Sprite>, kGroupCount> barSprites{};
    std::array<std::array<platform::Ref<platform::ProgressTimer>, kSlotCount>, kGroupCount> levelBars{};
    std::array<std::array<std::array<platform::Ref<platform::Sprite>, kMaxLevel>, kSlotCount>, kGroupCount>
        levelPips{};
    std::array<std::array<platform::Ref<platform::Sprite>, 4>, kSlotCount> slotNodes{};
    bool isInfoChanged = false;
};
