#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_appl/resources/DataSet.h"
#include "engine_appl/resources/MapData.h"
#include "engine_appl/resources/Packs.h"
#include "engine_base/AnimationFile.h"
#include "engine_base/Image.h"

/// What `resetDib` does with the reference counts it is given, and whether pictures are loaded and freed at
/// once.
enum DibMode { kDibRemove = 0, kDibAdd = 1, kDibRemoveNow = 2, kDibAddNow = 3 };

/// The game's static content: the index, the frames, the UI sets and tables in use, and the pictures they
/// need, which are counted by reference. A pack that cannot be read leaves its name in `packError`.
class ResourceStore : public ResourceIndex {
public:
    /// Reads the index and the frames, and checks that every UI set and table can be read.
    bool loadIndex();

    /// Whether the data has UI set `id`; a set that no layout makes has none.
    bool uiSetInData(int id) const;
    /// Replaces the set's contents with UI set `id`; false, with the set empty, when there is no such set.
    bool resLoadUI(int id, UiSet& set, bool loadPictures);
    void freeUI(UiSet& set, DibMode mode);
    bool resLoadData(int id, DataSet& set);
    Bytes resLoadRes(int id);
    /// Loads those of the in-game UI sets and tables that are not loaded yet.
    bool Qor_LoadData();
    void Qor_freeData();

    /// Pictures are made at once, so nothing is left arriving and there is no progress to show.
    void resetDib(std::span<const int16_t> images, std::span<const int16_t> frameNumbers, DibMode mode);
    /// Dresses part `row` of the hero in look `column`; false when there is no such look.
    bool replaceUI(int row, int column);
    /// Puts a hero class into its base looks, moving their references as `replaceUI` does; the pictures are
    /// loaded and freed by the next `resetDib` that applies the counts.
    void resetLooks(int heroClass);
    /// The column of a hero class's own look of part `row`, which a piece of look 0 leaves on; 0 when the
    /// class has none there.
    static int baseLookColumn(int heroClass, int row);
    /// The picture that stands for `image` with the looks in force.
    int substitute(int image, int heroClass) const;

    /// One more than the highest map number; numbers below it may be free.
    int mapCount() const { return static_cast<int>(nResPos[kMapTable].size()); }
    /// Whether the content has a map of that number.
    bool hasMap(int mapId) const;
    /// Reads a map file; nothing when the index has no such map, or when the file is damaged (then named in
    /// `packError`).
    std::optional<MapData> readMapFile(int mapId);
    /// The object tables of the object map.
    std::optional<MapTables> readObjectMap();
    /// For each map, one state byte a script, all 1 (active); none for map 0 or a free number. Empty when a
    /// file is damaged.
    std::vector<Bytes> freshMapStates();
    /// Counts the pictures and frames of the map now entered, after dropping those of the one before.
    void holdMapPictures(const MapTables& map, bool loadPictures);
    /// Drops the references of the map held, once however often it is called; nothing is freed yet. The
    /// animation files decoded for its figures go.
    void releaseMapPictures();
    /// Null when there is no such frame.
    const Frame* frame(int number) const;
    int getKeyFrameData(int frameNumber) const;
    int getArea(int index) const;
    /// The frames of one action of an object template; empty when there is no such action.
    FrameList animation(int objectTemplate, int action) const;
    /// Bits 4 to 9 of the template's word; 0 when there is no such template.
    int templateKind(int objectTemplate) const;

    /// Line `line` of an entry of the text table, or the whole entry; empty when there is none.
    std::string getString(int entry, int line = -1) const;

    std::string packError;

    std::vector<Frame> frames;
    std::vector<platform::Ref<Ovin::Image>> drawImg;  ///< By image number; null while not loaded.
    std::vector<int> imageRefs;
    std::vector<int> frameRefs;
    Shorts nReplaceCol;  ///< The look in force for each row of `nReplace`.

    UiSet uiSet0, uiSet1, uiSet2, uiSet4, uiSet5, uiSet6, uiSet7, uiSet8, uiSet10, uiSet11, uiSet12;
    UiSet uiStartMenuA, uiAnimation, uiStageClear, uiLuckyDrawA, uiLuckyDrawB;

    DataSet nSkillData, nChar, nAttackData, nFurnishmentData, nCompountData, nItemData, nPotionsData;
    DataSet nTaskData, nPetData, nTalentData, nStageData, nAffixData;

    /// The figures' animation files, each decoded once while a map is held; dropped with the map and with the
    /// in-game sets.
    Ovin::AnimationFiles animations;

protected:
    /// Records the first unreadable file and answers false.
    bool damaged(const std::string& file);

private:
    struct HeldPictures {
        Shorts images{};
        Shorts frames{};
    };

    bool openFile(Ovin::InputStream& in, const std::string& file) const;
    bool checkPacks();
    bool openAt(Ovin::InputStream& in, const char* pack, OffsetTable table, int entry) const;
    void applyImageRefs();
    /// Moves row `row` to look `column`: the reference of the look worn goes to the new one.
    void wearLook(int row, int column);
    /// What `reader` makes of map file `mapId`; nothing, with the file named as damaged, when it cannot.
    template <class Reader>
    auto readMapWith(int mapId, Reader reader) -> decltype(reader(std::declval<Ovin::InputStream&>()));

    std::optional<HeldPictures> mapPictures{};
};
