/*
 * Tests loading pictures by name, the texture cache behind that and the sprites made from a
 * picture. The fixture writes its pictures into the temporary folder, which is also the asset
 * folder, so a bare name loads from there. Sizes serve as fingerprints: they tell which file was
 * loaded. Faults are checked as well, since a quiet fallback and a reported failure can both end
 * in a plain return value.
 */
#include "engine_base/Image.h"

#include <gtest/gtest.h>

#include "Drawn.h"
#include "TempFolder.h"
#include "engine_base/Graphics.h"
#include "platform/render/Bitmap.h"
#include "platform/system/Director.h"

namespace {

class ImageTest : public engine_base_test::TempFolderTest {
protected:
    // The director is ended first, while the test's folder still exists; the base class then
    // deletes the folder.
    void TearDown() override {
        platform::director().end();
        TempFolderTest::TearDown();
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void writePicture(const std::string& name, int width, int height) const {
        platform::Bitmap picture(width, height);
        std::fill(picture.pixels.begin(), picture.pixels.end(), 0xFF);
        ASSERT_TRUE(picture.savePng(pathOf(name).string()));
    }
};

TEST_F(ImageTest, FallsBackFromPngToJpg) {
    // The decoder goes by content, so a PNG stands in for the JPEG.
    writePicture("346.jpg", 12, 10);
    writePicture("347.png", 30, 20);
    writePicture("347.jpg", 12, 10);
    struct Case {
        const char* base;
        int width;
        int height;
    };
    // 346 exists only as .jpg and must fall back. 347 exists in both forms, and 30 by 20 shows
    // that the PNG wins.
    for (const Case c : {Case{"346", 12, 10}, {"347", 30, 20}}) {
        const auto image = Ovin::Image::createImagePngJpg(c.base);
        ASSERT_TRUE(image) << c.base;
        EXPECT_EQ(image->getw(), c.width) << c.base;
        EXPECT_EQ(image->geth(), c.height) << c.base;
    }
    EXPECT_TRUE(platform::faults().empty());
}

TEST_F(ImageTest, AMissingPictureGivesNoHandleAndAFault) {
    EXPECT_FALSE(Ovin::Image::createImagePngJpg("999"));
    EXPECT_FALSE(Ovin::Image::createImage("last.png"));
    EXPECT_FALSE(platform::faults().empty());
}

TEST_F(ImageTest, AHandleWithoutTextureHasNoSize) {
    const Ovin::Image empty;
    EXPECT_EQ(empty.getw(), 0);
    EXPECT_EQ(empty.geth(), 0);
}

TEST_F(ImageTest, FreeingTakesThePictureOutOfTheCache) {
    writePicture("bigmap.png", 4, 4);
    const auto image = Ovin::Image::createImage("bigmap.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(platform::director().textures().find("bigmap.png"));
    Ovin::Image::freeImage("bigmap.png");
    EXPECT_FALSE(platform::director().textures().find("bigmap.png"));
    // The handle keeps its own texture.
    EXPECT_EQ(image->getw(), 4);

    // Freeing a name that was never loaded does nothing and reports no fault.
    Ovin::Image::freeImage("never-loaded.png");
    EXPECT_TRUE(platform::faults().empty());
}

TEST_F(ImageTest, GreySpritesKeepAlphaAndWeighTheChannels) {
    platform::Bitmap source(2, 1);
    // Two RGBA pixels, a half-transparent one and an opaque pure blue.
    const uint8_t pixels[] = {200, 100, 50, 128, 0, 0, 255, 255};
    std::copy(std::begin(pixels), std::end(pixels), source.pixels.begin());
    Ovin::Image image(platform::make<platform::Texture>(2, 1, [source] { return source; }));

    const auto grey = Ovin::Graphics::createGraySprite(image, {0, 0, 2, 1});
    ASSERT_NE(grey->texture(), nullptr);
    const platform::Bitmap greyed = grey->texture()->pixels();
    // 0.3 x 200 + 0.59 x 100 + 0.11 x 50 = 124.5, and 0.11 x 255 = 28.05.
    EXPECT_EQ(std::vector<uint8_t>(greyed.pixels.begin(), greyed.pixels.end()),
              (std::vector<uint8_t>{124, 124, 124, 128, 28, 28, 28, 255}));
}

TEST_F(ImageTest, NormalSpritesShowTheRegionScaled) {
    Ovin::Image image(platform::make<platform::Texture>(8, 8, [] { return platform::Bitmap(8, 8); }));
    const auto sprite = Ovin::Graphics::createNormalSprite(image, {2, 2, 4, 2}, -2, 3);
    // The region of 4 by 2 becomes 8 by 6: the minus sign of the scale does not reach the size.
    EXPECT_EQ(sprite->contentSize().width, 8);
    EXPECT_EQ(sprite->contentSize().height, 6);

    sprite->setPosition(50, 50);
    sprite->setFlipX(true);
    const auto list = engine_base_test::recorded({100, 100}, [&] { sprite->visit(); });
    ASSERT_EQ(list.batchCount, 1);
    // Centred on its position, at the scaled size.
    const auto bounds = engine_base_test::boundsOf(engine_base_test::usedBatches(list));
    // Half of 8 by 6 is 4 by 3, so the edges lie at 50 - 4 = 46 and 50 - 3 = 47.
    EXPECT_EQ(bounds.low, (platform::Point{46, 47}));
    EXPECT_EQ(bounds.high, (platform::Point{54, 53}));
}

}  // namespace
