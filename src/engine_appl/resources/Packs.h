#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine_appl/resources/Frames.h"

// The readers of the resource packs: functions of a byte stream that answer nothing when the bytes are
// unsound.

constexpr const char* kIndexPack = "res.bin";
constexpr const char* kUiPack = "resUI.bin";
constexpr const char* kDataSetPack = "resDataSets.bin";
constexpr const char* kFilePack = "resFiles.bin";
constexpr const char* kFramePack = "resFrame.bin";

/// The tables of `ResourceIndex::nResPos`. Of the images and the maps only the number of entries matters.
enum OffsetTable {
    kDataSetOffsets = 1,
    kFileOffsets,
    kImageTable,
    kUiSetOffsets,
    kMapTable,
    kFrameOffsets,
    kOffsetTableCount,
};

/// The contents of the index pack.
struct ResourceIndex {
    std::vector<Ints> nResPos = std::vector<Ints>(kOffsetTableCount);
    std::string hanziTest;
    Strings textTable;
    Ints systemScript;
    Ints areaTable;
    Shorts spareTable;
    std::vector<ImageModule> nDrawPos;
    Ints keyFrameIndex;  ///< A packed word for each object template.
    std::vector<std::vector<Shorts>>
        keyFrameData;  ///< For each object template, the frame list of each action.
    bool hasDisplaySection = false;
    int8_t displayByte = 0;
    Bytes keyRemap;  ///< Pairs {from, to}.
    std::vector<Shorts>
        nReplace;  ///< For each part of the hero that equipment changes, the image of each look.
};

std::optional<ResourceIndex> readResourceIndex(Ovin::InputStream& in);
/// Reads `count` frames at the stream's position. Every drawn part must name one of `moduleCount` modules.
std::optional<std::vector<Frame>> readFrames(Ovin::InputStream& in, int count, int moduleCount);
std::optional<UiSet> readUiSet(Ovin::InputStream& in);
