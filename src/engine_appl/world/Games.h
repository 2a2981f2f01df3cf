#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine_appl/hero/HeroRecords.h"
#include "engine_appl/items/ItemRecord.h"
#include "engine_appl/resources/Frames.h"
#include "engine_appl/resources/MapData.h"
#include "engine_appl/screens/OpenScreen.h"
#include "engine_appl/screens/ScreenMemory.h"
#include "engine_appl/world/Direction.h"
#include "engine_appl/world/GameStatus.h"
#include "engine_appl/world/Weather.h"
#include "engine_appl/world/WorldRecords.h"

namespace Ovin {
class Graphics;
}
class BufferMap;
struct DownGoods;
class Dialog;
class FindRound;
class GamesData;
class GameShare;
class XBuilding;
class XObj;
class XPet;
class XPlayer;

/// The world: the running game with its hero, its map and everything on it, the waiting scripts and the open
/// screen. There is one for the life of the process; `newGame` or a slot load fills it and `endGame` empties
/// it.
///
/// A script run or a map object may be thrown away by the very call it is making. Such things are
/// only retired, and live until `freeRetired` at the end of the display step.
class Games {
public:
    explicit Games(int mapCount);
    ~Games();
    Games(const Games&) = delete;
    Games& operator=(const Games&) = delete;

    // ---- Life cycle and status (Games.cpp) ----

    /// Starts a game; true once its first map is loaded.
    bool newGame();
    /// Gives the world a fresh script host and fresh spell and loot data.
    void Qor_AllRest();
    /// Asks whether to leave for the title.
    void quitGame();
    /// Tears the running game down; the settings, the currencies and the warehouse stay.
    void endGame();
    void clearSpritesWhenQuitGame();
    void freeRetired();

    /// Reads a `StatusField`, or writes it and returns 0.
    int getSetStatus(int index, int value, bool set);
    int gameStatus() const { return status[1] & 0xFF; }
    void setGameStatus(int value) { getSetStatus(STATUS_GAME, value, true); }
    int frameCount() const { return status[0]; }
    bool isMenuHide() const { return gameStatus() != GAME_STATUS_PLAY; }

    /// Closes the open screen and enters a screen status, from which closing leads back to play.
    void openScreen(int screenStatus);

    /// A line of `texts`; empty when there is none.
    const std::string& text(int line) const;
    void stageStatistics(int level, int stageDifficulty, int method);

    // ---- The frame (GamesRun.cpp) ----

    /// One frame. True when there is no game to run.
    bool run(int key, int pointer);
    void run20TimesEverySecond();
    /// True when an NPC ended the frame, as by leading the hero elsewhere.
    bool runNPC(int key, int pointer);
    void runMagic();
    void runDownGoods();
    void pauseNpcs(bool withHero);
    void resumeNpcs(bool withHero);

    // ---- Waiting scripts and quests (GamesScript.cpp, GamesMessage.cpp) ----

    /// Stacks a run, which starts with the next frame and leads back to play.
    void pushScript(int scriptId, int eventKind, int condition, XObj* owner);
    void pushScript(std::unique_ptr<GameShare> scriptRun);
    void removeScript(const GameShare& scriptRun);
    void clearScripts();
    /// Resumes the top run after the word it waits on.
    void continueTrigger();
    /// The script's message has been read up to the next line; after the last of `lineCount` the run goes on.
    void nextMessageLine(GameShare& scriptRun, int lineCount);
    /// Empty for an id that the map has no script for.
    std::span<const int32_t> scriptWords(int scriptId) const;
    const std::string& scriptText(int scriptId, int index) const;
    /// Marks a taken quest done once its count is reached.
    void Qor_GameTask(int index);
    void Qor_GbameTask(int /*index*/) {}
    void CheckTitleLevel(int /*title*/, bool /*announce*/) {}

    // ---- The map (GamesMap.cpp, GamesProjection.cpp, GamesCollision.cpp) ----

    /// Enters a map with the hero on cell (x, y); a negative x leaves him where he is.
    bool loadMap(int map, int x, int y, int dir, bool keep = false);
    /// Takes over the contents of a map file.
    void setMap(MapData data);
    /// Retires the buildings and the NPCs.
    void clearObjects();
    void ChangeTheMap();
    /// Puts the hero's pet, once he has one, on his cell with the map's pet figure. It stays out or at rest.
    void placePet();
    /// Adds a hidden NPC of an object template on a cell.
    XObj& addNpc(int objectTemplate, Point cell, int eventId);
    /// The first template of the map's actor table with this object class, or -1.
    int findTemplate(int objectClass) const;
    /// The same, or else the table's first template.
    int templateOrFirst(int objectClass) const;
    void removeObjByObjectID(int kind);

    /// Reads an object's state, or writes it and returns 0; map -1 is the current one.
    int getSetNPCStatus(int map, int index, int value, bool set);
    int objectState(int index) { return getSetNPCStatus(-1, index, 0, false); }
    int getLayerData(int col, int row, int field) const;
    bool setLayerData(int col, int row, int field, int value);
    /// The collision word of a cell: the blocked quarters in the low four bits, then the two slide values. A
    /// cell without a tile, or outside the map, is wholly blocked.
    int tileAttribute(int col, int row) const;
    /// Whether the tiles around the pixel `at` stop `box`. When a blocked quarter stops it,
    /// `quarterAttribute` learns that tile's collision word.
    bool tilesBlock(Point at, const Rect& box, int* quarterAttribute = nullptr) const;
    /// Whether a box in map pixels reaches beyond the map's tiles.
    bool outsideMap(const Rect& box) const;
    /// The way along the wall for a walker heading in `moveDir` that a tile of this collision word stops, or
    /// -1 when the tile does not slide.
    static int slideDirection(int attribute, int moveDir);

    /// The centre of a cell, in map pixels.
    Point gridToPos(int col, int row) const;
    /// The cell of a map pixel or, without `cells`, its position on the unprojected grid.
    Point posToGrid(int x, int y, bool cells = true) const;
    /// The point `dist` pixels along a direction, or along the hero's joystick with `heroDir`.
    Point getNewPos(int x, int y, int dist, int dirIndex, bool heroDir = false) const;
    /// Centres the view on a map pixel or a cell. True when the view moved.
    bool setCenter(int x, int y, bool isCell = false, bool force = false);
    /// Points the view a little above the camera centre, where the action is.
    void lookAtCenter(bool force = false);
    /// Puts the camera on the cell before `cell` in the hero's direction.
    void lookAheadOf(Point cell);
    bool insert(XObj& obj);
    void rebuildDrawList();

    /// Null when `obj`, or its spell, may stand at the pixel; else what blocks it, which is `obj` itself for
    /// a tile or the map's edge.
    XObj* passAble(int x, int y, XObj* obj, const PassOptions& options = {});
    /// Hands the hero the loot whose middle is within `reach` pixels of a box.
    void pickUpGoods(const Rect& box, int reach);

    // ---- Rules (GamesRules.cpp, GamesQuickTime.cpp) ----

    int CalculationFormula(int id, XObj& actor);
    /// Whether the balance covers the price; `commit` takes the price first.
    bool DoBilling(int currency, int kind, bool commit, int amount = 0);
    int billingPrice(int currency, int kind, int amount = 0) const;
    static int getAffixNum(int rarity);
    /// Draws `count` ids from a list such as "3/7/12".
    static AffixIds getTempAffix(int count, std::string_view ranges);
    static AffixIds randSelect(std::vector<int> ids, int count);
    /// How many pieces of equipment row `id` the hero has or, without `inBag`, the size of goods stack `id`.
    int ItemAmount(int id, bool inBag, bool withEquipped) const;
    static int getRand(int n);
    static constexpr int CountAdd(int a) { return a < 1 ? 0 : a * (a + 1) / 2; }
    static std::string replace(std::string text, std::string_view from, std::string_view to);
    static int TalentNeedLevel(int talent);
    static int getSkillTakeMPIndex(int type);
    static int getTalentValue() { return 0; }
    static int getSkillCDIndex() { return 0; }

    void initQTE(int length, int value);
    QuickTimeResult runQTE(int key, int pointer);

    // ---- Drawing and floating messages (GamesDraw.cpp, GamesWords.cpp) ----

    void draw(Ovin::Graphics& gfx);
    void drawDownGoods(Ovin::Graphics& gfx);
    void drawyaogan(Ovin::Graphics& gfx, int x, int y);
    void drawWeather(Ovin::Graphics& /*gfx*/) {}
    void shakeScreen();
    void shakeOver() { isShaking = false; }
    void isActionOver();

    /// Adds to `messages`, unless it repeats the last one.
    void addWord(const std::string& word);
    /// A floating message on the HUD; one that is still waiting there is not added again.
    void addWord2(const std::string& word);
    void drawPromptWord(Ovin::Graphics& gfx);
    void drawMapName(Ovin::Graphics& gfx);

    // ---- What lasts for the process ----

    static constexpr auto& dirs = kDirectionSteps;
    static constexpr std::array<LevelGains, 3> classLevelGains{
        {{0, 3, 1, 0, 20, 20}, {2, 0, 2, 0, 20, 20}, {0, 0, 0, 4, 20, 20}}};
    static constexpr StatusDurations statusDurations{};

    Strings texts;
    MapTables objMap;
    std::array<int16_t, 4> heroFigureIds{};  ///< Animation files of the hero choice, by `playerChoice` - 1.
    std::unique_ptr<Dialog> dialog;
    ScreenMemory screenMemory;

    // Kept with the settings, and so shared by the slots.
    int nMoney = 0;
    int nDiamonds = 0;
    std::array<int8_t, 2> AutoDrink{50, 50};  ///< HP and MP, in per cent.
    std::vector<ItemRecord> warehouse;
    int16_t wareHouseRows = 1;
    int8_t wareHouseExpands = 0;
    int pickoutPageTotal = 0;
    std::array<int16_t, 3> slotLevel{-1, -1, -1};
    std::array<int16_t, 3> slotAttack{};
    std::array<int16_t, 3> slotDefence{};
    std::array<int16_t, 3> slotMap{-1, -1, -1};
    std::array<int8_t, 3> slotClass{-1, -1, -1};
    int bestLevel = 0;
    int16_t keptSetting = 0;

    // Chosen before a game starts.
    int heroClass = 0;
    int saveSlot = 0;

    // ---- The running game ----

    bool noWorld = true;
    std::array<int32_t, 3> status{};  ///< The frame counter, then the `StatusField`s.
    std::unique_ptr<GameShare> share;
    std::unique_ptr<GamesData> gamesData;
    std::unique_ptr<XPlayer> player;
    std::unique_ptr<XPet> pet;
    OpenScreen uiScreens{*this};
    std::vector<std::unique_ptr<GameShare>> eventStack;  ///< The last is the top.
    GameShare* currentShare = nullptr;

    // Progress, kept in the slot.
    std::vector<Bytes> mapObjStates;  ///< By map, then by script id; empty for a map without states.
    std::array<TaskRecord, kTaskCount> tasks{};
    std::array<int8_t, 80> visitedMaps{};
    std::array<int8_t, 50> keptBytes{};
    int16_t storyValue = 0;
    int16_t hpPotionUses = 0;
    int16_t mpPotionUses = 0;
    int16_t combineBuyCount = 0;
    std::array<int16_t, 2> keptValues{};
    std::array<int8_t, 31> scriptCounters{};  ///< Counter n is entry n - 1.
    int frameCountdown = 0;
    bool countdownShown = false;
    int8_t scriptMark = 0;
    bool passOpen = false;  ///< The stage's exit can be touched.
    int8_t combineLevel = 0;
    int difficulty = 0;
    int8_t selectMapId = 0;    ///< The stage being played.
    float stageClearTime = 0;  ///< Seconds.
    std::array<int8_t, 18> stageDifficulty{};
    std::array<int8_t, 18> stageState{};
    std::array<int8_t, kStageCount> stageOpen{};
    std::array<int8_t, kStageCount> stageOpenShown{};

    // The current map.
    int16_t mapId = -1;
    std::string mapName;
    Shorts mapImageIds;
    Shorts mapFrameIds;
    std::array<int8_t, 12> mapHeader{};
    std::array<int32_t, 5> layerMasks{};
    Shorts tileAttrs;
    std::array<Shorts, 2> mapObjectTables;
    std::vector<Strings> scriptTexts;
    std::vector<Ints> scripts;
    std::vector<Ints> layerGrid;
    int tileWidth = 16;
    int tileHeight = 16;
    std::vector<std::unique_ptr<XBuilding>> buildings;
    std::vector<std::unique_ptr<XObj>> npcs;  ///< May grow while an NPC runs.
    std::unique_ptr<FindRound> findRound;
    XObj* petTarget = nullptr;
    Destination pendingTransport;  ///< The last travel.
    bool npcsPaused = false;
    bool landingTest = false;  ///< A flying hero is tested as if he walked.

    // The view.
    std::unique_ptr<BufferMap> bufferMap;
    MapView view;
    Rect screenRect;
    std::vector<XObj*> drawList;  ///< The actors on screen, from back to front.
    uint8_t dirtyFlags = kDirtyAll;
    bool drawSuspended = false;
    int centerX = 0;  ///< The camera's centre, in map pixels.
    int centerY = 0;
    bool cameraLocked = false;  ///< The camera does not follow the hero.
    bool isShaking = false;
    std::array<Weather, 10> weathers{};  ///< The speed lines.
    std::vector<Weather> weatherParticles;
    bool weatherOn = false;

    // Scripted scenes.
    bool sceneMoving = false;
    int panTargetX = 0;
    int panTargetY = 0;
    XObj* actionObj = nullptr;
    bool actionStarted = false;
    int actionState = 0;
    bool actionDone = false;  ///< Animations stop on their last frame and report their end.
    int dynamicSteps = 0;
    int dynamicStep = 0;
    bool dynamicMagic = false;
    bool counterFlag = false;
    int8_t shopType = 0;
    int8_t shopArg = 0;

    // The script's message.
    int messageText = 0;
    int messageKind = 0;
    int messageLine = 0;
    int messageParam = 0;
    int captionTime = 0;
    int64_t captionStart = 0;  ///< Milliseconds.
    bool talkShown = false;
    bool talkSkipped = false;

    // Quests.
    int taskIndex = 0;
    uint8_t offerTaskId = kNoTask;
    uint8_t mapScreenMode = kNormalMapScreen;
    int8_t questNotice = 0;

    // Fighting.
    int8_t castSkillId = 0;
    int8_t skillVariantKey = 0;
    int8_t skillLinkKey = 0;
    int linkSkill = 0;
    std::array<int8_t, 3> skillIconShift{};
    int16_t skillLinkTime = 0;  ///< Frames until the four members above are cleared.
    bool critHit = false;
    bool eliteBarShown = false;
    QuickTime quickTime;

    // Floating messages.
    std::vector<FloatingWord> messages;
    std::vector<FloatingWord> screenMessages;
    std::vector<FloatingWord> prompts;
    bool messagesHidden = false;
    bool hideWords = false;  ///< Since a dialogue opened, the HUD shows no floating message.

private:
    void resetProgress();
    void resetScene();
    void createHeroItems();

    /// Each is false when the frame ends at once, without `finishFrame`.
    bool runStatus(int key, int pointer);
    bool runPlay(int key, int pointer);
    void enterMap();
    void startMapScript();
    void runQuickTime(int key, int pointer);
    void countDownHeroTimers();
    void drinkPotions();
    void runWeather();
    void countDownSkillLink();
    /// Rebuilds the draw list and moves the floating messages, when anything has changed.
    void finishFrame();

    void runScript(int key, int pointer);
    bool runWait(GameShare& scriptRun, int key, int pointer);
    // Each wait of a script run, true when it has ended.
    bool startBranch(const GameShare& scriptRun);
    bool panEnded();
    bool worldRunEnded();
    bool walksEnded();
    bool scriptActionEnded();
    bool taskOfferEnded();
    /// The world map that a script opened runs while it is open.
    bool worldMapClosed(int key, int pointer);
    bool uiAnimeEnded();
    void runMessage(GameShare& scriptRun);
    bool showTalkLine(GameShare& scriptRun, std::string_view line, int lineCount);
    void refreshTask(int index);

    /// Sizes the tiles by the map's projection.
    void setTileSize();
    void placeHero(int x, int y, int dir);
    void buildObjects();

    // What stops a mover, by who moves (GamesMap.cpp).
    bool tilesStop(Point at, const Rect& box, const XObj& obj, const Magic* spell);
    XObj* spellMeets(Magic& spell, const Rect& box, XObj& obj);
    /// Any mover but the hero: the hero, an obstacle or a building, and then the hero for them.
    XObj* whoStops(const Rect& box, const XObj& mover);
    /// The hero: whoever stands there, or a trigger, whose touch may start its script; else he picks up loot.
    XObj* whatTheHeroMeets(const Rect& box, const XObj& hero, const PassOptions& options, bool flying);
    /// Starts a hidden trigger's touch script, when it has one.
    bool startTouch(XObj& trigger);

    void moveWords();
    void drawWorld(Ovin::Graphics& gfx);
    /// The part of the item icon frame that shows a piece of loot.
    int lootIcon(const DownGoods& goods) const;
    void drawBossBar(Ovin::Graphics& gfx);
    void drawQTE(Ovin::Graphics& gfx);
    void updateBlackCover();

    std::vector<std::shared_ptr<void>> retired_;
    bool coverUp_ = false;
    int mapLoads_ = 0;  ///< Counts the maps entered, so that a frame sees when it has left its own.
};

extern Games* g;

/// Makes the world for a content of `mapCount` maps, with the deleter that its owner calls.
std::unique_ptr<Games, void (*)(Games*)> makeWorld(int mapCount);
