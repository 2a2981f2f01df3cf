/*
 * Checks how a picture gets from a named file into a shared texture and onto the screen. Tests
 * write a picture, ask the cache for it, then read pixels of a rendered frame or look at the
 * recorded faults. The cache answers a failed load with a null texture and no fault; faults arise
 * from a sprite whose file is missing and from drawing a picture whose data is cut short.
 * Asynchronous loads complete while the director runs a frame, so their tests must run one before
 * looking at results.
 */
#include "platform/render/TextureCache.h"

#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using test_support::pixelAt;
using test_support::Rgba;

class TextureCacheTest : public test_support::SceneTest {
protected:
    TextureCache& cache() { return director().textures(); }

    /// Shows the texture over the whole picture and gives the colour at its centre.
    Rgba shown(Ref<Texture> texture) {
        // Clearing the scene first leaves this sprite as its sole child, so a case cannot read the
        // colour left by the case before it.
        scene->removeAllChildren();
        auto sprite = make<Sprite>(std::move(texture));
        sprite->setPosition(kSide / 2, kSide / 2);
        scene->addChild(sprite);
        return pixelAt(render(), 32, 32);
    }
};

TEST_F(TextureCacheTest, LoadsPngAndJpegByName) {
    struct Case {
        const char* name;
        Rgba colour;
        int tolerance;
    };
    // JPEG is lossy, so the green picture gets a tolerance of 6, while the PNG colours must match
    // exactly.
    const Case cases[] = {{"red.png", {255, 0, 0, 255}, 0},
                          {"half.png", {0, 0, 255, 128}, 0},
                          {"green.jpg", {0, 200, 0, 255}, 6}};
    for (const Case& test : cases) {
        writePicture(test.name, test_support::solid(6, 4, test.colour));
        const Ref<Texture> texture = cache().addImage(test.name);
        ASSERT_TRUE(texture) << test.name;
        EXPECT_EQ(texture->width(), 6);
        EXPECT_EQ(texture->height(), 4);
        EXPECT_EQ(cache().addImage(test.name), texture) << "loaded once";
        // The half-transparent picture is seen blended over the black scene: blue becomes 255 *
        // 128 / 255 = 128, and the frame itself stays opaque.
        const Rgba over = test.colour.a == 255 ? test.colour : Rgba{0, 0, 128, 255};
        EXPECT_TRUE(test_support::near(shown(texture), over, test.tolerance)) << test.name << shown(texture);
    }
    EXPECT_TRUE(faults().empty());
}

TEST_F(TextureCacheTest, AMissingOrDamagedPictureGivesNothingSilently) {
    writeAsset("damaged.png", "not a picture at all");
    // A failed load leaves no entry behind, so find() gives nothing afterwards either.
    for (const char* name : {"absent.png", "damaged.png", "absent.jpg"}) {
        EXPECT_FALSE(cache().addImage(name)) << name;
        EXPECT_FALSE(cache().find(name)) << name;
    }
    EXPECT_TRUE(faults().empty()) << "callers may try another name";
}

TEST_F(TextureCacheTest, APictureDamagedAfterItsHeaderIsAFaultWhenShown) {
    writePicture("whole.png", test_support::solid(16, 16, {10, 20, 30, 255}));
    const auto whole = readAsset("whole.png");
    ASSERT_TRUE(whole);
    // Half of the bytes keep the header, and with it the size, but lose part of the pixel data.
    writeAsset("cut.png", std::string(whole->begin(), whole->begin() + whole->size() / 2));
    const Ref<Texture> texture = cache().addImage("cut.png");
    ASSERT_TRUE(texture) << "the header is sound";
    // Drawing needs the pixels, so the damage comes to light here and not in addImage().
    shown(texture);
    EXPECT_EQ(faults(), std::vector<std::string>{"damaged picture cut.png"});
}

TEST_F(TextureCacheTest, AMissingSpritePictureIsAFaultAndDrawsNothing) {
    // Unlike addImage(), fromFile() still gives a sprite for a missing file, so the caller can
    // place and draw it without a check; the fault names the file.
    auto sprite = Sprite::fromFile("absent.png");
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    EXPECT_EQ(test_support::inkIn(render(), {0, 0, kSide, kSide}, test_support::kBlack), 0);
    EXPECT_EQ(faults(), std::vector<std::string>{"missing picture absent.png"});
}

TEST_F(TextureCacheTest, AsynchronousLoadsCompleteOnALaterFrame) {
    writePicture("late.png", test_support::solid(2, 2, {1, 2, 3, 255}));
    std::vector<std::pair<std::string, Ref<Texture>>> completed;
    // Each callback copies the name pointer, which stays valid because it points to a literal, and
    // refers to the list, which outlives the frame run below.
    const auto note = [&](const char* name) {
        return [&completed, name](Ref<Texture> texture) { completed.emplace_back(name, std::move(texture)); };
    };
    cache().addImageAsync("late.png", note("late.png"));
    cache().addImageAsync("absent.png", note("absent.png"));
    EXPECT_TRUE(completed.empty()) << "nothing completes inside the call";

    director().runFrame();
    // One frame completes both loads in the order they were asked for, the failed one with a null
    // texture. The size is asserted first because the lines below index the list.
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0].first, "late.png");
    EXPECT_TRUE(completed[0].second);
    EXPECT_EQ(completed[0].second, cache().find("late.png"));
    EXPECT_FALSE(completed[1].second);
}

TEST_F(TextureCacheTest, ALoadAskedForInACompletionWaitsForTheNextFrame) {
    writePicture("a.png", test_support::solid(1, 1, {9, 9, 9, 255}));
    int done = 0;
    cache().addImageAsync("a.png", [&](Ref<Texture>) {
        ++done;
        // The picture is already loaded by now, yet this callback must wait; if it ran in the same
        // frame, the first count would be 2.
        cache().addImageAsync("a.png", [&](Ref<Texture>) { ++done; });
    });
    director().runFrame();
    EXPECT_EQ(done, 1);
    director().runFrame();
    EXPECT_EQ(done, 2);
}

TEST_F(TextureCacheTest, ALargePictureIsUploadedInBandsAsItWouldBeWhole) {
    // Tall enough for three bands: its colours change within and across them, with a clear strip and a
    // see-through corner that its coverage must find where they are.
    constexpr int kWidth = 256, kHeight = 1100;
    Bitmap picture = test_support::solid(kWidth, kHeight, test_support::kRed);
    test_support::paint(picture, {0, 500, kWidth, 560}, test_support::kGreen);
    test_support::paint(picture, {0, 600, kWidth, 40}, {0, 0, 0, 0});
    test_support::paint(picture, {0, 1050, kWidth, 50}, test_support::kBlue);
    test_support::paint(picture, {200, 1070, 56, 30}, {0, 0, 255, 128});
    writePicture("tall.png", picture);
    const Ref<Texture> texture = cache().addImage("tall.png");
    ASSERT_TRUE(texture);

    struct Case {
        Rect region;
        Rgba shown;
    };
    const Case cases[] = {{{0, 0, 64, 64}, test_support::kRed},
                          {{0, 440, 64, 64}, test_support::kRed},
                          {{0, 530, 64, 64}, test_support::kGreen},
                          {{0, 980, 64, 64}, test_support::kGreen},
                          {{0, 1036, 64, 64}, test_support::kBlue}};
    for (const Case& test : cases) {
        scene->removeAllChildren();
        auto sprite = make<Sprite>(texture, test.region);
        sprite->setPosition(kSide / 2, kSide / 2);
        scene->addChild(sprite);
        // The region fills the 64 by 64 scene and y counts up from the bottom, so y 48 lies about
        // 16 rows below the region's top. The last case reads near picture row 1036 + 16 = 1052,
        // just inside the blue that starts at 1050.
        EXPECT_EQ(pixelAt(render(), 32, 48), test.shown) << test.region.y;
    }
    ASSERT_TRUE(texture->coverage());
    // Coverage worked out from the undivided bitmap is the yardstick: a band placed at the wrong
    // row would shift the clear strip or the corner and show up as differing cells.
    const Coverage whole(picture);
    ASSERT_EQ(texture->coverage()->rows, whole.rows);
    for (int row = 0; row < whole.rows; ++row) {
        for (int column = 0; column < whole.columns; ++column)
            EXPECT_EQ(texture->coverage()->at(column, row), whole.at(column, row)) << column << ", " << row;
    }
    EXPECT_TRUE(faults().empty());
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatSpritesShow) {
    writePicture("kept.png", test_support::solid(1, 1, {1, 1, 1, 255}));
    writePicture("dropped.png", test_support::solid(1, 1, {1, 1, 1, 255}));
    auto sprite = make<Sprite>(cache().addImage("kept.png"));
    // The returned reference is dropped at once, leaving the cache as the sole holder, whereas the
    // sprite above still holds the first texture.
    cache().addImage("dropped.png");
    cache().removeUnused();
    EXPECT_TRUE(cache().find("kept.png"));
    EXPECT_FALSE(cache().find("dropped.png"));
}

}  // namespace
