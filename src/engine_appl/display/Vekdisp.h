#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_appl/display/DisplayState.h"
#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/KeyCodes.h"
#include "engine_appl/display/Sounds.h"
#include "engine_appl/resources/ResourceStore.h"
#include "engine_base/GameClient.h"

namespace platform {
class Label;
}
namespace Ovin {
class Graphics;
}
class Games;
class RMSMg;

/// The one display object. It runs the frame loop and the top-level states, latches input, plays sound, draws
/// frames and text for everybody else, shows the screens outside the world, and owns the world.
class Vekdisp : public ResourceStore, public Ovin::GameClient {
public:
    Vekdisp();
    ~Vekdisp() override;
    Vekdisp(const Vekdisp&) = delete;
    Vekdisp& operator=(const Vekdisp&) = delete;

    // ---- Loop and states (Vekdisp.cpp) ----

    /// One display step: input, then the work of the state.
    void run() override;
    void updateKeyStates();
    void updateWorld();
    void paint(Ovin::Graphics& gfx) override;
    void clockCount(Ovin::Graphics& gfx) override;

    /// Pauses the display.
    void hideNotify() override;
    void resumeFromHost() override;
    bool acceptsBackKey() const override;
    void showNotify();
    /// Leaves the pause when `code` is `kResume`, with its tune; always forgets the input.
    void Qor_turnStatus(int code);
    static constexpr int kResume = 100;
    /// Returns to the state that was paused and removes the pause cover; music and input are left alone.
    void leavePause();

    /// Ends the running game, if there is one, and shows the title. Every way back to the title is this one.
    void returnToTitle();
    /// What the left soft key does in play.
    void openCharacterMenu();

    void changeResolutionSize(float width, float height);
    /// The design size of play.
    void usePlayResolution();
    /// The design size that the boot laid the title out in; every way back to the title lays it out the same.
    void useTitleResolution();
    Point screenCentre() const { return {decWidth / 2, decHeight / 2}; }

    /// Saves the current slot, unless `onlySettings`, and then the settings; false when a file was not
    /// written.
    bool AutoSave(bool onlySettings = false);
    /// `rmsMg`, made when there is none.
    RMSMg& saveManager();
    bool cannotSave() const { return false; }
    bool cannotFly() const { return true; }

    void textSizeChanged(int size) override;
    int currentMapId() const override;
    void imageLoaded(Ovin::Image& image) override;
    Ovin::AnimationFiles* animationFiles() override { return &animations; }
    /// What a test host sees of the game (VekdispSnapshot.cpp).
    Snapshot snapshot() const override;
    std::optional<platform::Point> hudControl(HudControl control) const override;
    /// A test host's set-up command, such as "travel MAP X Y", by the table of VekdispSetUp.cpp; the playtest
    /// host's help lists them all.
    bool setUp(const std::string& command, std::string& error) override;
    /// Tops the map up to FOES standing foes around the hero and SPELLS spells in flight (VekdispCrowd.cpp).
    bool crowd(std::string_view arguments, std::string& error);
    /// Sets a foe of character row ROW down COLUMNS ROWS cells from the hero (4 0 unless given), with PERCENT
    /// of its health (all unless given): the figure that its row names in column 45 (VekdispSpawn.cpp).
    bool spawn(std::string_view arguments, std::string& error);

    void setConsumeTime();
    void resetConsumeTime();

    DisplayState state = STATE_BOOT;
    DisplayState prevState = STATE_LOGO;  ///< Where the record screen, a page or a map build returns to.
    int8_t returnGameStatus = 0;          ///< The game status that a closing screen restores.
    int frameCounter = 0;
    int16_t decWidth = 0;  ///< The design size.
    int16_t decHeight = 0;
    /// The design size that the boot laid the title out in, and every return to the title restores.
    std::optional<platform::Size> titleResolution;
    int8_t fontSize = 30;
    bool paused = false;
    bool bConfirm = false;          ///< An action was confirmed and waits for the state's work.
    bool scriptScreenFlag = false;  ///< The world is not drawn.
    bool consumeTimeOn = false;
    float consumeTime = 0;     ///< Milliseconds that the timed work took.
    int64_t consumeStart = 0;  ///< When it began; a float could not hold the clock to the millisecond.

    /// The world. It is deleted through the function that made it, so that holding it does not need all
    /// that the world owns.
    std::unique_ptr<Games, void (*)(Games*)> game{nullptr, nullptr};
    std::unique_ptr<RMSMg> rmsMg;

    /// Enters a state as a test host asks, with its own counters at their start.
    void enterState(DisplayState next);
    /// Loads each UI set of the title and the choices that is not loaded.
    void loadTitleSets();
    /// Frees the title's sets as a game starts.
    void leaveTitleSets();

    /// A test host's names of the display states.
    static std::optional<DisplayState> stateNamed(std::string_view name);
    /// Whether the world has a dialogue open.
    bool dialogOpen() const;

    void runPlayInput();
    void runEndInput();
    void runWaitBackInput();
    void runMenuWork();
    void runRecordWork();
    /// What the record screen's load mode leads to, once the screen is left.
    void finishRecordLoad();
    void paintOverlays(Ovin::Graphics& gfx);
    void drawBlack(Ovin::Graphics& gfx) const;
    /// A picture stretched over the whole screen.
    void drawFilling(Ovin::Graphics& gfx, const Ovin::Image& picture) const;
    void drawTitleBackground(Ovin::Graphics& gfx);
    void drawPause(Ovin::Graphics& gfx);
    void drawWaitBack(Ovin::Graphics& gfx);

    std::optional<platform::Size> appliedResolution;
    DisplayState lastWorkState = STATE_BOOT;     ///< The state of the last step's work.
    DisplayState pauseReturnState = STATE_BOOT;  ///< Where the pause returns to; kept apart from `prevState`.
    int overlayTicks = 0;
    int8_t endPhase = 0;       ///< `STATE_END`: 1 once the last picture shows.
    int8_t waitBackPhase = 0;  ///< `STATE_WAIT_BACK`: the picture set on show, 4 when all have shown.
    int waitBackCount = 0;
    bool bootScreenDrawn = false;
    bool cutSceneStarted = false;
    platform::Ref<Ovin::Image> titleBackground;
    platform::Ref<Ovin::Image> endPicture;

    // ---- Boot and loading (VekdispLoading.cpp, VekdispMaps.cpp) ----

    void constructDisp();
    void drawLoadResource();
    void drawLoading();
    /// Enters `STATE_LOADING` to load the slot, 0 to 2.
    void startSavedGame(int slot);

    /// Frees the current map and reads another into the world.
    bool resLoadMap(int mapId, Games& world, bool loadPictures = true);
    bool resLoadObjMap(Games& world);
    /// Gives every map but map 0 fresh object states.
    bool resLoadTri();
    void freeMap(Games& world);
    /// Puts the hero into the base looks of his class.
    void freeImg();

    /// The display's start values, set first by `constructDisp`.
    void resetDisplayData();
    void finishLoading(DisplayState next);
    /// One step of `STATE_LOADING`.
    void runLoading();
    void runBootLoading();
    void runNewGameLoading();
    /// Reads the slot of `loadRms` into the world; a slot that cannot be read leads back to the title.
    void runSavedGameLoading();
    /// Ends the start on a pack that cannot be read.
    void failBoot(const std::string& file);
    /// The work of `STATE_BOOT`: the effects, one a frame, then `constructDisp`.
    void runBoot();
    void runBootDone();
    /// Wraps the help and about texts to the screen.
    void splitPageTexts(bool withGameHelp);

    int bootPreload = kBootPreloadStart;  ///< The next effect to load at boot, counting down.
    static constexpr int kBootPreloadStart = 91;
    int newGameFrames = 0;      ///< Frames of the new game's loading screen.
    int loadImageNum = 0;       ///< Pictures that are still arriving.
    bool firstRunDone = false;  ///< The thresholds' defaults have been considered once in this process.
    LoadingType loadingType = LOAD_NONE;
    uint8_t loadingStep = 0;
    uint8_t loadingTip = 0;
    int8_t loadProgress = 0;  ///< From 1 up, the loading overlay shows.
    bool bLoadingGame = false;
    bool bImagesReady = false;
    bool titleHold = false;  ///< The title is still black.
    bool firstBoot = false;
    RMSMg* loadRms = nullptr;  ///< The save manager that `LOAD_SAVED_GAME` reads with.
    int recordCursor = 0;
    bool recordLoaded = false;
    bool recordSaveMode = false;  ///< `STATE_RECORD` saves rather than loads.

    // ---- Keys and touches (VekdispInput.cpp) ----

    void keyPressed(int key);
    void keyReleased(int key);
    bool boxKey(BoxKey key, bool pressed) override;
    /// The latched key: reported from its press up to and including the first read after its release.
    int getKey();
    /// Forgets the latched key and the touch press.
    void clearKey();
    /// A keypad along the bottom edge of the screen.
    void padPressed(int x, int y);
    void padReleased();

    void pointerPressed(int x, int y) override;
    void pointerDragged(int x, int y) override;
    void pointerReleased(int x, int y) override;
    /// A vertical swipe: 1 down, 0 up.
    void pointerDragged1(int direction);
    void pointerDragged1(bool downward) override { pointerDragged1(downward ? 1 : 0); }

    // The hero's controls, harmless without a world or a hero.
    Joystick joystick() const override;
    void steerHero(int x, int y) override;
    void haltHero() override;
    void releaseJoystick() override;
    void pressHudButton(int x, int y) override;
    void releaseHudButton() override;

    int getPointer();
    int getPointer2();
    int getPointerReleased() const;
    bool isPointerReleased() const { return pointerReleasedX != -1 || pointerReleasedY != -1; }
    bool isPointerDragging() const { return pointerDraggedX != -1 || pointerDraggedY != -1; }
    void resetPointerReleased() { pointerReleasedX = pointerReleasedY = -1; }
    void resetPointerDragged() { pointerDraggedX = pointerDraggedY = -1; }
    void clearPointer();

    void ClearPointerRect() { pointerRect.clear(); }
    /// Adds a touch area; without `append` it replaces all others.
    void setPointerRect(bool append, int x, int y, int width, int height, int key);
    /// The key of the first area that holds the point, or 0.
    int PointerArea(int x, int y) const;
    /// `PointerArea` of a packed touch, of the release and of the drag position; 0 when there is none.
    int pressedArea(int pointer) const;
    int releasedArea() const;
    int draggedArea() const;
    static bool isInRect(const Rect& rect, int x, int y) { return rect.contains(x, y); }
    /// The index of the grid cell that holds the point, or -1.
    static int getPointerNum(int x, int y, int rows, int cols, int left, int top, int cellWidth,
                             int cellHeight, int offsetX = 0, int offsetY = 0);

    /// Moves a cursor over `count` items by a direction key; `flags` are `CursorFlag`s.
    static int runLRUD(int index, int count, int key, int flags);
    /// The same in strides of `step`; the arrow touch areas do not move it.
    static int runLRUD(int index, int count, int key, int flags, int step);
    /// Turns a touch on the dialogue's scroll arrows into a key press.
    void pointerMessage(int x, int y);

    /// Turns the press into this step's `pointerPacked`, and forgets it once no finger is down.
    void latchPointer();
    bool inPlay() const;

    int keyCode = 0;        ///< This step's key.
    int pointerPacked = 0;  ///< This step's touch press.
    int keyLatched = 0;
    bool keyReleasePending = false;
    int8_t padIndex = -1;
    int16_t pointerPressedX = -1, pointerPressedY = -1;
    int16_t pointer2X = 0, pointer2Y = 0;
    int16_t pointerReleasedX = -1, pointerReleasedY = -1;
    int16_t pointerDraggedX = -1, pointerDraggedY = -1;
    int16_t pointerCount = 0;
    int twoFingerMode = 0;  ///< In play, the finger that moved last: 1, 2, or 0 for none.
    /// The codes of a vertical swipe of the finger, held in `swipeCode` until read.
    static constexpr int kSwipeDown = 202;
    static constexpr int kSwipeUp = 203;
    int swipeCode = 0;
    std::vector<TouchArea> pointerRect;

    /// The drag in progress, by which the world map scrolls.
    struct MapDrag {
        int newStartX = 0, newStartY = 0;
        int newEndX = 0, newEndY = 0;
        int distanceX = 0, distanceY = 0;
    } mapDrag;

    Point joystickCenter;
    int moveTargetX = 0, moveTargetY = 0;  ///< Where the joystick is held.
    std::array<bool, 5> hudPressed{};      ///< Skills 1 to 3, attack, second attack.

    // ---- Sound (VekdispSound.cpp) ----

    void playEffect(std::string_view name);
    /// Plays an effect by its number.
    void playSound(int effect);
    /// Loops a tune, unless it is playing already; `Music::None` stops it.
    void playSound(Music music);
    void stopSoundEffect(std::string_view name);
    void pauseAllSoundEffect();
    void resumeAllSoundEffect();
    void Qor_LoadMusic(Music music);
    void qor_LoadSoundInAndroid(int index);
    void Qor_LoadSound();

    bool musicOn = true;
    int8_t musicOption = 2;
    bool soundOn = true;
    bool effectsPaused = false;
    int musicIndex = -1;  ///< The tune last started.
    int loadedTune = -1;  ///< The tune in the player; -1 once stopped.

    // ---- Frames (VekdispFrames.cpp) ----
    // A frame index wraps around its list. For a UI set that is also reported as a fault, like a missing
    // part.

    /// Returns the last sprite drawn, if any.
    platform::Sprite* drawUI(Ovin::Graphics& gfx, const UiSet& set, int x, int y, int frame,
                             int part = kAllParts, const DrawOptions& options = {});
    platform::Sprite* drawFrame(Ovin::Graphics& gfx, FrameList list, int x, int y, int frame,
                                int part = kAllParts, const DrawOptions& options = {});
    /// Draws one module centred on the point.
    platform::Sprite* drawImgs(Ovin::Graphics& gfx, int module, int x, int y,
                               const DrawOptions& options = {});
    /// Draws a window box.
    void drawFrame(Ovin::Graphics& gfx, int x, int y, int width, int height, const BoxStyle& style = {});
    /// A lasting sprite of one part, placed where `drawUI` would draw it, without a parent. Never null.
    platform::Ref<platform::Sprite> getUIinCed(Ovin::Graphics& gfx, const UiSet& set, int x, int y, int frame,
                                               int part, bool grey = false);
    /// The same for every part, in order.
    std::vector<platform::Ref<platform::Sprite>> getAllUIinCed(Ovin::Graphics& gfx, const UiSet& set, int x,
                                                               int y, int frame, bool grey = false);

    /// The position of a part of the frame laid at (x, y); at (0, 0) that is its offset.
    std::optional<Point> Qor_getFrame(const UiSet& set, int x, int y, int frame, int part) const;
    std::optional<Point> Qor_getFrame(FrameList list, int x, int y, int frame, int part) const;
    /// The size of the last drawn part among those asked for.
    std::optional<Extent> Qor_getFrameWH(const UiSet& set, int frame, int part = kAllParts) const;
    std::optional<Extent> Qor_getFrameWH(FrameList list, int frame, int part = kAllParts) const;
    /// Whether the part exists; never a fault.
    bool Qor_getFrame_Auto(const UiSet& set, int frame, int part) const;
    /// The bounding box of the parts of a frame, given by its number.
    std::optional<Rect> getFrameRect(int x, int y, int frameNumber, int part = kAllParts) const;
    std::optional<Rect> getItemRect(int x, int y, const UiSet& set, int frame) const;
    std::optional<Rect> getItemRect(int x, int y, int module) const;
    /// Cuts `b` down to what it shares with `a`; false when that is nothing.
    static bool isUnionRect(const Rect& a, Rect& b);
    /// Whether the frame carries a box made of the marker picture.
    bool checkFrameRect(FrameList list, int frame) const;
    /// That box: the positions of the frame's last two parts. A corner that is missing is (0, 0).
    Rect getFrameRectSkill(int x, int y, FrameList list, int frame) const;

    // ---- The UI animation overlay (VekdispOverlay.cpp) ----

    void loadUiAnime(int id);
    void drawUiAnime(Ovin::Graphics& gfx, bool hideAtEnd, int x, int y);
    void showUiAnime();
    void hideUiAnime();
    void clearUiAnime();

    bool uiAnimeShown = false;
    int uiAnimeId = 0;
    int uiAnimeParam = 0;   ///< Each frame shows for this many further calls.
    int uiAnimeLoaded = 0;  ///< The set in `uiAnimation`.
    bool uiAnimeRestart = false;
    int uiAnimeFrame = 0;
    int uiAnimeTick = 0;

    // ---- Text (VekdispText.cpp) ----

    static std::string getSubString(std::string_view text, int line);
    /// Replaces %0 to %9 by the arguments.
    static std::string format(std::string_view text, std::span<const std::string> arguments);
    static Strings splitString(std::string_view text, char separator);
    /// Wraps at the current text size; '\n' and '$' end a line.
    static Strings splitString(std::string_view text, int width, const WrapOptions& options);
    static int getMaxWidth(std::span<const std::string> lines);
    static int getMaxWidth(std::string_view markedUpText);
    /// Joins its arguments, leaving out an `a` of `kNoFirstNumber` and a `b` of `kNoSecondNumber`.
    static constexpr int kNoFirstNumber = -1;
    static constexpr int kNoSecondNumber = -10000;
    static std::string getDrawString(std::string_view text, std::string_view separator1, int a,
                                     std::string_view separator2 = {}, int b = kNoSecondNumber,
                                     bool newline = false);
    /// Brightens or darkens a colour.
    static int setColor(int colour, int delta);

    static platform::Label* draw5DString(Ovin::Graphics& gfx, const std::string& text, int x, int y,
                                         int colour, int anchor);
    /// Text with a shadow one pixel below.
    static platform::Label* drawDString(Ovin::Graphics& gfx, const std::string& text, int x, int y,
                                        int colour, int shadow, int anchor);

    /// Numbers in an image font. `drawString` and `drawString1` take the font from UI set 2, the others from
    /// set 4; `drawString` leaves a gap for a character without a glyph, the others stop there.
    void drawString(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame, int spacing,
                    const DrawOptions& options = {});
    void drawString1(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame, int spacing,
                     const DrawOptions& options = {});
    void drawString2(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame, int spacing,
                     const DrawOptions& options = {});
    void drawString3(Ovin::Graphics& gfx, int x, int y, std::string_view digits, int fontFrame, int spacing,
                     const DrawOptions& options = {});
    /// One step of a damage number: each part of the frame places one digit, and its picture chooses the
    /// font.
    void Qor_GetXY(Ovin::Graphics& gfx, const UiSet& set, int x, int y, int frame, std::string_view digits);
    void drawPlayerDiamond(Ovin::Graphics& gfx, int x, int y);
    void drawPlayerGold(Ovin::Graphics& gfx, int x, int y);

    /// Fills `gLangue` from the text table; without that entry the words stay empty.
    void loadUiWords();

    Strings gLangue;   ///< The UI words.
    Strings helpInfo;  ///< The help text, wrapped for the in-game page.
    Strings helpLines;
    Strings aboutLines;
    int helpLinesWidth = 0;  ///< The width that `helpLines` were wrapped to.
    int aboutLinesWidth = 0;

    // ---- Title, options and pages (VekdispTitle.cpp, VekdispOptions.cpp) ----

    int getMenu(int pointer);
    void drawMenu(Ovin::Graphics& gfx);
    void drawStatus(Ovin::Graphics& gfx);
    void doSelect(int action);
    /// Sets the option members from the settings in force; both option pages begin with it.
    void openOptions();
    /// Carries out a key from `KEY_MUSIC_PREV` to `KEY_ARROW_NEXT2` and saves the settings; false for any
    /// other. Music that is switched on starts with `tune`.
    bool changeOption(int key, Music tune);
    /// What an option row shows as its value.
    std::string optionValue(OptionRow row) const;
    void runOption(int key, int pointer);
    void drawOption(Ovin::Graphics& gfx);
    /// The input of a scrolling text page.
    void runLoop(int rows, int key);
    /// How far a text page of `lineCount` lines scrolls.
    int pageRows(int lineCount) const;
    /// Where a text page shows that it scrolls; a tap there scrolls it.
    Point pageArrowUp() const;
    Point pageArrowDown() const;
    /// A text page of the title: its lines, wrapped from a text-table entry when they are first shown and
    /// again when the screen's width has changed since.
    void drawTextPage(Ovin::Graphics& gfx, Strings& lines, int& wrappedWidth, int entry, bool centred);
    void drawHelp(Ovin::Graphics& gfx);
    void drawAbout(Ovin::Graphics& gfx);

    int menuSelection = 0;  ///< The highlighted title item, or the first visible row of a text page.
    int scrollRows = 0;
    std::optional<Strings> menuItems;  ///< Present while the title menu is up.
    int optionRow = kOptionMusic;
    int musicAtStart = 1;  ///< The music switch as the option pages show it.
    int menuMusicOption = 1;
    int autoHpStep = 0;  ///< In tens of per cent.
    int autoMpStep = 0;
    int menuPaints = 0;  ///< The title's paints; every so often a flash runs over it.
    int menuFlash = -1;  ///< The flash's paint, or -1.

    // ---- Record and hero choice (VekdispChoices.cpp); cut-scenes, daily login, guide (VekdispStory.cpp)
    // ----

    /// Starts loading a new game with the hero chosen, into `Games::saveSlot`.
    void startNewGame();
    /// The way to a new game: the hero choice, passed through when a hero is set beforehand.
    void chooseHeroForNewGame();
    /// Releases the sets of the title and the choices, then starts a new game.
    void leaveTitleForNewGame();
    void runSelectRecord(int key, int pointer);
    void handleSelectRecord();
    void drawSelectRecord(Ovin::Graphics& gfx);
    void runSelectPlayer(int key, int pointer);
    void handleSelectPlayer();
    void drawSelectPlayer(Ovin::Graphics& gfx);

    void callCG1();
    void callCG2();
    void runCGTouchLogic(int pointer);
    void turnToSTMusic();
    void runDailyLogin(int pointer);
    void drawDailyLogin(Ovin::Graphics& gfx);
    void runGuide();

    int8_t recordSelected = 0;
    ChoiceAction recordAction = kChoiceNone;
    bool recordSlotUsed = false;  ///< The highlighted slot holds a save.
    int heroPreviewFrame = 0;
    int loginMarkerFrame = 0;
    int8_t playerChoice = 2;  ///< 2 is hero class 0, 1 is class 1.
    /// The choice that every new game takes without the hero choice, as a host's command line sets it.
    std::optional<int8_t> presetChoice;
    ChoiceAction playerAction = kChoiceNone;

    // ---- Kept in the save files, or for the platform's services ----

    std::array<int8_t, 8> featureFlags{};
    std::array<int8_t, 12> spareBytes{};
    std::array<int8_t, 2> keptBytes{};
    int8_t keptByteA = 0;
    bool keptSettingFlag = false;
    bool scriptMarkA = false;
    bool scriptMarkB = false;
    bool animeStatus = false;
    int currentLoginDay = 0;
    int loginDayCount = 0;

    bool AUTOSAVE = false;
    int autoSaveTime = 0;
    bool DEBUG_MAX_ATTACK = false;
    bool ratingPending = true;
    bool ratedFlag = false;
    bool adInstEnabled = false;
    bool adShown = false;
    int adCountdown = 0;
    bool offerWallOn = false;

    /// Asks the platform which advertising it wants, and prepares it.
    void loadAdverts();
};

extern Vekdisp* disp;

/// The display object, which becomes `disp`, as the host layer owns it.
std::unique_ptr<Ovin::GameClient> createDisplay();
