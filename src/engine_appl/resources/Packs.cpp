/*
 * Turns the bytes of the index, frame and UI packs into plain structures. Fields are read strictly
 * in order, and helpers mark the stream as failed when a count makes no sense, so that the public
 * readers can test once at the end and answer nothing. Modules and frame parts arrive as packed
 * words, which the small decoders here take apart.
 */
#include "engine_appl/resources/Packs.h"

#include <algorithm>

#include "engine_base/Stream.h"

namespace {

constexpr int kTableCountShift = 24;
constexpr int32_t kDisplaySectionFlag = 1 << 23;
constexpr size_t kTestTextLength = 19;
constexpr int kModuleWords = 4;
constexpr int kOffsetBias = 512;
constexpr int kMarkerTag = 0xFF;

// The shift is done unsigned, so a word with its top bit set brings in zeros: the top 8 bits of
// 0xFF000000 read as 255, not -1. `count` must stay below 32.
constexpr int bits(int32_t word, int first, int count) {
    return static_cast<int>(static_cast<uint32_t>(word) >> first & ((1u << count) - 1));
}

// Swaps the halves of the 11-bit range: 0 becomes 1024, 1024 becomes 0 and 2047 becomes 1023.
constexpr int sourceCoordinate(int stored) {
    return (stored + 1024) % 2048;
}

// Words 2 and 3 each hold two signed halves: the shift keeps the sign of the upper one, and the
// cast restores that of the lower.
ImageModule decodeModule(std::span<const int32_t> words) {
    return {.image = bits(words[0], 22, 10),
            .sourceX = sourceCoordinate(bits(words[0], 11, 11)),
            .sourceY = sourceCoordinate(bits(words[0], 0, 11)),
            .width = bits(words[1], 12, 12),
            .height = bits(words[1], 0, 12),
            .transform = bits(words[1], 24, 8),
            .rotation = words[2] >> 16,
            .alpha = static_cast<int16_t>(words[2]),
            .scaleX = words[3] >> 16,
            .scaleY = static_cast<int16_t>(words[3])};
}

FramePart decodePart(int32_t position, int32_t module) {
    // Offsets are stored with 512 added, so 0 means -512, 512 means 0 and 1023 means 511.
    return {.offset = {bits(position, 10, 10) - kOffsetBias, bits(position, 0, 10) - kOffsetBias},
            .module = module,
            .marker = bits(position, 24, 8) == kMarkerTag};
}

void readModules(Ovin::InputStream& in, ResourceIndex& index) {
    const Ints words = loadBlock<int32_t>(in, kModuleWords * in.readShort());
    for (size_t at = 0; at < words.size(); at += kModuleWords) {
        index.nDrawPos.push_back(decodeModule(std::span(words).subspan(at, kModuleWords)));
    }
}

std::vector<Shorts> readShortArrays(Ovin::InputStream& in, int count) {
    std::vector<Shorts> arrays;
    for (int i = 0; i < count && !in.failed(); ++i) arrays.push_back(loadData<int16_t>(in));
    return arrays;
}

void readTemplates(Ovin::InputStream& in, ResourceIndex& index) {
    int count = in.readShort();
    // A count of 0 or less stands for 256 more: 0 gives 256 and -56 gives 200. Below -256 it is
    // still negative, and the read fails.
    if (count <= 0) count += 256;
    if (count < 0) in.fail();
    for (int i = 0; i < count && !in.failed(); ++i) {
        index.keyFrameIndex.push_back(in.readInt());
        const int actions = in.readByte();
        if (actions < 0) in.fail();
        index.keyFrameData.push_back(readShortArrays(in, actions));
    }
}

void readDisplaySection(Ovin::InputStream& in, ResourceIndex& index) {
    index.displayByte = in.readByte();
    // The stored design size gives way to the window's.
    in.readShort();
    // Both shorts are dropped, but reading them brings the stream to the key pairs.
    in.readShort();
    if (const int pairs = in.readByte(); pairs > 0) index.keyRemap = loadBlock<int8_t>(in, 2 * pairs);
}

}  // namespace

std::optional<ResourceIndex> readResourceIndex(Ovin::InputStream& in) {
    ResourceIndex index;
    const int32_t header = in.readInt();
    // The shift keeps the sign, so a top byte of 128 or more comes out negative and is refused.
    const int tableCount = header >> kTableCountShift;
    if (tableCount < 0) return std::nullopt;
    // Tables that the index leaves out are empty: no maps, say, or no frames.
    index.nResPos.resize(std::max<size_t>(tableCount, kOffsetTableCount));
    for (int table = 0; table < tableCount; ++table) index.nResPos[table] = loadData<int32_t>(in);

    index.hanziTest = in.readUTF().substr(0, kTestTextLength);
    index.textTable = loadData<std::string>(in);
    index.systemScript = loadData<int32_t>(in);
    index.areaTable = loadData<int32_t>(in);
    index.spareTable = loadData<int16_t>(in);
    readModules(in, index);
    readTemplates(in, index);
    index.hasDisplaySection = (header & kDisplaySectionFlag) != 0;
    if (index.hasDisplaySection) readDisplaySection(in, index);
    index.nReplace = readShortArrays(in, in.readShort());
    if (in.failed()) return std::nullopt;
    return index;
}

std::optional<std::vector<Frame>> readFrames(Ovin::InputStream& in, int count, int moduleCount) {
    std::vector<Frame> frames;
    for (int i = 0; i < count && !in.failed(); ++i) {
        const Ints words = loadData<int32_t>(in);
        Frame& frame = frames.emplace_back();
        // Words go in pairs, and an odd one left at the end is the key word: 5 words give two
        // parts and a key word.
        for (size_t at = 0; at + 1 < words.size(); at += 2) {
            const FramePart part = decodePart(words[at], words[at + 1]);
            // A drawn part must name an existing module; markers are exempt, and a negative module
            // on one makes it a gap.
            if (!part.marker && (part.module < 0 || part.module >= moduleCount)) return std::nullopt;
            frame.parts.push_back(part);
        }
        if (words.size() % 2 == 1) frame.keyWord = words.back();
    }
    if (in.failed()) return std::nullopt;
    return frames;
}

std::optional<UiSet> readUiSet(Ovin::InputStream& in) {
    UiSet set;
    set.images = loadData<int16_t>(in);
    set.frames = loadData<int16_t>(in);
    set.frameList = loadData<int16_t>(in);
    if (in.failed()) return std::nullopt;
    // The id is still -1, so the set counts as unloaded until the caller numbers it.
    return set;
}
