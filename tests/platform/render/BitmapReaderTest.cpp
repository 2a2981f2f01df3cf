// Pictures read a band of rows at a time must give exactly the rows that decoding them whole gives.
#include "platform/render/Bitmap.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

namespace {

using platform::Bitmap;
using platform::BitmapReader;

// 29 rows do not divide by 4: seven bands of four leave a last one of a single row, so a short
// final band is covered.
constexpr int kWidth = 37;
constexpr int kHeight = 29;

/// Colours and alpha that change along and across the rows, so that the writer picks every kind of row
/// filter somewhere.
Bitmap varied() {
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* pixel = picture.at(x, y);
            pixel[0] = static_cast<uint8_t>(x * 7 + y * 3);
            pixel[1] = static_cast<uint8_t>((x * x + y * 11) % 251);
            pixel[2] = static_cast<uint8_t>(y < kHeight / 2 ? 40 : x * y);
            // Every fifth column is fully clear yet keeps its colours, so a decoder that wiped the
            // colour under zero alpha would be noticed. Elsewhere alpha falls from 255 to 255 - 28
            // * 4 = 143.
            pixel[3] = static_cast<uint8_t>(x % 5 == 0 ? 0 : 255 - y * 4);
        }
    }
    return picture;
}

/// The picture as a file: PNG with `channels` of its four, or JPEG.
std::vector<uint8_t> encoded(const Bitmap& picture, int channels, bool jpeg = false) {
    std::vector<uint8_t> packed;
    for (size_t i = 0; i < picture.pixels.size(); i += Bitmap::kChannels) {
        packed.insert(packed.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                      picture.pixels.begin() + static_cast<std::ptrdiff_t>(i) + channels);
    }
    std::vector<uint8_t> file;
    // The lambda captures nothing, so that it converts to the plain function pointer the writer
    // takes; the vector comes in through the context instead. It appends because the writer may
    // hand over the file in several parts.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    constexpr int kQuality = 90;
    if (jpeg) {
        stbi_write_jpg_to_func(append, &file, picture.width, picture.height, channels, packed.data(),
                               kQuality);
    } else {
        stbi_write_png_to_func(append, &file, picture.width, picture.height, channels, packed.data(),
                               picture.width * channels);
    }
    return file;
}

/// All the rows, read `rows` at a time; nothing when a band fails.
std::optional<Bitmap> readInBands(std::vector<uint8_t> file, int rows) {
    const std::unique_ptr<BitmapReader> reader = BitmapReader::open(std::move(file));
    if (!reader) return std::nullopt;
    Bitmap whole(reader->width(), reader->height());
    while (reader->rowsRead() < reader->height()) {
        // Must be taken before next(), which moves rowsRead() on.
        const int top = reader->rowsRead();
        const std::optional<Bitmap> band = reader->next(rows);
        // An empty band counts as a failure, since a reader that made no progress would keep this
        // loop running for ever.
        if (!band || band->height == 0) return std::nullopt;
        std::copy(band->pixels.begin(), band->pixels.end(), whole.at(0, top));
    }
    return whole;
}

TEST(BitmapReader, BandsOfAnySizeGiveTheRowsOfTheWholeDecoding) {
    struct Case {
        const char* kind;
        std::vector<uint8_t> file;
    };
    const Bitmap picture = varied();
    const Case cases[] = {{"RGBA PNG, inflated as read", encoded(picture, 4)},
                          {"RGB PNG, decoded whole", encoded(picture, 3)},
                          {"JPEG, decoded whole", encoded(picture, 3, true)}};
    for (const Case& test : cases) {
        // The reference is the whole decoding and not the painted picture, because JPEG is lossy
        // and the files of three channels drop alpha.
        const std::optional<Bitmap> whole = Bitmap::decode(test.file);
        ASSERT_TRUE(whole) << test.kind;
        // Bands of 28 leave one row over, 29 ends exactly, and 1000 asks for more rows than there
        // are and must still give just the 29.
        for (const int rows : {1, 4, kHeight - 1, kHeight, 1000}) {
            const std::optional<Bitmap> read = readInBands(test.file, rows);
            ASSERT_TRUE(read) << test.kind << ", " << rows << " rows a band";
            EXPECT_EQ(read->width, whole->width);
            EXPECT_EQ(read->pixels, whole->pixels) << test.kind << ", " << rows << " rows a band";
        }
    }
    EXPECT_EQ(Bitmap::decode(encoded(picture, 4))->pixels, picture.pixels) << "the PNG keeps every texel";
}

TEST(BitmapReader, ADamagedPictureFailsOnceItsRowsRunOutAndStaysFailed) {
    const std::vector<uint8_t> file = encoded(varied(), 4);
    EXPECT_FALSE(BitmapReader::open({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}));
    // 20 bytes end inside the PNG header chunk, after the width and before the height.
    EXPECT_FALSE(BitmapReader::open(std::vector<uint8_t>(file.begin(), file.begin() + 20))) << "no header";

    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    const std::unique_ptr<BitmapReader> reader = BitmapReader::open(cut);
    ASSERT_TRUE(reader) << "the header is whole";
    EXPECT_EQ(reader->width(), kWidth);
    EXPECT_TRUE(reader->next(1)) << "the first row is there";
    // The request runs past the cut, and the reader must give nothing rather than the rows it
    // could still decode.
    EXPECT_FALSE(reader->next(kHeight));
    EXPECT_FALSE(reader->next(1)) << "and stays damaged";

    std::vector<uint8_t> garbled = file;
    // Flipping bits with a nonzero mask changes every byte in the range. The last 12 bytes, the
    // length of a PNG's closing chunk, stay as they were, so the file is damaged inside but not
    // shortened.
    for (size_t i = garbled.size() / 3; i < garbled.size() - 12; ++i) garbled[i] ^= 0x5A;
    EXPECT_FALSE(readInBands(garbled, 4)) << "garbled data";
}

}  // namespace
