/*
 * Tests the figures built from .cedS animation files, from decoding through choosing actions and
 * frames to what ends up in the draw list. Test files are assembled in memory by cedsFile, with
 * framesOf giving frames recognisable durations, and are then read back through Mova_Sprite,
 * readAnimationFile or the AnimationFiles cache. SetUp leaves a standard file, 20.cedS, that most
 * cases share, so changing its actions or patches shifts many expected numbers. Drawing is judged
 * from recorded batches, not from pixels.
 */
#include "engine_base/Mova_Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "Drawn.h"
#include "TempFolder.h"
#include "engine_base/AnimationFile.h"
#include "engine_base/Stream.h"
#include "platform/render/Bitmap.h"
#include "platform/system/Director.h"

namespace {

struct PatchRecord {
    int imageId = 0;
    int opacity = 255;
};

struct Placement {
    int patch = 0;
    float x = 0;
    float y = 0;
};

struct FrameRecord {
    int freq = 1;
    std::vector<Placement> placements;
    int boxesA = 0;
    int boxesB = 0;
};

/// Writes an animation file field by field.
std::vector<uint8_t> cedsFile(const std::vector<PatchRecord>& patches,
                              const std::vector<std::vector<FrameRecord>>& actions, int speed) {
    Ovin::OutputStream out;
    // A float travels as its bit pattern inside an int, so 1.0 is written as 0x3F800000.
    const auto writeFloat = [&](float value) { out.writeInt(std::bit_cast<int32_t>(value)); };
    // Each list is preceded by its count, and patches come before the actions because placements
    // refer to them by index.
    out.writeShort(static_cast<int>(patches.size()));
    for (const PatchRecord& patch : patches) {
        out.writeShort(patch.imageId);
        // The sides match the 8 by 8 pictures that SetUp writes.
        for (const int side : {0, 0, 8, 8}) out.writeShort(side);
        out.writeShort(0);
        writeFloat(1);
        writeFloat(1);
        out.writeShort(patch.opacity);
    }
    out.writeUTF("figure");
    out.writeShort(0);
    out.writeShort(0);
    // There is one speed for the whole file; once read, it shows up in each action.
    out.writeByte(speed);
    out.writeShort(static_cast<int>(actions.size()));
    for (const auto& frames : actions) {
        out.writeUTF("action");
        out.writeShort(static_cast<int>(frames.size()));
        for (const FrameRecord& frame : frames) {
            out.writeUByte(static_cast<unsigned>(frame.freq));
            // Each of the two lists is a count followed by four shorts per box. The shorts count
            // up from 0 anew for each list, so the second box of a list holds 4, 5, 6, 7.
            for (const int boxes : {frame.boxesA, frame.boxesB}) {
                out.writeUByte(static_cast<unsigned>(boxes));
                for (int i = 0; i < boxes * 4; ++i) out.writeShort(i);
            }
            out.writeShort(static_cast<int>(frame.placements.size()));
            for (const Placement& placement : frame.placements) {
                out.writeShort(placement.patch);
                writeFloat(placement.x);
                writeFloat(placement.y);
            }
        }
    }
    const auto data = out.getData();
    return {data.begin(), data.end()};
}

/// Frame f of action a lasts 10 * a + f + 1 units, so that a kept frame tells where it came from.
std::vector<FrameRecord> framesOf(int action, int count, std::vector<Placement> placements = {{0}}) {
    std::vector<FrameRecord> frames;
    // Each frame also gets one box in the first list and two in the second, so that a mix-up of
    // the lists shows in their sizes.
    for (int f = 0; f < count; ++f) frames.push_back({10 * action + f + 1, placements, 1, 2});
    return frames;
}

class MovaSpriteTest : public engine_base_test::TempFolderTest {
protected:
    void SetUp() override {
        // The base class must run first, since it creates the folder that the pictures go into.
        TempFolderTest::SetUp();
        for (const int image : {5, 7, 50, 62, 165, 292}) {
            platform::Bitmap picture(8, 8);
            std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFF);
            ASSERT_TRUE(picture.savePng(pathOf(std::to_string(image) + ".png").string()));
        }
        // Four actions of 4, 2, 3 and no frames, over patches of pictures 5, 7, 62 and 165.
        writeFile("20.cedS",
                  cedsFile({{5}, {7}, {62}, {165}},
                           {framesOf(0, 4, {{0}, {1, 4, 4}}), framesOf(1, 2), framesOf(2, 3), {}}, 2));
    }
    void TearDown() override {
        platform::director().end();
        TempFolderTest::TearDown();
    }

    // Lists the picture ids of a frame in patch order, after any substitution made while reading.
    static std::vector<int> imagesOf(const Mova_Frame& frame) {
        std::vector<int> images;
        for (const Mova_Patchs& patch : frame.patches) images.push_back(patch.data.imageId);
        return images;
    }

    static platform::DrawList drawnBy(Mova_Sprite& sprite) {
        // At 200, 200 in a view of 400 by 400 the small figures lie well inside, and the bounds
        // expected in the tests count from this point.
        sprite.setPosition(200, 200);
        return engine_base_test::recorded({400, 400}, [&] { sprite.visit(); });
    }

    /// The quads that the figure's current frame draws.
    static int quadsDrawn(Mova_Sprite& sprite) {
        constexpr int kVerticesOfAQuad = 6;
        const platform::DrawList list = drawnBy(sprite);
        int quads = 0;
        for (const auto& batch : engine_base_test::usedBatches(list)) {
            // A quad is two triangles of three vertices each. Counting vertices rather than
            // batches keeps the result right when several quads share one batch.
            quads += static_cast<int>(batch.vertices.size()) / kVerticesOfAQuad;
        }
        return quads;
    }
};

TEST_F(MovaSpriteTest, SelectorsKeepOneActionOrOneFrame) {
    struct Case {
        int action;
        int frame;
        std::vector<std::vector<int>> freqs;  ///< Of the kept frames, by kept action.
        // Stays 0 while all actions are kept; with one action chosen it is the number of frames
        // kept in it, such as 3 for action 2 and 1 for a single frame.
        int frameCount;
    };
    const Case cases[] = {
        {Mova_Sprite::kAll, Mova_Sprite::kAll, {{1, 2, 3, 4}, {11, 12}, {21, 22, 23}, {}}, 0},
        {2, Mova_Sprite::kAll, {{21, 22, 23}}, 3},
        {Mova_Sprite::kAll, 1, {{2}, {12}, {22}, {}}, 0},
        {0, 3, {{4}}, 1},
        {3, Mova_Sprite::kAll, {{}}, 0},
    };
    for (const Case& c : cases) {
        const auto sprite = platform::make<Mova_Sprite>("20.cedS", std::span<const int>{},
                                                        std::span<const int>{}, c.action, c.frame);
        std::vector<std::vector<int>> freqs;
        // Choosing one frame out of all actions keeps the actions themselves. Frame 1 gives 2, 12
        // and 22 for the first three, and the fourth stays as an empty action.
        for (const Mova_Action& action : sprite->actions) {
            EXPECT_EQ(action.speed, 2);
            auto& kept = freqs.emplace_back();
            for (const Mova_Frame& frame : action.frames) kept.push_back(frame.freq);
        }
        EXPECT_EQ(freqs, c.freqs) << c.action << " " << c.frame;
        EXPECT_EQ(sprite->frameCount, c.frameCount) << c.action << " " << c.frame;
    }
    EXPECT_TRUE(platform::faults().empty());
}

TEST_F(MovaSpriteTest, ReadsBoxesAndPlacements) {
    const auto sprite = platform::make<Mova_Sprite>("20.cedS");
    const Mova_Frame& frame = sprite->actions[0].frames[0];
    EXPECT_EQ(frame.boxListA.size(), 1u);
    ASSERT_EQ(frame.boxListB.size(), 2u);
    EXPECT_EQ(frame.boxListB[1], (platform::Rect{4, 5, 6, 7}));
    EXPECT_EQ(imagesOf(frame), (std::vector<int>{5, 7}));
    // The file's y runs downward, the figure's upward.
    EXPECT_EQ(frame.patches[1].placement.tx, 4);
    EXPECT_EQ(frame.patches[1].placement.ty, -4);
}

// The lists pair up by position: with {7, 5} and {50, 5}, picture 7 becomes 50 and 5 stays 5. An
// entry without a partner in the other list changes nothing.
TEST_F(MovaSpriteTest, SubstitutesPicturesByTheLists) {
    struct Case {
        const char* name;
        std::vector<int> from;
        std::vector<int> to;
        std::vector<int> images;
    };
    const Case cases[] = {
        {"the to-list is shorter", {5, 7}, {50}, {50, 7}},
        {"both", {7, 5}, {50, 5}, {5, 50}},
        {"an empty from-list", {}, {50}, {5, 7}},
        {"no to-list", {5}, {}, {5, 7}},
    };
    for (const Case& c : cases) {
        // Only action 0 and its frame 0 are kept, and the kept frame moves to index 0.
        const auto sprite = platform::make<Mova_Sprite>("20.cedS", c.from, c.to, 0, 0);
        EXPECT_EQ(imagesOf(sprite->actions[0].frames[0]), c.images) << c.name;
    }
}

// The swap needs both the file 133.cedS and map 140. The same file on map 139 or with map -1 keeps
// its pictures, and so does another file on map 140.
TEST_F(MovaSpriteTest, OneFigureWearsOtherPicturesOnOneMap) {
    writeFile("133.cedS", cedsFile({{165}, {162}}, {{{1, {{0}, {1}}}}}, 1));
    writeFile("134.cedS", cedsFile({{165}}, {{{1, {{0}}}}}, 1));
    struct Case {
        const char* file;
        int map;
        std::vector<int> images;
    };
    const Case cases[] = {
        {"133.cedS", 140, {292, 298}},
        {"133.cedS", 139, {165, 162}},
        {"133.cedS", -1, {165, 162}},
        {"134.cedS", 140, {165}},
    };
    for (const Case& c : cases) {
        const auto actions = Ovin::readAnimationFile(c.file, {.mapId = c.map});
        ASSERT_EQ(actions.size(), 1u) << c.file;
        // Only the ids are compared, as there are no picture files for 162 and 298.
        EXPECT_EQ(imagesOf(actions[0].frames[0]), c.images) << c.file << " on " << c.map;
    }
}

TEST_F(MovaSpriteTest, PictureSixtyTwoIsNeverSeen) {
    writeFile("30.cedS", cedsFile({{62, 255}, {5, 255}, {5, 0}}, {{{1, {{0}}}, {1, {{1}}}, {1, {{2}}}}}, 1));
    const auto sprite = platform::make<Mova_Sprite>("30.cedS");
    // The file says 255 for this patch, yet it is read as 0: the picture id overrides the stored
    // opacity.
    EXPECT_EQ(sprite->actions[0].frames[0].patches[0].data.opacity, 0);
    EXPECT_EQ(quadsDrawn(*sprite), 0);
    sprite->setFrameId(1);
    // The control case: picture 5 at full opacity is drawn, so the zeros before and after it are
    // not due to the setup.
    EXPECT_EQ(quadsDrawn(*sprite), 1);
    sprite->setFrameId(2);
    EXPECT_EQ(quadsDrawn(*sprite), 0);
}

TEST_F(MovaSpriteTest, DrawsNothingWhereThereIsNothingToDraw) {
    // A bad patch index, a missing picture, an action without frames and a missing file.
    writeFile("31.cedS", cedsFile({{5}, {404}}, {{{1, {{7}}}, {1, {{1}}}}, {}}, 1));
    const auto sprite = platform::make<Mova_Sprite>("31.cedS");
    // Frame 0 places patch 7, but the file has only two patches.
    EXPECT_EQ(quadsDrawn(*sprite), 0);
    sprite->setFrameId(1);
    // Frame 1 places a valid patch whose picture 404 has no file.
    EXPECT_EQ(quadsDrawn(*sprite), 0);
    sprite->setAction(1);
    sprite->setFrameId(3);
    // With no frames to wrap around, the index settles at 0 instead of being taken modulo zero.
    EXPECT_EQ(sprite->frameIndex, 0);
    EXPECT_EQ(quadsDrawn(*sprite), 0);
    EXPECT_FALSE(platform::faults().empty());

    const auto missing = platform::make<Mova_Sprite>("32.cedS");
    EXPECT_TRUE(missing->actions.empty());
    // Stepping must also be harmless when there is no current action at all.
    missing->nextFrame();
    EXPECT_EQ(quadsDrawn(*missing), 0);
}

TEST_F(MovaSpriteTest, AFileCutShortGivesNoActions) {
    auto bytes = cedsFile({{5}}, {framesOf(0, 2)}, 1);
    // The file ends with a placement's y, a float of four bytes, so the cut leaves one byte of it.
    // The complete frame before it is dropped as well: a broken file gives nothing rather than a
    // part.
    bytes.resize(bytes.size() - 3);
    writeFile("33.cedS", bytes);
    EXPECT_TRUE(platform::make<Mova_Sprite>("33.cedS")->actions.empty());
    EXPECT_FALSE(platform::faults().empty());
}

TEST_F(MovaSpriteTest, FramesWrapAndTheEndOfPlayIsMarked) {
    const auto sprite = platform::make<Mova_Sprite>("20.cedS");
    struct Case {
        int frame;
        int shown;
    };
    // Action 0 has four frames. An index past the end wraps, 10 % 4 = 2, while a negative one goes
    // to 0 and does not count from the end.
    for (const Case c : {Case{10, 2}, {-3, 0}, {3, 3}, {4, 0}, {1, 1}}) {
        sprite->setFrameId(c.frame);
        EXPECT_EQ(sprite->frameIndex, c.shown) << c.frame;
    }

    sprite->setFrameId(3);
    sprite->nextFrame();
    EXPECT_EQ(sprite->frameIndex, 0);
    // The mark is set by the step that wraps from the last frame to the first, and the next step
    // clears it.
    EXPECT_TRUE(sprite->isPlayEnd());
    sprite->nextFrame();
    EXPECT_FALSE(sprite->isPlayEnd());

    sprite->setLastFrame();
    sprite->nextFrame();
    EXPECT_TRUE(sprite->isPlayEnd());
    sprite->setAction(2);
    // Changing the action also clears the mark, so that the end of one action is not taken for the
    // end of the next.
    EXPECT_FALSE(sprite->isPlayEnd());
    EXPECT_EQ(sprite->getFrameSize(), 3);

    for (const int outside : {-1, 4, 99}) {
        // A frame other than 0 is set first, so that a rejected action which still reset the frame
        // would be noticed.
        sprite->setFrameId(2);
        sprite->setAction(outside);
        EXPECT_EQ(sprite->actionIndex, 2) << outside;
        EXPECT_EQ(sprite->frameIndex, 2) << outside;
    }
}

TEST_F(MovaSpriteTest, AScheduledFigureAdvancesByItsFrameDurations) {
    // Action 1 has frames of 11 and 12 units at speed 2: 22 ticks, then 24.
    const auto scene = platform::make<platform::Node>();
    platform::director().runWithScene(scene);
    const auto sprite = platform::make<Mova_Sprite>("20.cedS");
    scene->addChild(sprite);
    sprite->setAction(1);
    sprite->scheduleUpdate();
    const auto run = [](int frames) {
        for (int i = 0; i < frames; ++i) platform::director().runFrame();
    };
    // One tick short of 11 * 2 = 22, so the first frame still shows; the next tick moves on.
    run(21);
    EXPECT_EQ(sprite->frameIndex, 0);
    run(1);
    EXPECT_EQ(sprite->frameIndex, 1);
    // The second frame lasts 12 * 2 = 24 ticks, and its end wraps the action to the start.
    run(24);
    EXPECT_EQ(sprite->frameIndex, 0);
    EXPECT_TRUE(sprite->isPlayEnd());
}

TEST_F(MovaSpriteTest, ClipsOnlyWhileAsked) {
    const auto sprite = platform::make<Mova_Sprite>("20.cedS");
    const platform::DrawList plain = drawnBy(*sprite);
    ASSERT_GE(plain.batchCount, 1);
    EXPECT_FALSE(plain.batches[0].scissor);

    sprite->clipOn = true;
    sprite->clipRect = {10, 20, 30, 40};
    const platform::DrawList clipped = drawnBy(*sprite);
    ASSERT_GE(clipped.batchCount, 1);
    // The rectangle reaches the batch unchanged: the figure's position of 200, 200 is not added to
    // it.
    EXPECT_EQ(clipped.batches[0].scissor, sprite->clipRect);
}

TEST_F(MovaSpriteTest, FacingZeroMirrorsTheFigure) {
    // The first frame has a patch of one picture at the origin and one of another 4 pixels to the right: x
    // from -4 to 8.
    const auto sprite = platform::make<Mova_Sprite>("20.cedS");
    struct Case {
        int facing;
        float rotationY;
        float left;
        float right;
    };
    // Facing 0 turns the figure about its own origin, so -4 to 8 becomes -8 to 4, which is 192 to
    // 204 on screen. It stands between two other facings to show that the turn is also undone.
    for (const Case c : {Case{3, 0, 196, 208}, {0, 180, 192, 204}, {1, 0, 196, 208}}) {
        sprite->setFrameDirction(c.facing);
        EXPECT_EQ(sprite->rotationY(), c.rotationY) << c.facing;
        const platform::DrawList list = drawnBy(*sprite);
        // The two patches use different pictures, so they cannot share a batch.
        ASSERT_EQ(list.batchCount, 2) << c.facing;
        const auto bounds = engine_base_test::boundsOf(engine_base_test::usedBatches(list));
        EXPECT_EQ(bounds.low.x, c.left) << c.facing;
        EXPECT_EQ(bounds.high.x, c.right) << c.facing;
    }
    EXPECT_EQ(sprite->color(), (platform::Color{255, 255, 255}));
}

}  // namespace

// The cache remembers failures as well as successes, and clear forgets both. Whoever holds a
// decoded file keeps it alive, so clearing is allowed while figures still use it.
TEST_F(MovaSpriteTest, AFileIsDecodedOnceUntilTheFilesAreCleared) {
    Ovin::AnimationFiles files;
    const auto first = files.find("20.cedS");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->actions.size(), 4u);
    EXPECT_FALSE(files.find("32.cedS"));
    // Changed on disk, the files still give what they read first; a missing one stays missing.
    writeFile("20.cedS", cedsFile({{7}}, {framesOf(0, 1)}, 3));
    writeFile("32.cedS", cedsFile({{7}}, {framesOf(0, 1)}, 3));
    // The very same object is expected, not merely an equal one.
    EXPECT_EQ(files.find("20.cedS"), first);
    EXPECT_FALSE(files.find("32.cedS"));
    // The missing file takes up an entry too.
    EXPECT_EQ(files.size(), 2u);
    files.clear();
    ASSERT_TRUE(files.find("20.cedS"));
    EXPECT_EQ(files.find("20.cedS")->speed, 3);
    EXPECT_TRUE(files.find("32.cedS"));
    // What it held lives on with its users.
    EXPECT_EQ(first->speed, 2);
}

// Building from a cached decoding must give the same as reading the file afresh, for each choice.
// That holds only if substitutions are made on a figure's own copy and never on the shared
// decoding.
TEST_F(MovaSpriteTest, OneDecodingServesEveryFigureMadeFromIt) {
    writeFile("133.cedS", cedsFile({{165}, {162}}, {{{1, {{0}, {1}}}}}, 1));
    Ovin::AnimationFiles files;
    const int from[] = {5, 165};
    const int to[] = {50, 292};
    struct Case {
        const char* file;
        Ovin::AnimationChoice choice;
    };
    // In this order, so that a figure which wears other pictures comes before one which does not.
    const Case cases[] = {
        {"20.cedS", {from, to, 0, Mova_Sprite::kAll}},
        {"20.cedS", {}},
        {"20.cedS", {.action = 2}},
        {"20.cedS", {.frame = 1}},
        {"20.cedS", {.action = 7}},
        {"133.cedS", {.mapId = 140}},
        {"133.cedS", {.mapId = 139}},
    };
    // Reduces a frame to plain values. Textures are noted only as present or absent, so the
    // comparison does not demand the same texture object from both ways.
    struct Seen {
        int speed, freq;
        std::vector<int> images;
        std::vector<float> xs;
        std::vector<bool> pictured;
        // The defaulted comparison also brings the == that EXPECT_EQ uses on the vectors.
        auto operator<=>(const Seen&) const = default;
    };
    const auto seen = [](const std::vector<Mova_Action>& actions) {
        std::vector<Seen> all;
        for (const Mova_Action& action : actions) {
            for (const Mova_Frame& frame : action.frames) {
                // Frames of all actions go into one flat list, so an action without frames leaves
                // no trace in it.
                Seen& one = all.emplace_back(Seen{action.speed, frame.freq, {}, {}, {}});
                for (const Mova_Patchs& patch : frame.patches) {
                    one.images.push_back(patch.data.imageId);
                    one.xs.push_back(patch.placement.tx);
                    one.pictured.push_back(patch.texture != nullptr);
                }
            }
        }
        return all;
    };
    for (const Case& c : cases) {
        const auto cached = Ovin::animationActions(files.find(c.file).get(), c.file, c.choice);
        EXPECT_EQ(seen(cached), seen(Ovin::readAnimationFile(c.file, c.choice)))
            << c.file << " " << c.choice.action << " " << c.choice.frame << " " << c.choice.mapId;
    }
    // Seven choices came from only two files, and the count grows by file, not by choice.
    EXPECT_EQ(files.size(), 2u);
}
