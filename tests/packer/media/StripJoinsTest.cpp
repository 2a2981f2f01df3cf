// Strips of scenery laid edge to edge along a row of a map overlap by their margins. Where two meet, the
// texels that both draw must agree, or the join shows as a line across the ground or the wall. Each case
// compiles one strip from the game's own scenery and lays its picture over itself one pitch on.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "packer/core/Files.h"
#include "packer/media/ContentFolder.h"
#include "packer/media/SpriteReader.h"
#include "packer/steps/Steps.h"
#include "platform/render/Bitmap.h"

namespace {

using packer::ContentFolder;

constexpr int kLineStep = 24;  ///< A channel that moves this much where two strips meet reads as a line.
constexpr double kMostDisagreeing = 0.03;  ///< Smoothing may differ on this share of the overlap's texels.

std::string sceneryFile(const std::string& name) {
    return packer::readFile(std::string(PAPERBLADE_CONTENT) + "/figures/scenery/" + name);
}

/// The shape `piece` as its scenery file writes it, from its name to the next shape.
std::string shapeText(const std::string& file, const std::string& piece) {
    const std::string text = sceneryFile(file);
    const size_t start = text.find("\n  " + piece + ":\n");
    if (start == std::string::npos) return {};
    size_t end = start + 1;
    do {
        end = text.find('\n', end + 1);
    } while (end != std::string::npos && end + 4 < text.size() && text.compare(end + 1, 4, "    ") == 0);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

/// One channel of `top` drawn over `bottom`, as the renderer blends a picture over what lies beneath it.
int over(const uint8_t* top, const uint8_t* bottom, int c) {
    return (top[c] * top[3] + bottom[c] * bottom[3] * (255 - top[3]) / 255) / 255;
}

/// The texel as it shows alone, over black.
int alone(const uint8_t* texel, int c) {
    return texel[c] * texel[3] / 255;
}

/// Whichever of the two is drawn last, the join shows what the one beneath shows by itself.
bool agree(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(over(a, b, c) - alone(b, c)) >= kLineStep) return false;
        if (std::abs(over(b, a, c) - alone(a, c)) >= kLineStep) return false;
    }
    return true;
}

struct Strip {
    const char* file;
    const char* piece;
    int pitch;  ///< How far apart the maps set it along a row, in pixels.
};

TEST(StripJoins, StripsAgreeWhereTheNextOneOverlapsThem) {
    const Strip strips[] = {
        {"grounds-and-props.yaml", "valley-track", 640}, {"grounds-and-props.yaml", "bamboo-thicket", 640},
        {"bamboo-backdrop.yaml", "bamboo-grove", 960},   {"snow-pass.yaml", "pass-hall-pillars", 640},
        {"snow-pass.yaml", "pass-bank-hall", 640},       {"snow-pass.yaml", "pass-ground-hall", 640},
    };
    for (const Strip& strip : strips) {
        SCOPED_TRACE(strip.piece);
        const std::string shape = shapeText(strip.file, strip.piece);
        ASSERT_FALSE(shape.empty());
        const ContentFolder folder;
        folder.add("figures/scenery.yaml", sceneryFile("scenery.yaml"));
        folder.add("figures/strip.yaml",
                   fmt::format("shapes:\n{}\n---\nfigure: {}\nclass: 5\nposes: scenery\n"
                               "look: {{piece: {}}}\n",
                               shape, strip.piece, strip.piece));
        folder.add("maps/row.yaml", fmt::format("map: 1\nbuildings: [{}]\n", strip.piece));
        packer::Build build = folder.build();
        packer::compileFigures(build);
        build.images.pack(build.cache, build.output);

        const int figure = build.symbols.lookUp({}, std::string("figure.") + strip.piece);
        const auto patch =
            packer::test::readSpriteFile(folder.output(fmt::format("{}.cedS", figure))).patches.at(0);
        const std::string png = folder.output(fmt::format("{}.png", patch.image));
        const auto sheet =
            platform::Bitmap::decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
        ASSERT_TRUE(sheet);
        ASSERT_EQ(patch.rotation, 0);
        const int overlap = patch.width - strip.pitch;
        ASSERT_GT(overlap, 0);

        int disagreeing = 0;
        for (int y = patch.y; y < patch.y + patch.height; ++y) {
            for (int x = patch.x; x < patch.x + overlap; ++x)
                if (!agree(sheet->at(x, y), sheet->at(x + strip.pitch, y))) ++disagreeing;
        }
        EXPECT_LE(disagreeing, static_cast<int>(kMostDisagreeing * overlap * patch.height))
            << "of " << overlap * patch.height;
    }
}

}  // namespace
