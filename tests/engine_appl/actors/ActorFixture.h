#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/DataSet.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Stream.h"

namespace actors_test {

/// One row of a table: its whole-int and its text cells by column.
struct Row {
    std::map<int, int> ints;
    std::map<int, std::string> texts;
};

/// A data set of `columns` columns, of which `textColumns` hold texts and the others whole ints.
inline DataSet table(int columns, const std::vector<int>& textColumns, const std::vector<Row>& rows) {
    resources_test::PackBytes bytes;
    bytes.s16(columns).s16(static_cast<int>(rows.size()));
    for (int c = 0; c < columns; ++c) bytes.utf("c" + std::to_string(c));
    std::map<int, int> textIndex;
    std::map<int, int> intIndex;
    for (int c = 0; c < columns; ++c) {
        const bool isText = std::find(textColumns.begin(), textColumns.end(), c) != textColumns.end();
        const int index = isText ? static_cast<int>(textIndex.size()) : static_cast<int>(intIndex.size());
        (isText ? textIndex : intIndex)[c] = index;
        bytes.s32(isText ? (index << 8) : (1 | index << 8 | int64_t{32} << 24));
    }
    bytes.s16(static_cast<int>(textIndex.size())).s16(static_cast<int>(intIndex.size()));
    for (const Row& row : rows) {
        for (const auto& [column, index] : textIndex)
            bytes.utf(row.texts.contains(column) ? row.texts.at(column) : "");
        for (const auto& [column, index] : intIndex)
            bytes.s32(row.ints.contains(column) ? row.ints.at(column) : 0);
    }
    Ovin::InputStream in(bytes.bytes);
    DataSet set;
    EXPECT_TRUE(set.read(in));
    return set;
}

/// The figure of object template 0: frame numbers by animation.
struct Figure {
    std::vector<std::vector<int16_t>> animations;
    int objClass = 5;
    int pace = 1;
};

/// A world on an open map of 16-pixel cells, with one figure in the resource store. Frame n's key word is
/// `keyWords[n]`, -1 by default.
class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setMap(map_fixture::plainMap({"........", "........", "........", "........", "........"}));
        world.view.columns = 8;
        world.view.rows = 5;
        display.frames.resize(64);
    }

    void useFigure(const Figure& figure) {
        display.keyFrameData = {{}};
        for (const auto& frames : figure.animations)
            display.keyFrameData[0].emplace_back(frames.begin(), frames.end());
        display.keyFrameIndex = {figure.objClass << 4 | figure.pace};
    }

    /// An object of the figure, standing on a cell.
    std::unique_ptr<XObj> actor(Point cell = {3, 2}, bool extended = true) {
        auto obj = std::make_unique<XObj>(&world);
        obj->init(extended);
        obj->bindTemplate(0);
        const Point centre = world.gridToPos(cell.x, cell.y);
        obj->moveTo(centre);
        obj->nByteData[bd_anim] = 0;
        return obj;
    }

    Vekdisp display;
    Games world{1};
};

}  // namespace actors_test
