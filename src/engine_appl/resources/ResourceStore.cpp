/*
 * Loads the index and frames, checks the UI and table packs, and then serves sets, tables, maps
 * and looks from them. `loadIndex` has to come first, since it fills the offset tables that later
 * loads look up and sizes the counters. Pictures follow reference counts: UI sets, the held map
 * and the hero's looks change `imageRefs`, and `applyImageRefs` then loads or frees pictures to
 * match. Changing counts and applying them are separate steps, so a picture dropped by one holder
 * and taken up by the next can stay in memory in between. Unreadable packs are reported through
 * `damaged`.
 */
#include "engine_appl/resources/ResourceStore.h"

#include <algorithm>
#include <array>

#include "engine_base/Stream.h"
#include "engine_base/Text.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

constexpr int kTemplateKindShift = 4;
constexpr int kTemplateKindBits = 0x3F;

/// Pictures that stay once loaded, whatever their counts say.
constexpr std::array<int, 4> kKeptImages{45, 223, 224, 226};

// The mode is two bits: bit 0 chooses between adding and removing, bit 1 applies the counts at
// once. `kDibAddNow`, 3, has both.
constexpr bool adds(DibMode mode) {
    return (mode & kDibAdd) != 0;
}
constexpr bool applies(DibMode mode) {
    return (mode & kDibRemoveNow) != 0;
}

/// The base look of each row of the hero, by class: `rows` rows from `firstRow` take `column`.
struct BaseLook {
    int heroClass = 0;
    int firstRow = 0;
    int rows = 0;
    int column = 0;
};
constexpr std::array kBaseLooks{
    BaseLook{0, 0, 6, 0},
    BaseLook{1, 0, 1, 11},
    BaseLook{1, 1, 5, 3},
    BaseLook{2, 0, 1, 12},
};

/// The column that a row shows for a hero class when no look is put on.
constexpr int classColumn(int heroClass, int row, int previous) {
    // Classes other than 0 to 2 keep the column passed in, which `substitute` starts at 0.
    switch (heroClass) {
        case 0: return 0;
        case 1: return row == 0 ? 11 : 3;
        case 2: return row == 0 ? 10 : 9;
        default: return previous;
    }
}

/// The value at `index`, or `fallback` when there is none.
template <class T>
T valueAt(const std::vector<T>& values, int index, T fallback) {
    return hasIndex(values, index) ? values[index] : fallback;
}

}  // namespace

bool ResourceStore::damaged(const std::string& file) {
    // Later failures are still reported, but the first name stays, as the others may only follow
    // from it.
    if (packError.empty()) packError = file;
    platform::reportFault("damaged or missing resource pack " + file);
    return false;
}

bool ResourceStore::openFile(Ovin::InputStream& in, const std::string& file) const {
    // Asked first, so that a missing file is reported here rather than by the stream.
    return platform::assetExists(file) && in.openinputStream(file);
}

bool ResourceStore::openAt(Ovin::InputStream& in, const char* pack, OffsetTable table, int entry) const {
    if (!openFile(in, pack)) return false;
    // The entry is looked up in the table before seeking, so a number outside it fails just as an
    // unreadable pack does.
    const Ints& offsets = nResPos[table];
    if (!hasIndex(offsets, entry)) return false;
    in.seek(offsets[entry]);
    return !in.failed();
}

bool ResourceStore::loadIndex() {
    Ovin::InputStream in;
    if (!openFile(in, kIndexPack)) return damaged(kIndexPack);
    std::optional<ResourceIndex> index = readResourceIndex(in);
    if (!index) return damaged(kIndexPack);
    // Only the index part of the store is replaced here; the frames, pictures and counters are
    // rebuilt below, from the new tables.
    static_cast<ResourceIndex&>(*this) = std::move(*index);
    platform::log("ARRLEN(nResPos[3]) = %zu", nResPos[kImageTable].size());
    platform::log("nSize = %zu", nDrawPos.size());
    platform::log("ARRLEN(nDrawPos) = %zu", nDrawPos.size());

    const int frameCount = static_cast<int>(nResPos[kFrameOffsets].size());
    std::optional<std::vector<Frame>> read;
    // An index without frames needs no frame pack. The empty list put in here keeps that case
    // apart from a failed read, which leaves `read` without a value.
    if (frameCount == 0) {
        read.emplace();
    } else if (openAt(in, kFramePack, kFrameOffsets, 0)) {
        // Frames are read one after another from the first offset; the other entries of the table
        // serve only to give the number of frames.
        read = readFrames(in, frameCount, static_cast<int>(nDrawPos.size()));
    }
    if (!read) return damaged(kFramePack);
    frames = std::move(*read);

    drawImg.assign(nResPos[kImageTable].size(), nullptr);
    platform::log("ARRLEN(drawImg) = %zu", drawImg.size());
    // `imageRefs` must be as long as `drawImg`, because `applyImageRefs` walks both with one
    // index.
    imageRefs.assign(drawImg.size(), 0);
    frameRefs.assign(frames.size(), 0);
    nReplaceCol.assign(nReplace.size(), 0);
    return checkPacks();
}

bool ResourceStore::checkPacks() {
    // Each pack is opened once and every entry read from it, so that damage ends the start rather than play.
    // The maps are read, and so checked, as a game starts.
    const auto everyEntry = [&](const char* pack, OffsetTable table, const auto& readable) {
        Ovin::InputStream in;
        if (!openFile(in, pack)) return damaged(pack);
        for (int32_t offset : nResPos[table]) {
            // Only the UI table may mark an entry as absent with a negative offset.
            if (table == kUiSetOffsets && offset < 0) continue;  // a set that the data does not have
            in.seek(offset);
            if (in.failed() || !readable(in)) return damaged(pack);
        }
        return true;
    };
    return everyEntry(kUiPack, kUiSetOffsets,
                      [](Ovin::InputStream& in) { return readUiSet(in).has_value(); }) &&
           everyEntry(kDataSetPack, kDataSetOffsets,
                      [](Ovin::InputStream& in) { return DataSet().read(in); });
}

bool ResourceStore::uiSetInData(int id) const {
    return hasIndex(nResPos[kUiSetOffsets], id) && nResPos[kUiSetOffsets][id] >= 0;
}

bool ResourceStore::resLoadUI(int id, UiSet& set, bool loadPictures) {
    // The old references go without freeing anything. A picture that both sets use drops from 1 to
    // 0 and returns to 1 below, so it need not be decoded again. This also leaves the set empty on
    // each failure path that follows.
    freeUI(set, kDibRemove);
    // Every set of the data was read at the start, so a number without one is the asker's fault, not damage.
    if (!uiSetInData(id)) {
        platform::reportFault("no UI set " + std::to_string(id));
        return false;
    }
    platform::log("nResPos[4][id] = %d", nResPos[kUiSetOffsets][id]);
    Ovin::InputStream in;
    std::optional<UiSet> read;
    if (openAt(in, kUiPack, kUiSetOffsets, id)) read = readUiSet(in);
    if (!read) return damaged(kUiPack);
    set = std::move(*read);
    set.id = id;
    platform::log("resetDib(ni, frame, bSet ? 3 : 1);");
    // Without `loadPictures` the pictures are only counted; they are loaded by the next call that
    // applies the counts.
    resetDib(set.images, set.frames, loadPictures ? kDibAddNow : kDibAdd);
    return true;
}

void ResourceStore::freeUI(UiSet& set, DibMode mode) {
    // An unloaded set holds no references, so counting it down would take away those of other
    // holders. As the set is emptied afterwards, freeing it twice does no harm.
    if (set.loaded()) resetDib(set.images, set.frames, mode);
    set = {};
}

bool ResourceStore::resLoadData(int id, DataSet& set) {
    set.clear();
    Ovin::InputStream in;
    if (!openAt(in, kDataSetPack, kDataSetOffsets, id) || !set.read(in)) return damaged(kDataSetPack);
    return true;
}

Bytes ResourceStore::resLoadRes(int id) {
    Ovin::InputStream in;
    if (!openAt(in, kFilePack, kFileOffsets, id)) {
        damaged(kFilePack);
        return {};
    }
    Bytes blob = loadData<int8_t>(in);
    if (in.failed()) damaged(kFilePack);
    return blob;
}

// May be called again: whatever is already loaded is skipped, so its references are not counted
// twice. The UI sets are loaded without their pictures, which need a later applying call.
bool ResourceStore::Qor_LoadData() {
    bool sound = true;
    // A set that the data does not have stays unloaded; that is no damage.
    const auto ui = [&](int id, UiSet& set) {
        // The load stands before `sound` in the expression, so that it still runs after an earlier
        // one has failed.
        if (!set.loaded() && uiSetInData(id)) sound = resLoadUI(id, set, false) && sound;
    };
    const auto data = [&](DataSetId id, DataSet& set) {
        if (!set.loaded()) sound = resLoadData(id, set) && sound;
    };
    ui(4, uiSet4);
    ui(2, uiSet2);
    ui(6, uiSet6);
    ui(5, uiSet5);
    ui(7, uiSet7);
    data(DATASET_SKILL, nSkillData);
    data(DATASET_CHAR, nChar);
    data(DATASET_ATTACK, nAttackData);
    data(DATASET_FURNISHMENT, nFurnishmentData);
    if (!nCompountData.loaded()) platform::log("resloadData nComputdata");
    data(DATASET_COMPOUNT, nCompountData);
    data(DATASET_ITEM, nItemData);
    data(DATASET_POTIONS, nPotionsData);
    data(DATASET_TASK, nTaskData);
    data(DATASET_PET, nPetData);
    data(DATASET_TALENT, nTalentData);
    ui(12, uiSet12);
    data(DATASET_STAGE, nStageData);
    data(DATASET_AFFIX, nAffixData);
    ui(9, uiAnimation);
    const std::pair<const char*, const DataSet*> counted[] = {
        {"nChar", &nChar},
        {"nAttackData", &nAttackData},
        {"nFurnishmentData", &nFurnishmentData},
        {"nCompountData", &nCompountData},
        {"nItemData", &nItemData},
        {"nPotionsData", &nPotionsData},
        {"nTaskData", &nTaskData},
        {"nPetData", &nPetData},
        {"nTalentData", &nTalentData},
    };
    for (const auto& [name, set] : counted) platform::log("%s len %d \n", name, set->rows());
    return sound;
}

void ResourceStore::Qor_freeData() {
    // `uiSet10` and `uiSet11` are freed here as well, though `Qor_LoadData` does not load them.
    // Each loaded set applies the counts as it goes, and a picture that two sets share stays until
    // the second one lets go of it.
    for (UiSet* set :
         {&uiSet4, &uiSet2, &uiSet6, &uiSet5, &uiSet7, &uiSet12, &uiAnimation, &uiSet11, &uiSet10}) {
        freeUI(*set, kDibRemoveNow);
    }
    for (DataSet* set : {&nSkillData, &nChar, &nAttackData, &nFurnishmentData, &nCompountData, &nItemData,
                         &nPotionsData, &nTaskData, &nPetData, &nTalentData, &nStageData, &nAffixData}) {
        set->clear();
    }
    animations.clear();
}

void ResourceStore::resetDib(std::span<const int16_t> images, std::span<const int16_t> frameNumbers,
                             DibMode mode) {
    const int step = adds(mode) ? 1 : -1;
    for (int image : images) {
        // Numbers outside the table are ignored, and one listed twice counts twice. A removal
        // stops at 0, so a surplus one cannot swallow a later add.
        if (hasIndex(imageRefs, image)) imageRefs[image] = std::max(0, imageRefs[image] + step);
    }
    for (int number : frameNumbers) {
        if (hasIndex(frameRefs, number)) frameRefs[number] += step;
    }
    // Applied once, after all the counts have moved, so that no picture is freed or loaded for a
    // passing value.
    if (applies(mode)) applyImageRefs();
}

// Brings every picture in line with its count: needed but absent is loaded, unneeded but present
// is freed unless it is a kept one. With unchanged counts a loaded picture is left alone, while a
// slot that is still null is tried again.
void ResourceStore::applyImageRefs() {
    for (size_t image = 0; image < drawImg.size(); ++image) {
        const bool kept = std::find(kKeptImages.begin(), kKeptImages.end(), image) != kKeptImages.end();
        const std::string name = std::to_string(image);
        if (imageRefs[image] > 0 && !drawImg[image]) {
            drawImg[image] = Ovin::Image::createImagePngJpg(name);
        } else if (imageRefs[image] <= 0 && drawImg[image] && !kept) {
            // Loading was given the bare number, so which of the two formats was found is not
            // known here, and both names are freed.
            Ovin::Image::freeImage(name + ".png");
            Ovin::Image::freeImage(name + ".jpg");
            drawImg[image].reset();
        }
    }
}

void ResourceStore::wearLook(int row, int column) {
    if (!hasIndex(nReplace, row) || !hasIndex(nReplaceCol, row)) return;
    const Shorts& looks = nReplace[row];
    // The look worn must be looked up before `nReplaceCol` changes below. The fallback -1 is no
    // picture number, so a look that does not exist moves no count.
    const int worn = valueAt<int16_t>(looks, nReplaceCol[row], -1);
    const int put = valueAt<int16_t>(looks, column, -1);
    if (hasIndex(imageRefs, worn)) --imageRefs[worn];
    if (hasIndex(imageRefs, put)) ++imageRefs[put];
    nReplaceCol[row] = static_cast<int16_t>(column);
}

bool ResourceStore::replaceUI(int row, int column) {
    // Unlike `wearLook`, this refuses a column that the row does not have, so a bad number cannot
    // become the look in force.
    if (!hasIndex(nReplace, row) || !hasIndex(nReplace[row], column)) return false;
    wearLook(row, column);
    applyImageRefs();
    return true;
}

int ResourceStore::baseLookColumn(int heroClass, int row) {
    // For class 1, row 0 gives 11 and rows 1 to 5 give 3. Class 2 lists only row 0, so its row 3
    // falls through to 0.
    for (const BaseLook& look : kBaseLooks) {
        if (look.heroClass == heroClass && row >= look.firstRow && row < look.firstRow + look.rows)
            return look.column;
    }
    return 0;
}

void ResourceStore::resetLooks(int heroClass) {
    for (const BaseLook& look : kBaseLooks) {
        if (look.heroClass != heroClass) continue;
        // Rows that no entry of the class names keep the look they have: for class 2 only row 0
        // changes.
        for (int row = look.firstRow; row < look.firstRow + look.rows; ++row) wearLook(row, look.column);
    }
}

// Looks for the row whose plain picture for this class is `image` and answers the picture of the
// look worn there. For class 0 with look 4 on row 1, the picture in column 0 of that row becomes
// the one in column 4. A row with look 0 changes nothing.
int ResourceStore::substitute(int image, int heroClass) const {
    int column = 0;
    for (size_t row = 0; row < nReplace.size(); ++row) {
        column = classColumn(heroClass, static_cast<int>(row), column);
        const int worn = valueAt<int16_t>(nReplaceCol, static_cast<int>(row), 0);
        if (worn > 0 && image == valueAt<int16_t>(nReplace[row], column, -1)) {
            // The scan goes on with the new number, so a later row can replace it again. A look
            // outside the row leaves the picture as it was.
            image = valueAt<int16_t>(nReplace[row], worn, static_cast<int16_t>(image));
        }
    }
    return image;
}

bool ResourceStore::hasMap(int mapId) const {
    // The index marks a number that no map takes with -1.
    constexpr int32_t kNoMap = -1;
    return hasIndex(nResPos[kMapTable], mapId) && nResPos[kMapTable][static_cast<size_t>(mapId)] != kNoMap;
}

// The reader decides how far into the file to go, and its optional result is also the type of the
// answer.
template <class Reader>
auto ResourceStore::readMapWith(int mapId, Reader reader)
    -> decltype(reader(std::declval<Ovin::InputStream&>())) {
    const std::string file = mapFileName(mapId);
    Ovin::InputStream in;
    decltype(reader(in)) read;
    if (openFile(in, file)) read = reader(in);
    // `read` is empty both when the file cannot be opened and when the reader refuses its bytes,
    // so one test reports either.
    if (!read) damaged(file);
    return read;
}

std::optional<MapData> ResourceStore::readMapFile(int mapId) {
    // A number without a map is not damage, so `packError` stays as it was.
    if (!hasMap(mapId)) return std::nullopt;
    return readMapWith(mapId, readMap);
}

std::optional<MapTables> ResourceStore::readObjectMap() {
    // The index is not asked first: the whole game needs this map, so a missing file counts as
    // damage.
    return readMapWith(kObjectMapId, readMapTables);
}

std::vector<Bytes> ResourceStore::freshMapStates() {
    constexpr int8_t kActive = 1;
    std::vector<Bytes> states(mapCount());
    // Starts at 1, so entry 0 stays empty, as do those of free numbers; the list can still be
    // indexed by map number.
    for (int mapId = 1; mapId < mapCount(); ++mapId) {
        if (!hasMap(mapId)) continue;
        const std::optional<int> scripts = readMapWith(mapId, readMapScriptCount);
        if (!scripts) return {};
        states[mapId].assign(*scripts, kActive);
    }
    return states;
}

void ResourceStore::holdMapPictures(const MapTables& map, bool loadPictures) {
    // The old map's references go first but its pictures stay loaded, so those that both maps use
    // can be kept when the counts are next applied.
    releaseMapPictures();
    // The lists are copied, so that the release takes back exactly what was counted here, even
    // when `map` is long gone.
    mapPictures = HeldPictures{map.imageIds, map.frameIds};
    resetDib(mapPictures->images, mapPictures->frames, loadPictures ? kDibAddNow : kDibAdd);
}

void ResourceStore::releaseMapPictures() {
    // The figures of the map left are made; the next map decodes what its own figures need.
    animations.clear();
    // The animation files above are dropped even when no map is held; only the counting depends on
    // one.
    if (!mapPictures) return;
    resetDib(mapPictures->images, mapPictures->frames, kDibRemove);
    mapPictures.reset();
}

const Frame* ResourceStore::frame(int number) const {
    // The pointer leads into `frames` and holds only until `loadIndex` replaces that list.
    return hasIndex(frames, number) ? &frames[number] : nullptr;
}

int ResourceStore::getKeyFrameData(int frameNumber) const {
    const Frame* found = frame(frameNumber);
    // -1 stands both for a missing frame and for a frame without a key word.
    return found ? found->keyWord : -1;
}

int ResourceStore::getArea(int index) const {
    return valueAt<int32_t>(areaTable, index, 0);
}

FrameList ResourceStore::animation(int objectTemplate, int action) const {
    if (!hasIndex(keyFrameData, objectTemplate) || !hasIndex(keyFrameData[objectTemplate], action)) return {};
    // The result is a view of the index's own list, not a copy, so it must not outlive a reload of
    // the index.
    return keyFrameData[objectTemplate][action];
}

int ResourceStore::templateKind(int objectTemplate) const {
    // The shift binds before the mask: 0x1234 becomes 0x123, and its low six bits are 0x23, or 35.
    return valueAt<int32_t>(keyFrameIndex, objectTemplate, 0) >> kTemplateKindShift & kTemplateKindBits;
}

std::string ResourceStore::getString(int entry, int line) const {
    if (!hasIndex(textTable, entry)) return {};
    // Any negative line, not just the default -1, asks for the whole entry.
    return line < 0 ? textTable[entry] : std::string(Ovin::lineOf(textTable[entry], line));
}
