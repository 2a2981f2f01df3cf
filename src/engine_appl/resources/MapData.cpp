/*
 * Decodes a map file in stream order, because each field's position depends on the lengths of
 * those before it. Three readers share one front part, which already takes in script 0, and stop
 * at different depths. Stream failure is tested at the end, and a half-filled result is dropped.
 */
#include "engine_appl/resources/MapData.h"

#include "engine_base/Stream.h"

namespace {

void readScript(Ovin::InputStream& in, MapData& map) {
    map.scriptTexts.push_back(loadData<std::string>(in));
    map.scripts.push_back(loadData<int32_t>(in));
}

/// Everything up to and including the object tables.
MapData readFront(Ovin::InputStream& in) {
    MapData map;
    map.name = in.readUTF();
    map.imageIds = loadData<int16_t>(in);
    map.frameIds = loadData<int16_t>(in);
    readScript(in, map);
    for (int8_t& value : map.header) value = in.readByte();
    for (int32_t& mask : map.layerMasks) mask = in.readInt();
    // Each tile takes two values, so a count of 3 reads 6; a count of 0 or less leaves the table
    // empty.
    if (const int tiles = in.readShort(); tiles > 0) map.tileAttrs = loadBlock<int16_t>(in, 2 * tiles);
    for (Shorts& table : map.objectTables) table = loadBlock<int16_t>(in, in.readShort());
    return map;
}

int readFurtherScriptCount(Ovin::InputStream& in) {
    const int count = in.readShort();
    // A negative count would slip past the loop in `readMap` unnoticed, so it is turned into a
    // stream failure.
    if (count < 0) in.fail();
    return count;
}

}  // namespace

std::string mapFileName(int mapId) {
    return "resmap" + std::to_string(mapId) + ".bin";
}

std::optional<MapData> readMap(Ovin::InputStream& in) {
    MapData map = readFront(in);
    for (int left = readFurtherScriptCount(in); left > 0 && !in.failed(); --left) readScript(in, map);
    map.width = in.readUByte();
    map.height = in.readUByte();
    for (int row = 0; row < map.height; ++row) map.layerGrid.push_back(loadBlock<int32_t>(in, map.width));
    if (in.failed() || map.width == 0 || map.height == 0) return std::nullopt;
    return map;
}

std::optional<MapTables> readMapTables(Ovin::InputStream& in) {
    MapTables tables = readFront(in);
    if (in.failed()) return std::nullopt;
    return tables;
}

std::optional<int> readMapScriptCount(Ovin::InputStream& in) {
    readFront(in);
    const int further = readFurtherScriptCount(in);
    if (in.failed()) return std::nullopt;
    // Script 0 was read with the front, so 4 further scripts make 5.
    return further + 1;
}
