#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/dialog/DialogView.h"
#include "engine_appl/display/Layout.h"
#include "engine_appl/hero/HeroFixture.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr int kQuestionFrame = 20;
constexpr int kHighlightFrame = 22;
constexpr int kUnderlinePart = 1;  ///< Under a finger's caption; the glow about it is a soft light.
constexpr int kPanelPart = 0;
constexpr int kTextPart = 1;
constexpr int kHudPieces = 1;
constexpr int kJoystickPad = 24;
constexpr int kPlayHeight = 520;

bool overlap(const Rect& a, const Rect& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

/// The game's own dialogue boxes and HUD, laid out at the play sizes of a wide and a narrower screen.
class DialogOverHud : public hero_test::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ASSERT_TRUE(display->resLoadUI(1, display->uiSet1, true));
        ASSERT_TRUE(display->resLoadUI(2, display->uiSet2, true));
    }

    void playAt(int width) { playAt({static_cast<float>(width), static_cast<float>(kPlayHeight)}); }
    void playAt(platform::Size size) {
        setSurface(size, size);
        display->decWidth = static_cast<int16_t>(size.width);
        display->decHeight = static_cast<int16_t>(size.height);
    }

    /// What a box must leave in sight: the buttons at the lower right and the joystick's pad.
    std::vector<Rect> controls() const {
        std::vector<Rect> rects;
        for (const HudButton& button : kHudButtons) {
            if (button.anchor != HudAnchor::BottomRight) continue;
            if (const std::optional<Rect> rect = hudButtonRect(*display, button)) rects.push_back(*rect);
        }
        if (const std::optional<Point> stick = joystickCentre(*display)) {
            const Extent pad = Layout(display->uiSet2, kHudPieces, {}).size(kJoystickPad);
            rects.push_back(Rect::around(*stick, pad.width, pad.height));
        }
        return rects;
    }
};

TEST_F(DialogOverHud, AQuestionLeavesTheJoystickAndTheButtonsInSightAndHoldsItsLongestLine) {
    for (const int width : {925, 867}) {
        SCOPED_TRACE(width);
        playAt(width);
        const Layout question = centred(display->uiSet1, kQuestionFrame);
        const Extent size = question.size(kPanelPart);
        const Rect panel = Rect::around(question.at(kPanelPart), size.width, size.height);

        for (const HudButton& button : kHudButtons) {
            if (button.anchor != HudAnchor::BottomRight) continue;
            const std::optional<Rect> rect = hudButtonRect(*display, button);
            ASSERT_TRUE(rect) << button.part;
            EXPECT_FALSE(overlap(panel, *rect)) << "button part " << button.part;
        }
        const std::optional<Point> stick = joystickCentre(*display);
        ASSERT_TRUE(stick);
        const Extent pad = Layout(display->uiSet2, kHudPieces, {}).size(kJoystickPad);
        EXPECT_FALSE(overlap(panel, Rect::around(*stick, pad.width, pad.height)));

        // A question wraps at the screen's width less 116: its longest line stays on the panel.
        const int textLeft = question.at(kTextPart).x;
        EXPECT_GT(textLeft, panel.x1);
        EXPECT_LE(textLeft + width - 116, panel.x2);
        EXPECT_GE(panel.y1, 0);
    }
}

// The play sizes of the surfaces the game is tried on: 1280x720 and 640x360, 800x480, 1184x720 and 320x240.
TEST_F(DialogOverHud, AChoiceLeavesTheControlsInSightAndHoldsItsOptionsOnItsPanel) {
    constexpr platform::Size kPlaySizes[] = {{925, 520}, {867, 520}, {987, 600}, {867, 650}};
    constexpr int kOptions = 3;
    // An option's touch area, from its part.
    constexpr Point kAreaLead{-20, -20};
    constexpr Extent kOptionArea{300, 40};
    constexpr int kTitleLine = 27;  ///< The box's text size: the title's line is at least that high.
    for (const platform::Size size : kPlaySizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        playAt(size);
        const std::vector<Rect> hud = controls();
        ASSERT_EQ(hud.size(), 6u) << "five buttons and the joystick";
        const Layout choice = centred(display->uiSet1, kChoiceFrame);
        const Extent extent = choice.size(kPanelPart);
        const Rect panel = Rect::around(choice.at(kPanelPart), extent.width, extent.height);
        EXPECT_GE(panel.y1, 0);
        for (const Rect& control : hud)
            EXPECT_FALSE(overlap(panel, control)) << control.x1 << "," << control.y1;

        int above = choice.at(kTextPart).y + kTitleLine;  // the text part is the top of the title's line
        for (int i = 0; i < kOptions; ++i) {
            const Point at = choice.at(kFirstOptionPart + i) + kAreaLead;
            const Rect area{at.x, at.y, at.x + kOptionArea.width, at.y + kOptionArea.height};
            EXPECT_GT(area.y1, above) << "option " << i << " lies below the text and the option before it";
            EXPECT_TRUE(area.x1 > panel.x1 && area.x2 < panel.x2 && area.y2 <= panel.y2) << "option " << i;
            above = area.y2 - 1;
            // The line under a finger's option stays on the panel too.
            const Layout highlight(display->uiSet1, kHighlightFrame, choice.at(kFirstOptionPart + i));
            const Extent line = highlight.size(kUnderlinePart);
            const Rect underline = highlight.around(kUnderlinePart, line.width, line.height);
            EXPECT_TRUE(underline.x1 >= panel.x1 && underline.x2 <= panel.x2 && underline.y2 <= panel.y2)
                << "option " << i;
        }
    }
}

// Every piece of a box is drawn a shade short of opaque, so a band of one layer lets the HUD beneath show
// through: each point of the talk band lies under two of its pictures at least.
TEST_F(DialogOverHud, TheTalkBandCoversTheHudTwiceOver) {
    platform::Node& container =
        Ovin::childContainer(Ovin::childContainer(*scene, TAG_POPUP, 0), TAG_POPUP_DIALOG, 0);
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Dialog& dialog = Dialog::getInstance();
    for (const int width : {925, 867}) {
        SCOPED_TRACE(width);
        playAt(width);
        dialog.alert(std::to_string(width) + "：客官，来看看吧！南来北往的好货都在这儿。", DIALOG_STYLE_TALK);
        dialog.draw(gfx);
        std::vector<Rect> pictures;
        for (const auto& node : container.children()) {
            if (!dynamic_cast<platform::Sprite*>(node.get())) continue;
            const platform::Size size = node->contentSize();
            const float w = size.width * node->scaleX(), h = size.height * node->scaleY();
            const float left = node->position().x - node->anchorPoint().x * w;
            const float bottom = node->position().y - node->anchorPoint().y * h;
            // Engine y grows upward; the box is laid out downward from the top.
            pictures.push_back({static_cast<int>(std::ceil(left)),
                                static_cast<int>(std::ceil(kPlayHeight - bottom - h)),
                                static_cast<int>(left + w), static_cast<int>(kPlayHeight - bottom)});
        }
        const int top = dialog.boxY;
        const int bottom = dialog.boxY + dialog.textHeight + 5;
        int thin = 0;
        for (int y = top + 1; y < bottom - 1; y += 3) {
            for (int x = 1; x < width - 1; x += 3) {
                const auto covering = std::ranges::count_if(
                    pictures, [&](const Rect& r) { return r.x1 <= x && x < r.x2 && r.y1 <= y && y < r.y2; });
                if (covering < 2) ++thin;
            }
        }
        EXPECT_EQ(thin, 0);
        dialog.resetDialog();
    }
}

}  // namespace
