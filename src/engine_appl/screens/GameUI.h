#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine_appl/display/Layout.h"
#include "engine_appl/items/ItemLists.h"
#include "engine_appl/items/Training.h"
#include "engine_appl/screens/MenuTab.h"
#include "engine_appl/screens/PropertyPanel.h"
#include "engine_appl/screens/ScreenMemory.h"
#include "platform/Ref.h"
#include "platform/scene/Sprite.h"

class Games;
class XPlayer;

/// What can be done with a selection.
enum ItemOption : uint8_t {
    OPTION_EQUIP,
    OPTION_ADD_POINT,
    OPTION_USE,
    OPTION_SHORTCUT,
    OPTION_REFINE,
    OPTION_INLAY,
    OPTION_ENCHANT,
    OPTION_COMBINE,
    OPTION_STORE,
    OPTION_TAKE_OUT,
    OPTION_DESCRIBE,
    OPTION_DISCARD,
    kItemOptionCount,
};

inline constexpr std::array<const char*, kItemOptionCount> optionName{
    "装备", "加点", "使用", "快捷", "精炼", "镶嵌", "附魔", "合成", "存放", "取出", "说明", "丢弃"};

/// The tint of a pressed button.
constexpr int kPressedTint = 0xC8C8C8;

/// The base of every screen that opens over play. It puts the play view aside for the screen's life, turns
/// touches into presses and releases of its areas, and provides the tab row and the return button.
///
/// A screen registers its areas in `setTouchAreaOfButtons`, answers them in `onPress` or `onRelease`, and
/// draws itself anew in every `drawUI`. Its class is named in the table of OpenScreen.cpp. A screen that
/// closes itself (`ExitGameUI`, `switchToUI`, `InterfaceSwitch`) returns at once: it is freed as soon as its
/// `doKey` has returned, and gets no input and draws nothing in between.
class GameUI : public ItemLists, public PropertyPanel {
public:
    explicit GameUI(Games* games);
    virtual ~GameUI();
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    virtual void drawUI(Ovin::Graphics& gfx) = 0;
    /// One step of input: rebuilds the touch areas, then reports the press, the release and the key.
    virtual void doKey(int key, int pointer);

    /// Closes the screen and restores `returnGameStatus`.
    void ExitGameUI();
    /// Closes the screen for the character menu of a tab, 0 to 7, which takes its first step at once.
    void switchToUI(int tab);
    /// The same for the neighbour of `currentTab` that a direction key points to; the new screen is built by
    /// the next step.
    void InterfaceSwitch(int key, int currentTab);
    ScreenId id() const { return id_; }
    bool closed() const { return closed_; }

    /// Moves a cursor over a grid whose last row may be short.
    static int NextSel(int index, int rows, int cols, int lastIndex, int key);
    /// Where a direction key of the keypad or of the on-screen arrows points; `kNone` for any other key.
    enum class KeyDirection { kNone, kUp, kDown, kLeft, kRight };
    static KeyDirection directionOf(int key);
    static bool isSideways(int key) {
        const KeyDirection direction = directionOf(key);
        return direction == KeyDirection::kLeft || direction == KeyDirection::kRight;
    }

    /// `addItem`, telling the player of a refusal.
    bool addGoods(const ItemRecord& item, int count);
    /// Removes the whole of the entry at `nItemIndex` from the hero's belongings.
    void discardSelected();
    void resetButton() { optionFlags = {}; }

    static int SkillNeedLevel(int skillRow);
    /// Rolls `trainingDelta`, for gold (0) or diamonds (1).
    void ChangeStatus(int currency);
    int checkMaxStatus() const;

    /// The captions of the two soft keys, `x` in from either edge; an empty caption is not drawn.
    static void drawCommand(Ovin::Graphics& gfx, const std::string& left, const std::string& right, int x,
                            int y, int colour);

    int16_t nCategory = 0;  ///< Which list is shown.
    int16_t nItemIndex = 0;
    int16_t nQuantity = 0;  ///< One less than the amount to buy.
    int16_t nOptionIndex = 0;
    int8_t nSubStatus = 0;  ///< The panel that is open inside the screen; 0 for none.
    std::array<bool, kItemOptionCount> optionFlags{};
    std::vector<ItemOption> optionList;
    TrainingRoll trainingDelta{};

protected:
    // ---- Input (GameUI.cpp) ----

    /// Adds the areas to an empty list; where two overlap, the earlier wins.
    virtual void setTouchAreaOfButtons() = 0;
    /// A finger came down; `id` is 0 outside every area.
    virtual void onPress(int /*id*/) {}
    /// The finger of a press that this screen saw was lifted over `id`. By default: the tabs and the return
    /// button.
    virtual void onRelease(int id);
    /// By default the back key is the return button.
    virtual void onKey(int key);
    /// The finger that is down counts no longer: it tints nothing and its release is not reported.
    void swallowRelease();
    /// The area under the finger, or 0.
    int heldId() const { return heldId_; }
    int tintOf(int id, int pressedTint = kPressedTint) const { return id == heldId_ ? pressedTint : kWhite; }

    /// Whether the boss power seals a tab, in which case the player is told so.
    bool refusesTab(int id);
    /// The areas of the standard tab row, less the screen's own tab.
    void addTabAreas() const;
    void addReturnArea() const;

    /// A message box; a shortage is the one that says that gold (0) or diamonds (1) are lacking.
    void alert(const std::string& text);
    void alertShortage(int currency);
    /// Rebuilds `optionList` from the flags, in the order of `ItemOption`, and returns its length.
    int buildOptionList();

    // ---- Drawing (GameUIDrawing.cpp) ----

    /// A frame of the menu set at the centre of the screen.
    static Layout menuLayout(int frame);
    /// The tab row as frame 0 holds it, which is where the attention marks go.
    MenuTab standardTabs() const;
    /// Gold and diamonds on the six parts of a currency panel from `firstPart` on.
    static void drawCurrency(Ovin::Graphics& gfx, const Layout& layout, int firstPart);
    /// The return button, tinted while it is held. A blinking one is added once and lasts until the screen
    /// closes or draws a plain one.
    void drawReturnButton(Ovin::Graphics& gfx, bool blink = false);
    void drawExclamationMark(Ovin::Graphics& gfx);
    /// Parts of the frame that has the screen's number: from `first` up to `end`, less the skipped range.
    void drawBackgroundFrame(Ovin::Graphics& gfx, int first, int skipFrom, int skipTo, int end) const;
    void drawBackgroundFrame(Ovin::Graphics& gfx) const;
    enum SoftButton { kSoftConfirm = 1, kSoftBack = 2, kSoftClose = 4 };
    static void drawButton(Ovin::Graphics& gfx, int x, int y, int softButtons);
    /// The picture of one key that `drawButton` draws from the same point, for its touch area.
    static Rect softKeyArea(int x, int y, SoftButton key);
    /// Image-font text from `x`; the second form centres it on `x`, or else starts it well to the left.
    static void drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text, int font, int step);
    static void drawAttribute(Ovin::Graphics& gfx, int x, int y, const std::string& text, int font,
                              bool centred, int step);
    /// The distance from one part of the menu set to another, down or across.
    static int getHeightOrWidth(int frameA, int partA, int frameB, int partB, bool vertical);
    /// Draws a part at the position of a part of a layout, and returns that position.
    static Point drawUIwithNP(Ovin::Graphics& gfx, const UiSet& set, int frame, int part,
                              const Layout& layout, int layoutPart, const DrawOptions& options = {});
    /// One step of the forge hammer; true when it has finished.
    bool drawChuizi(Ovin::Graphics& gfx, int x, int y);
    /// The hero's figure, hidden, in the UI container; the screen's closing removes it.
    void initPlayer();
    /// A prompt for the world to show.
    void addWord(const std::string& text, int a, int b);

    XPlayer& hero() const;

    /// The hero's figure is this child of the UI container.
    static constexpr int kPlayerSpriteTag = 77;

    Games* game = nullptr;
    ScreenMemory& memory;
    struct HammerState {
        int frame = 0;
        int tick = 0;
        int repeats = 0;
    } hammerState;

private:
    friend class OpenScreen;

    /// The soft key's part of UI set 2 and the point that `drawButton` draws it at.
    struct SoftKeyPlace {
        int part = 0;
        Point at;
    };
    static SoftKeyPlace softKeyPlace(int x, int y, SoftButton key);

    /// Gives the play view back, once.
    void close();
    void trackFinger(int pointer);
    void stopBlinking();

    ScreenId id_ = SCREEN_NONE;
    bool closed_ = false;
    bool fingerDown_ = false;  ///< This screen saw the press of the finger that is down.
    int heldId_ = 0;
    platform::Ref<platform::Sprite> blinkingReturn_;
};
