// What a frame of the game costs the engine: every frame throws away the nodes of the last one and makes
// 1000 sprites and 50 labels anew, as the game's drawing does. `runFrame` is all the CPU work before OpenGL;
// `present` is the OpenGL work of the same frame, which is measured in real time.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "platform/text/Label.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;

constexpr Size kDesign{960, 640};
constexpr int kSprites = 1000;
constexpr int kLabels = 50;
constexpr int kAtlasSide = 256;
constexpr int kCell = 32;
constexpr float kFontSize = 18;

/// A texture of 64 cells of 32 pixels, as the game's pictures hold many frames in one file.
Ref<Texture> atlas(uint8_t shade) {
    Bitmap picture = test_support::solid(kAtlasSide, kAtlasSide, {shade, 128, 64, 255});
    for (int y = 0; y < kAtlasSide; y += 2) picture.at(0, y)[3] = 0;
    return make<Texture>(std::move(picture));
}

constexpr std::array kTexts{"生命",       "攻击力 128", "第3关", "金币 × 2500",
                            "技能冷却中", "LV.5~8",     "防御",  "任务完成"};

class Frame {
public:
    /// The figures come from `figureSheets` textures, as those of a busy map come from several pictures.
    Frame(const std::filesystem::path& assets, int figureSheets) {
        for (int sheet = 0; sheet < figureSheets; ++sheet) {
            figureSheets_.push_back(atlas(static_cast<uint8_t>(200 + sheet)));
        }
        std::filesystem::create_directories(assets);
        std::filesystem::remove(assets / "font.ttf");
        std::filesystem::create_symlink("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                        assets / "font.ttf");
        setAssetFolder(assets.string());
        director().setFrameSize(kDesign);
        director().setDesignResolutionSize(kDesign);
        director().runWithScene(scene_);
        scene_->addChild(map_);
        scene_->addChild(figures_);
        scene_->addChild(texts_);
    }
    Frame(const Frame&) = delete;
    ~Frame() { director().end(); }

    /// Makes the frame's nodes, as the game does before each draw, then runs the frame.
    void run(int frame) {
        map_->removeAllChildren();
        figures_->removeAllChildren();
        texts_->removeAllChildren();
        for (int i = 0; i < kSprites; ++i) {
            const int cell = (i * 7 + frame) % 64;
            const Rect region{static_cast<float>(cell % 8 * kCell), static_cast<float>(cell / 8 * kCell),
                              kCell, kCell};
            // The map's tiles below, the figures over them.
            const bool tile = i < kSprites / 2;
            const Ref<Texture>& figures = figureSheets_[i / 7 % figureSheets_.size()];
            auto sprite = make<Sprite>(tile ? tiles_ : figures, region);
            sprite->setPosition(static_cast<float>((i * 37 + frame) % 960),
                                static_cast<float>((i * 53) % 640));
            if (!tile) sprite->setFlipX(i % 2 == 0);
            (tile ? map_ : figures_)->addChild(sprite, (i * 53) % 640);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = make<Label>(
                std::string(kTexts[i % kTexts.size()]) + std::to_string((frame + i) % 100), kFontSize);
            label->setPosition(static_cast<float>(40 + i % 10 * 90), static_cast<float>(40 + i / 10 * 120));
            label->setColor(Color::fromRgb(0xFFE0A0));
            texts_->addChild(label);
        }
        director().runFrame();
    }

private:
    Ref<Node> scene_ = make<Node>();
    Ref<Node> map_ = make<Node>();
    Ref<Node> figures_ = make<Node>();
    Ref<Node> texts_ = make<Node>();
    Ref<Texture> tiles_ = atlas(40);
    std::vector<Ref<Texture>> figureSheets_;
};

std::filesystem::path benchAssets() {
    return std::filesystem::temp_directory_path() / "paperblade-bench-assets";
}

void BM_FrameBeforeOpenGl(benchmark::State& state) {
    Frame frame(benchAssets(), static_cast<int>(state.range(0)));
    int count = 0;
    for (int warm = 0; warm < 10; ++warm) frame.run(count++);
    for (auto _ : state) frame.run(count++);
    state.counters["batches"] = director().drawCalls();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}
BENCHMARK(BM_FrameBeforeOpenGl)->Unit(benchmark::kMillisecond)->ArgName("figureSheets")->Arg(1)->Arg(8);

void BM_FramePresented(benchmark::State& state) {
    if (!test_support::makeGlContextCurrent()) {
        state.SkipWithError("no headless OpenGL ES 2 context");
        return;
    }
    // A headless context has no window: the frame goes to a framebuffer of the surface's size.
    GLuint canvas = 0, framebuffer = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(kDesign.width),
                 static_cast<GLsizei>(kDesign.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);

    Frame frame(benchAssets(), 1);
    int count = 0;
    for (int warm = 0; warm < 10; ++warm) {
        frame.run(count++);
        director().present();
    }
    for (auto _ : state) {
        frame.run(count++);
        director().present();
        // Software drivers draw on threads of their own; the frame is done when they are.
        glFinish();
    }
    state.counters["batches"] = director().drawCalls();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &canvas);
}
BENCHMARK(BM_FramePresented)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
