#pragma once

#include <functional>
#include <memory>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "support/SceneTest.h"

/// A world on a rendered screen of `kWidth` by `kHeight`, which is also the display's design size.
class ViewFixture : public test_support::SceneTest {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 120;

    void SetUp() override {
        SceneTest::SetUp();
        setSurface({kWidth, kHeight}, {kWidth, kHeight});
        display.decWidth = kWidth;
        display.decHeight = kHeight;
        world = makeWorld(1);
    }

    /// Renders one frame whose painting is `paint`; the screen is red beneath it.
    platform::Bitmap renderWith(const std::function<void(Ovin::Graphics&)>& paint) {
        scene->removeAllChildren();
        scene->addChild(
            test_support::solidSprite(test_support::kRed, kWidth + kHeight, {kWidth / 2, kHeight / 2}));
        scene->addChild(platform::make<test_support::PaintedNode>([&](platform::Node&) { paint(gfx); }));
        return render();
    }

    /// A pixel in game coordinates, with y downward.
    static test_support::Rgba at(const platform::Bitmap& picture, int x, int y) {
        return test_support::pixelAt(picture, x, kHeight - 1 - y);
    }

    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Vekdisp display;
    std::unique_ptr<Games, void (*)(Games*)> world{nullptr, nullptr};
};
