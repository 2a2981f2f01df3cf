#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine_appl/dialog/DialogIds.h"
#include "engine_appl/resources/Frames.h"

namespace Ovin {
class Graphics;
}
class DialogView;
class Games;
class GameShare;
class GameUI;

/// What a dialogue's action works on.
struct DialogArgs {
    GameUI* owner = nullptr;   ///< The screen that asks.
    GameShare* run = nullptr;  ///< The script that waits for the answer.
    std::vector<int> ints{};
};

/// How `Dialog::drawMessage` draws its lines.
struct MessageStyle {
    int firstLine = 0;
    int colour = 0xFFFFFF;
    int shadow = 0;
    bool centred = false;
    bool arrows = false;  ///< Show where there is more to scroll to.
    FrameList picture{};  ///< An animation at the top left corner.
};

/// The one modal box. While it is open it takes all input and the world stands still. The answer never goes
/// back to the opener: it names a `DialogId` first, and the box carries out that id's action.
class Dialog {
public:
    explicit Dialog(Games& world);
    ~Dialog();

    /// The world's box.
    static Dialog& getInstance();
    /// Whether there is a world and its box is open.
    static bool isOpen();

    // ---- Opening and closing (Dialog.cpp) ----

    void setDialogInfo(DialogId id, DialogArgs arguments = {});
    /// A script run that is being thrown away waits for no answer any more.
    void forgetRun(const GameShare& run) {
        if (args.run == &run) args.run = nullptr;
    }
    void alert(const std::string& text, int boxStyle, FrameList picture = {});
    void ask(const std::string& text, int boxStyle = DIALOG_STYLE_BOX);
    void select(const std::string& title, Strings choices, bool twoButtons);
    /// A centred alert that only closes.
    void notice(const std::string& text, DialogId id = DLG_NOTICE);
    void setInfo(const std::string& text, int buttonBits, int boxStyle, Strings choices = {},
                 FrameList picture = {}, int line = 0);

    void resetDialog();
    /// Closes the box as the game is left; its option texts stay.
    void freeDialog();
    void clearStepMessage();
    void nBystep();
    /// A text without its colour and line marks.
    static std::string fitterString2(const std::string& text);
    void Qor_setColor();

    // ---- Input (DialogInput.cpp) ----

    void doKey(int key, int packedTouch);
    static bool isConfirmKey(int key);
    void touchBegan(Point touch);
    void touchMoved(Point touch);
    void touchEnded(Point touch);

    // ---- Drawing (DialogView.cpp) ----

    void draw(Ovin::Graphics& gfx);
    /// Draws as many wrapped lines as fit into `height`.
    static void drawMessage(Ovin::Graphics& gfx, int x, int y, int height, std::span<const std::string> lines,
                            const MessageStyle& look = {});

    Games* game = nullptr;
    DialogId dialogId = DLG_NONE;
    DialogArgs args;
    int result = kDialogOpen;
    int style = DIALOG_STYLE_BOX;
    int buttons = 0;

    std::string lastDialogText;      ///< The text as it was given.
    std::optional<Strings> strInfo;  ///< The wrapped lines; present exactly while the box is open.
    Strings B_strInfo;               ///< The same, with colour runs carried over line ends.
    Strings options;
    int selectedOption = 0;
    int highlightKey = 0;    ///< The button or option under the finger.
    FrameList portrait;      ///< Borrowed from the resource store.
    int8_t speakerSide = 0;  ///< 1 puts the speaker on the left.
    std::string speakerName;

    int boxWidth = 0;
    int boxHeight = 0;
    int textHeight = 0;
    int textInset = 0;
    int boxY = 0;
    int pageStart = 0;
    int visibleLines = 0;
    int lineParam = 0;
    int dialogScroll = 0;    ///< Pixels that a rolling text has risen.
    int nSetColor = 0;       ///< Steps of the auto style, or the caption's fade.
    bool keepNodes = false;  ///< The nodes are built; drawing only updates them.

private:
    void layOutText(const std::string& text);
    void placeBox();

    /// The style's own work; true when it ends the step.
    bool runStyle(int key, int packedTouch);
    // What a frame does to each style of box that runs by itself, which `runStyle` picks.
    bool runScroll(bool input);
    void runScrollHalf(bool input);
    void runCaption(int packedTouch);
    void runAuto();
    /// Pixels that the rolling text takes, before it has rolled past the screen.
    int rollLength() const;
    /// Closes a rolled box when its text has gone by, and lets a script that waits on it go on.
    void finishRoll();
    int keyOfTouch(int key, int packedTouch);
    void setButtonAreas() const;
    void moveCursor(int key);
    void takeKey(int key);
    bool turnPage();
    /// Counts a line of the script's message as read; true once the message is done.
    bool finishMessageLine();
    void resumeScript();
    void endStep();

    // ---- The actions (DialogActions.cpp) ----

    void runAction(int key);
    void close();
    void openRecords(int key);
    void saveDone();
    void overwriteSlot();
    void loadSlot();
    void resetSkills(int key);
    /// Buys back the hero's base attribute points, or the points spent on the pet, for diamonds.
    void resetAttributes(int key);
    void resetPetPoints(int key);
    void payForScript(int key, bool chest);
    void returnToTown(int key);
    void askToLeave(int key);
    void deathToTown(int key);
    void reviveHero(int key);
    /// The forge's offer of a result for diamonds; its recipe is the fifth int.
    void buyForgedResult(int key);
    void stepGuide();
    /// The world step that a confirmed guide runs at once, with the key it leaves latched.
    void runGuidedWorldStep();
    void answerScript(int waitCode);
    void deleteRecord(int key);
    void readMessageLine();
    void quitToTitle(int key);
    void chooseForScript(int key);
    void learnSkillForGold(int key);
    void learnSkillRow(int key);
    void buyStageWeapon(int key);

    // ---- Drawing (DialogView.cpp) ----

    void updateNodes();
    void drawBody(Ovin::Graphics& gfx);
    // The body of each style, which `drawBody` picks.
    void drawBoxBody(Ovin::Graphics& gfx);
    void drawTalkBody(Ovin::Graphics& gfx);
    void drawCentredBody(Ovin::Graphics& gfx);
    void drawLowBody(Ovin::Graphics& gfx);
    void drawScrollBody(Ovin::Graphics& gfx);
    void drawScrollHalfBody(Ovin::Graphics& gfx);
    void drawCaptionBody(Ovin::Graphics& gfx);
    void drawOptionsAndButtons(Ovin::Graphics& gfx, int bottom);
    void byStepDrawMessage(Ovin::Graphics& gfx, int x, int y, int lineCount);

    std::unique_ptr<DialogView> view_;
    Point touchStartPoint_;
};
