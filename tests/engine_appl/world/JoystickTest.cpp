#include <gtest/gtest.h>

#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Graphics.h"
#include "engine_base/Image.h"
#include "platform/render/Texture.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr int kPicture = 1;

/// The joystick's frame among the HUD's pieces: its base is part 24, its knob part 10 at rest and 11 while
/// held. Each module is a 10-pixel strip of its own along the picture, so a sprite tells which part it shows.
class JoystickTest : public testing::Test {
protected:
    JoystickTest() {
        display.decWidth = 800;
        display.decHeight = 480;
        display.drawImg.resize(kPicture + 1);
        display.drawImg[kPicture] =
            platform::make<Ovin::Image>(platform::make<platform::Texture>(platform::Bitmap(256, 16)));
        Frame joystick;
        for (int part = 0; part <= 24; ++part) {
            display.nDrawPos.push_back({.image = kPicture, .sourceX = part * 10, .width = 10, .height = 10});
            joystick.parts.push_back({.offset = {0, 0}, .module = part});
        }
        display.frames = {Frame{}, joystick};
        display.uiSet2.id = 2;
        display.uiSet2.frameList = {0, 1};
        world.screenRect = {0, 0, 800, 480};
        target = platform::make<platform::Node>();
        gfx.target = target.get();
    }

    /// The part that each sprite shows, in drawing order.
    std::vector<int> partsDrawn() const {
        std::vector<int> parts;
        for (const auto& child : target->children()) {
            const auto* sprite = dynamic_cast<const platform::Sprite*>(child.get());
            if (sprite != nullptr) parts.push_back(static_cast<int>(sprite->textureRect().x) / 10);
        }
        return parts;
    }

    Vekdisp display;
    Games world{1};
    Ovin::Graphics gfx;
    platform::Ref<platform::Node> target;
};

TEST_F(JoystickTest, WithoutAFingerTheKnobRestsOnTheBase) {
    world.drawyaogan(gfx, 120, 360);
    ASSERT_EQ(partsDrawn(), (std::vector<int>{24, 10}));
    const auto& children = target->children();
    EXPECT_EQ(children[0]->position(), children[1]->position());
}

}  // namespace
