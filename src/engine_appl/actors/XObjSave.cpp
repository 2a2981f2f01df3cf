// An object's block in a slot file. The block has no header and no length: the reader takes exactly what the
// writer wrote, in the order of `blockFields`, and whether the rest of the block is there follows from the
// data itself (only an extended object's byte array reaches past the simple one's).

#include <algorithm>
#include <span>
#include <type_traits>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/columns/CharacterColumns.h"
#include "engine_appl/save/RecordIo.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Log.h"
#include "platform/text/Label.h"

namespace {

constexpr int kRectEdges = 4;
constexpr int kNameFontSize = 22;
constexpr size_t kMostAnimEntries = 1024;
constexpr size_t kMostBoxes = 64;
/// Bits 4 to 9 of the class information.
constexpr int kClassShift = 4;
constexpr int kClassMask = 0x3F;

enum class CountWidth : int8_t { Byte, Int };

/// A record of raw bytes behind its length; the reader takes only a record of exactly that length.
template <class Record>
void storedRecord(RecordWriter& io, const Record& record) {
    io.s8(sizeof(Record));
    io.bytes({reinterpret_cast<const int8_t*>(&record), sizeof(Record)});
}
template <class Record>
void storedRecord(RecordReader& io, Record& record) {
    int length = 0;
    io.s8(length);
    if (length != static_cast<int>(sizeof(Record))) return io.reject();
    io.bytes({reinterpret_cast<int8_t*>(&record), sizeof(Record)});
}

/// A count, then the records. A vector takes the stored count; a fixed array must hold it.
template <class Record, class Io, class List>
void storedRecords(Io& io, List& records, CountWidth width) {
    int count = static_cast<int>(records.size());
    if (width == CountWidth::Byte) {
        io.s8(count);
    } else {
        io.s32(count);
    }
    if constexpr (Io::reading) {
        const bool fits =
            count >= 0 && count * static_cast<int>(sizeof(Record) + 1) <= io.stream().remaining();
        if (!fits) return io.reject();
        if constexpr (requires { records.resize(0); }) {
            records.assign(static_cast<size_t>(count), Record{});
        } else {
            if (static_cast<size_t>(count) > records.size()) return io.reject();
            std::ranges::fill(records, Record{});
        }
    }
    for (int index = 0; index < count && !io.damaged(); ++index)
        storedRecord(io, records[static_cast<size_t>(index)]);
}

/// The attack boxes as four shorts each, then the defence box as four bytes.
template <class Io, class Object>
void boxFields(Io& io, Object& obj) {
    std::vector<int16_t> edges;
    for (const Rect& box : obj.attRect) {
        for (const int edge : {box.x1, box.y1, box.x2, box.y2}) edges.push_back(static_cast<int16_t>(edge));
    }
    io.shortVector(edges, kMostBoxes * kRectEdges);
    std::array<int8_t, kRectEdges> defence{
        static_cast<int8_t>(obj.defrect.x1), static_cast<int8_t>(obj.defrect.y1),
        static_cast<int8_t>(obj.defrect.x2), static_cast<int8_t>(obj.defrect.y2)};
    int length = kRectEdges;
    io.s8(length);
    if (length != kRectEdges) return io.reject();
    io.bytes(defence);

    if constexpr (Io::reading) {
        if (edges.size() % kRectEdges != 0) return io.reject();
        obj.attRect.clear();
        for (size_t at = 0; at < edges.size(); at += kRectEdges)
            obj.attRect.push_back({edges[at], edges[at + 1], edges[at + 2], edges[at + 3]});
        obj.defrect = {defence[0], defence[1], defence[2], defence[3]};
    }
}

}  // namespace

template <class Io, class Object>
bool XObj::blockFields(Io& io, Object& obj) {
    io.flag(obj.nObjData);
    if constexpr (Io::reading) {
        platform::log("%s, nObjData %d", "loadGame", obj.nObjData);
        obj.init(obj.nObjData);
    }
    const bool extended = obj.nObjData;
    io.fittingInts(std::span(obj.nIntData).first(extended ? kIntCount : 0));
    io.fittingShorts(std::span(obj.nShortData).first(extended ? kShortCount : kSimpleShortCount));
    io.shortVector(obj.effectAnim, kMostAnimEntries);

    // The byte array decides, on reading, whether the block goes on.
    int byteCount = extended ? kByteCount : kSimpleByteCount;
    io.s8(byteCount);
    if constexpr (Io::reading) platform::log("%s, nByteLen %d", "loadGame", byteCount);
    if (byteCount < 0 || byteCount > kByteCount) {
        io.reject();
        return false;
    }
    io.bytes(std::span(obj.nByteData).first(static_cast<size_t>(byteCount)));

    boxFields(io, obj);
    io.s16(obj.nObjH);
    if constexpr (Io::reading) platform::log("%s, nObjH %d", "loadGame", obj.nObjH);
    io.s16(obj.nObjW);
    io.s32(obj.cedId);
    io.s32(obj.classInfo);
    if constexpr (Io::reading) obj.objClass = obj.classInfo >> kClassShift & kClassMask;
    if (byteCount <= kSimpleByteCount) return false;

    io.s16(obj.enemyId);
    if constexpr (Io::reading) platform::log("%s, enemyId %d", "loadGame", obj.enemyId);
    io.fittingShorts(obj.nStatusData);
    storedRecords<SkillSlot>(io, obj.skillSlots, CountWidth::Int);
    if (obj.isSavedHero()) {
        using Hero = std::conditional_t<std::is_const_v<Object>, const XPlayer, XPlayer>;
        storedRecords<TalentRecord>(io, static_cast<Hero&>(obj).nTalent, CountWidth::Int);
    }
    // A stored count of 0 leaves the AI skills as the object has them.
    if constexpr (Io::reading) {
        std::vector<AiSkill> kept = obj.aiSkills;
        storedRecords<AiSkill>(io, obj.aiSkills, CountWidth::Byte);
        if (obj.aiSkills.empty()) obj.aiSkills = std::move(kept);
    } else {
        if (obj.aiSkills.size() > RecordWriter::kMaxByteCount) io.stream().fail();
        storedRecords<AiSkill>(io, obj.aiSkills, CountWidth::Byte);
    }

    io.s8(obj.charValue39);
    io.s8(obj.reservedByte1);
    io.flag(obj.reservedFlag2);
    io.s16(obj.attackDelay);
    io.s16(obj.auxTimer1);
    io.s16(obj.auxTimer2);
    io.flag(obj.reservedFlag3);
    io.flag(obj.reservedFlag1);
    io.s16(obj.reservedShort);
    for (auto& timer : obj.actionTimers) io.s16(timer);
    io.flag(obj.critEffectOn);
    io.s32(obj.critEffectTime);
    io.flag(obj.hitEffectOn);
    io.s32(obj.hitEffectTime);
    return true;
}

void XObj::saveGame(Ovin::OutputStream& out) const {
    RecordWriter io(out);
    blockFields(io, *this);
}

bool XObj::loadGame(Ovin::InputStream& in) {
    RecordReader io(in);
    const bool extendedPart = blockFields(io, *this);
    if (io.damaged()) return false;
    if (extendedPart) {
        if (isSavedHero()) {
            // A loaded hero has every skill ready.
            for (SkillSlot& slot : skillSlots) slot.cooldownCounter = slot.cooldown;
            static_cast<XPlayer&>(*this).levelLabelDirty = true;
        }
        const std::string name = disp ? disp->nChar.text(enemyId, CHAR_COL_NAME) : std::string{};
        nameLabel = platform::make<platform::Label>(name, kNameFontSize);
    }
    return true;
}

bool XObj::isSavedHero() const {
    return games && games->player.get() == this;
}
