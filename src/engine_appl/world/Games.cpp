/*
 * Builds a game, tears it down and offers small services on the world's state. newGame first runs
 * endGame, then creates the helpers, the hero and the pet, fires the opening script event and
 * fills in items, quests and progress. endGame moves the hero, the pet and the helpers into
 * retired_ instead of destroying them, so they live on until freeRetired or the destructor.
 * resetScene covers the values of the current scene, resetProgress those of a whole playthrough.
 */
#include "engine_appl/world/Games.h"

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPet.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/EquipmentColumns.h"
#include "engine_appl/resources/columns/GoodsColumns.h"
#include "engine_appl/resources/columns/MaterialColumns.h"
#include "engine_appl/resources/columns/RecipeColumns.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/script/ScriptWord.h"
#include "engine_appl/world/BufferMap.h"
#include "engine_appl/world/FindRound.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Containers.h"
#include "engine_base/HostActivity.h"
#include "engine_base/Random.h"
#include "platform/system/Log.h"

Games* g = nullptr;

namespace {

/// The display text that holds the world's own lines, one a line.
constexpr int kWorldTextEntry = 8;
constexpr size_t kMaxWorldTexts = 256;

// The status record: field n below 4 is byte n of word 1, fields 4 and 5 the halves of word 2.
constexpr int kByteFields = 4;
constexpr int kByteWord = 1;
constexpr int kHalfWord = 2;

/// The tile size of a world that has no map yet.
constexpr int kStartTileSize = 16;

/// The display text that asks whether to leave for the title.
constexpr int kQuitQuestion = 6;

// A new hero's starting values.
constexpr int16_t kFlyTries = 10;
constexpr int16_t kGodsAngerCharges = 3;
/// The column of the skill table that a hero's skill record takes as its type.
constexpr int kSkillTypeColumn = 8;

/// Columns of the quest table: its quest, then the goal.
enum TaskColumn : int { kTaskQuest, kTaskType, kTaskItem, kTaskNeeded };

/// The map's layers that the world's objects draw into, from the back.
constexpr int kMapLayers[] = {TAG_MAP_BACKDROP, TAG_MAP_GROUND, TAG_MAP_OBJECTS};

/// What a recipe makes, as its result's own table describes it.
RecipeRecord recipeOfRow(const Vekdisp& display, int row) {
    RecipeRecord recipe;
    const DataSet& recipes = display.nCompountData;
    recipe.resultKind = static_cast<int16_t>(recipes.get(row, RECIPE_COL_RESULT_KIND));
    recipe.resultId = static_cast<int16_t>(recipes.get(row, RECIPE_COL_RESULT_ID));
    recipe.forgeLevel = static_cast<int16_t>(recipes.get(row, RECIPE_COL_FORGE_LEVEL));
    const int id = recipe.resultId;
    const auto cell = [id](const DataSet& table, int column) {
        return static_cast<int16_t>(table.get(id, column));
    };
    // The result id is a row of whichever table the kind names: an equipment result with id 12
    // reads row 12 of nFurnishmentData. Only equipment fills classMask and needLevel; an unknown
    // kind leaves the record's defaults in place.
    switch (recipe.resultKind) {
        case kRecipeEquipment:
            recipe.type = cell(display.nFurnishmentData, EQUIP_COL_TYPE);
            recipe.icon = cell(display.nFurnishmentData, EQUIP_COL_ICON);
            recipe.classMask = cell(display.nFurnishmentData, EQUIP_COL_CLASS_MASK);
            recipe.needLevel = cell(display.nFurnishmentData, EQUIP_COL_LEVEL);
            break;
        case kRecipeMaterial:
            recipe.type = cell(display.nItemData, MATERIAL_COL_TYPE);
            recipe.icon = cell(display.nItemData, MATERIAL_COL_ICON);
            break;
        case kRecipeGoods:
            recipe.type = cell(display.nPotionsData, GOODS_COL_TYPE);
            recipe.icon = cell(display.nPotionsData, GOODS_COL_ICON);
            break;
        default: break;
    }
    return recipe;
}

// Takes an object out of use without destroying it, so that a method of it that is still running
// can finish. The owner is left empty, and an empty owner adds nothing. The shared pointer made
// here remembers how to delete a T, which lets one untyped list free objects of different classes.
template <class T>
void retire(std::vector<std::shared_ptr<void>>& retired, std::unique_ptr<T>& owned) {
    if (owned) retired.push_back(std::shared_ptr<T>(std::move(owned)));
}

}  // namespace

// A negative map count is raised to 0, since converted to a size it would become huge.
Games::Games(int mapCount) : mapObjStates(static_cast<size_t>(std::max(mapCount, 0))) {
    g = this;
    if (disp) {
        screenRect = Rect::sized(0, 0, disp->decWidth, disp->decHeight);
        if (kWorldTextEntry < static_cast<int>(disp->textTable.size())) {
            std::string& source = disp->textTable[kWorldTextEntry];
            texts = Vekdisp::splitString(source, '\n');
            if (texts.size() > kMaxWorldTexts) texts.resize(kMaxWorldTexts);
            // The lines now live in texts, so the table's copy is dropped and cannot be split a
            // second time.
            source.clear();
        }
    }
}

// endGame adds to retired_, so the list is cleared after it, while g still points here. g is
// nulled only if no other world has taken it over.
Games::~Games() {
    endGame();
    retired_.clear();
    if (g == this) g = nullptr;
}

// A plain function pointer as the deleter lets a holder destroy the world where Games is only
// declared; the default deleter would need the full class there.
std::unique_ptr<Games, void (*)(Games*)> makeWorld(int mapCount) {
    return {std::make_unique<Games>(mapCount).release(),
            [](Games* world) { std::default_delete<Games>{}(world); }};
}

int Games::getSetStatus(int index, int value, bool set) {
    const bool isByte = index >= 0 && index < kByteFields;
    const bool isHalf = index == STATUS_SCRIPT_VALUE || index == STATUS_SYSTEM_VALUE;
    if (!isByte && !isHalf) return 0;
    // Field 2 is shifted by 16, under the mask 0xFF0000 of word 1.
    const int shift = isByte ? 8 * index : 16 * (index - STATUS_SCRIPT_VALUE);
    const uint32_t mask = (isByte ? 0xFFu : 0xFFFFu) << shift;
    auto& word = reinterpret_cast<uint32_t&>(status[isByte ? kByteWord : kHalfWord]);
    // A field reads back unsigned: -1 written to a byte field returns as 255.
    if (!set) return static_cast<int>((word & mask) >> shift);
    // The value is masked after the shift so that one too wide for its field does not spill into
    // the neighbour: 300 in a byte field is cut to 44.
    word = (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    return 0;
}

const std::string& Games::text(int line) const {
    // The result is a reference, so the empty string for a missing line has to outlive the call.
    static const std::string none;
    return line >= 0 && line < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(line)] : none;
}

int Games::getRand(int n) {
    return Ovin::getRand3(n);
}

// ---- Starting and ending a game ----

bool Games::newGame() {
    if (!disp) return false;
    // A start that failed before, or a game that was left without its teardown, leaves nothing behind.
    endGame();
    stageDifficulty = {};
    stageState = {};
    stageOpen = {};
    stageOpenShown = {};
    for (Bytes& states : mapObjStates) states.clear();
    status = {};
    noWorld = false;
    setGameStatus(GAME_STATUS_MAP_SCRIPT);

    // The helpers come first, because the script event below goes through share; the hero and the
    // pet are also in place before it fires.
    Qor_AllRest();
    player = std::make_unique<XPlayer>(this);
    pet = std::make_unique<XPet>(this);
    // The system script leads to the first map.
    share->triggerSystem(EVENT_NEW_GAME, false);

    createHeroItems();
    player->initPlayerSkill();
    player->superReset();
    player->reset();
    screenMemory.nUILayer = 1;

    tasks = {};
    const DataSet& quests = disp->nTaskData;
    for (int row = 0; row < quests.rows(); ++row) {
        const int quest = quests.get(row, kTaskQuest);
        // A quest number outside the array is skipped. When two rows name the same quest, the
        // later one stands.
        if (quest < 0 || quest >= kTaskCount) continue;
        TaskRecord& task = tasks[static_cast<size_t>(quest)];
        task.type = static_cast<int8_t>(quests.get(row, kTaskType));
        task.item = static_cast<int8_t>(quests.get(row, kTaskItem));
        task.needed = static_cast<int8_t>(quests.get(row, kTaskNeeded));
        task.current = 0;
    }

    // Comes after the script event, so whatever these values have taken on by then is cleared
    // again.
    resetProgress();
    for (size_t row = 0; row < player->skillSlots.size(); ++row) {
        player->skillSlots[row].type =
            static_cast<int8_t>(disp->nSkillData.get(static_cast<int>(row), kSkillTypeColumn));
    }
    player->TryFlyTime = kFlyTries;
    player->godAngryNum = kGodsAngerCharges;
    disp->freeImg();
    disp->resLoadTri();
    // endGame left mapId at -1, so success needs a map to have been set since, and noWorld not to
    // have been raised again.
    return !noWorld && mapId >= 0;
}

// Assigning to the pointers would destroy the old helpers at once, even in the middle of a call,
// so they are retired first. After endGame both are already empty and nothing is retired.
void Games::Qor_AllRest() {
    retire(retired_, share);
    retire(retired_, gamesData);
    share = std::make_unique<GameShare>(*this);
    gamesData = std::make_unique<GamesData>(this);
}

void Games::createHeroItems() {
    XPlayer& hero = *player;
    const int goodsRows = disp->nPotionsData.rows();
    hero.goodsKindNum = static_cast<int16_t>(goodsRows);
    // One record for each goods row and one for each row of nItemData: 30 and 50 rows give 80
    // records, and goodsKindNum keeps the 30.
    hero.goodsItems.assign(static_cast<size_t>(goodsRows + disp->nItemData.rows()), ItemRecord{});
    hero.petItems.assign(static_cast<size_t>(disp->nPetData.rows()), ItemRecord{});
    hpPotionUses = 0;
    mpPotionUses = 0;
    hero.combineRecipes.clear();
    for (int row = 0; row < disp->nCompountData.rows(); ++row)
        hero.combineRecipes.push_back(recipeOfRow(*disp, row));
}

// newGame calls this and endGame does not, so a teardown by itself leaves these values standing
// until the next game starts.
void Games::resetProgress() {
    visitedMaps = {};
    keptBytes = {};
    storyValue = 0;
    combineBuyCount = 0;
    keptValues = {};
    scriptCounters = {};
    counterFlag = false;
    frameCountdown = 0;
    countdownShown = false;
    scriptMark = 0;
    passOpen = false;
    combineLevel = 0;
    stageClearTime = 0;
}

// Only puts the question; the game itself is not ended here.
void Games::quitGame() {
    if (disp) disp->freeImg();
    Dialog& box = Dialog::getInstance();
    box.setDialogInfo(DLG_QUIT_GAME);
    box.ask(disp ? disp->getString(kQuitQuestion) : std::string{});
}

// May run on a world that is already empty, as happens when newGame or the destructor follows an
// earlier teardown: retire passes over empty owners, and the resets write the same values again.
void Games::endGame() {
    uiScreens.clear();
    clearScripts();
    clearObjects();
    retire(retired_, pet);
    retire(retired_, player);
    retire(retired_, gamesData);
    retire(retired_, share);
    bufferMap.reset();
    findRound.reset();
    // The next game's first map starts from nothing, as the first game's did.
    setMap(MapData{});
    tileAttrs.clear();
    tileWidth = tileHeight = kStartTileSize;
    clearSpritesWhenQuitGame();
    isActionOver();
    resetScene();
    mapId = -1;
    status = {};
    noWorld = true;
}

// Drops the bare pointers to actors in drawList and petTarget without destroying what they point
// to. When endGame calls it, the retired objects still exist, so the pointers are gone before
// freeRetired can run.
void Games::resetScene() {
    drawList.clear();
    petTarget = nullptr;
    pendingTransport = {};
    npcsPaused = false;
    landingTest = false;
    view = {};
    // All flags are raised rather than cleared, so that nothing from the old scene counts as up to
    // date.
    dirtyFlags = kDirtyAll;
    drawSuspended = false;
    centerX = centerY = 0;
    cameraLocked = false;
    weathers = {};
    weatherParticles.clear();
    weatherOn = false;
    sceneMoving = false;
    panTargetX = panTargetY = 0;
    actionObj = nullptr;
    actionStarted = false;
    actionState = 0;
    actionDone = false;
    dynamicSteps = dynamicStep = 0;
    dynamicMagic = false;
    shopType = shopArg = 0;
    messageText = messageKind = messageLine = messageParam = 0;
    captionTime = 0;
    captionStart = 0;
    talkShown = talkSkipped = false;
    taskIndex = 0;
    // Not 0, because 0 is a valid quest number in tasks.
    offerTaskId = kNoTask;
    mapScreenMode = kNormalMapScreen;
    questNotice = 0;
    castSkillId = 0;
    skillVariantKey = skillLinkKey = 0;
    linkSkill = 0;
    skillIconShift = {};
    skillLinkTime = 0;
    critHit = eliteBarShown = false;
    quickTime = {};
    messages.clear();
    screenMessages.clear();
    prompts.clear();
    messagesHidden = false;
    hideWords = false;
}

// Destroys what retire has set aside, so it must be called where no method of a retired object is
// still on the stack.
void Games::freeRetired() {
    retired_.clear();
}

void Games::clearSpritesWhenQuitGame() {
    Ovin::emptyContainer(TAG_UI_ANIME);
    for (int layer = TAG_WORLD_FIRST_LAYER; layer <= TAG_WORLD_LAST_LAYER; ++layer) {
        Ovin::emptyContainer(TAG_WORLD, layer);
    }
    Ovin::emptyContainer(TAG_ABOVE_UI);
    Ovin::emptyContainer(TAG_WORLD, TAG_WORLD_EFFECTS);
    if (platform::Node* map = Ovin::container(TAG_WORLD, TAG_WORLD_MAP)) {
        for (const int layer : kMapLayers) {
            // Only a layer whose tag is not found is added, so repeated calls do not double the
            // layers.
            if (!map->childByTag(layer)) map->addChild(platform::make<platform::Node>(), 0, layer);
        }
    }
    Ovin::emptyContainer(TAG_WORLD, TAG_WORLD_HERO_OVERLAYS);
}

// ---- Small services ----

void Games::openScreen(int screenStatus) {
    uiScreens.clear();
    if (disp) disp->returnGameStatus = GAME_STATUS_PLAY;
    setGameStatus(screenStatus);
}

// The parameter stageDifficulty hides the member of the same name, so the caller's number is the
// one reported.
void Games::stageStatistics(int level, int stageDifficulty, int method) {
    platform::log("Level: %d, Difficulty: %d, Method: %d", level, stageDifficulty, method);
    Ovin::callHost(Ovin::HostActivity::kStageStatistics, {level, stageDifficulty, method});
}

// Clears what must not follow the hero from one map to the next, and works without a player too.
// Other scene values, such as the weather, are left alone here.
void Games::ChangeTheMap() {
    uiScreens.clear();
    if (player) {
        player->showBossBar = false;
        player->bossBar = {};
    }
    cameraLocked = false;
    sceneMoving = false;
    questNotice = 0;
}

// Treats every npc of the kind, not just the first. The objects stay in npcs, which keeps the loop
// valid; each removal is recorded under the npc's event id.
void Games::removeObjByObjectID(int kind) {
    for (const auto& npc : npcs) {
        if (npc->nByteData[bd_kind] != kind) continue;
        getSetNPCStatus(-1, npc->nByteData[bd_eventId], kObjectStateRemoved, true);
        npc->nByteData[bd_anim] = -1;
    }
}
