#pragma once

#include <array>
#include <string>

#include "engine_appl/hero/HeroRecords.h"
#include "engine_appl/screens/GameUI.h"

/// The skill screen of the character menu. The hero's class has 18 skills in three groups, one group for each
/// HUD skill button; each group has two rows of skills, of which the player shows one. A skill is learnt and
/// raised for gold, and equipped into the button of its group. The screen also leads the two tutorials that
/// teach learning and equipping a skill and the ultimate skill.
class UI_Skill : public GameUI {
public:
    /// The keys of the two purchases, which no touch area sends.
    static constexpr int kKeyBuy = 449;
    static constexpr int kKeyDiamondBuy = 450;
    /// A row purchase raises three skills to their maximum for this many diamonds.
    static constexpr int kRowPrice = 200;
    /// Skill table rows of one hero class.
    static constexpr int kRowHeroStride = 18;

    explicit UI_Skill(Games* games);
    ~UI_Skill() override;

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    /// The gold that raises a skill from `level` to the next: the hero level it needs x (level x 50 + 450),
    /// plus 1000, or plus 8000 for an ultimate skill.
    static int learnPrice(int skillRow, int level);
    static bool isUltimate(int skillRow);
    /// The skill number within its class that a group's choice selects.
    static int skillNumberOf(int group, const SkillGroupChoice& choice);
    static std::string getSkillName(int skillRow);

    /// Sets `currentSkillIndex` from the shown group's choice; in the ultimate group the hero's ultimate
    /// follows it.
    void getCurrentSkillIndex();
    /// Wraps the selected skill's name and description into `infoLines`.
    void getCurrentSkillInfo();
    /// The learn button: asks the price, or says why the skill cannot be learnt. Always saves.
    void addSkillPoint();
    void checkButtonType(int skill);
    /// 0 learn or raise for gold, 1 the keypad's equip mode, 2 a row purchase for diamonds.
    void doSelect(int n);

    int group() const { return currentGroup; }
    int skillIndex() const { return currentSkillIndex; }
    const Strings& info() const { return infoLines; }
    /// The three table rows that a row purchase at the keypad cursor raises.
    std::array<int, 3> purchaseRows() const;

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    /// Touch ids of the screen's own areas.
    enum TouchId {
        kTouchGroup = 10,      ///< to 12
        kTouchFirstRow = 20,   ///< shows the first row
        kTouchSecondRow = 21,  ///< shows the second row
        kTouchSlot = 30,       ///< to 33
        kTouchLearn = 40,
        kTouchEquip = 41,
    };

    SkillGroupChoice& choice() const;
    /// The table row of the keypad cursor.
    int keypadRow() const;
    void chooseGroup(int groupIndex);
    void chooseRow(bool second);
    void chooseSlot(int slot);
    void equip();
    /// Puts a skill on a button; a skill sits on one button only.
    void equipInto(int button, int skillRow);
    /// One level for nothing, as the tutorials give.
    void learnFree();
    /// A release while a tutorial leads: the step that waits for it, or leaving on the last one.
    void runTutorial(GuideRecord& guide, int lastStep, int id, bool (UI_Skill::*takeStep)(int step, int id));
    /// Whether the release took the step.
    bool skillTutorialStep(int step, int id);
    bool ultimateTutorialStep(int step, int id);
    void finishTutorial(GuideRecord& guide);
    void setInfo(const std::string& text, int width);
    void moveKeypadCursor(int key);
    void confirmKey();

    void drawSkillGroup(Ovin::Graphics& gfx) const;
    void drawSkillRow(Ovin::Graphics& gfx, bool second) const;
    void drawSkillInfo(Ovin::Graphics& gfx);
    void drawCurrency(Ovin::Graphics& gfx) const;

    Strings infoLines;       ///< The wrapped info text of the selected skill.
    std::string infoSource;  ///< The selected skill's description.
    int rowHeroStride = kRowHeroStride;
    int currentGroup = 0;
    int currentSkillIndex = 0;  ///< Table row and record of the selected skill.
    bool infoDirty = true;      ///< The info text must be drawn again.
};
