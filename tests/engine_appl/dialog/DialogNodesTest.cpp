/*
 * Draws the shared Dialog into the popup container of a running scene and inspects the nodes it
 * leaves there: captions, black bands and sprites. The tests open a box with ask() or alert() and
 * call draw() themselves, since the nodes are built on drawing and the rolling styles move on with
 * the draws. The dialogue is one instance behind getInstance(), so tests that open a rolling text
 * free it at the end.
 */
#include <gtest/gtest.h>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "platform/render/Texture.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "support/SceneTest.h"

namespace {

/// A running scene with the dialogue's container, and a display with a world that draws into it.
class DialogNodesTest : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        setSurface({800, 480}, {800, 480});
        container = &Ovin::childContainer(Ovin::childContainer(*scene, TAG_POPUP, 0), TAG_POPUP_DIALOG, 0);
        display.decWidth = 800;
        display.decHeight = 480;
        display.state = STATE_SELECT_RECORD;
        display.game = makeWorld(1);
    }

    // Answers counted references, so a label taken here can still be read after the dialogue has
    // dropped it from the container.
    std::vector<platform::Ref<platform::Label>> labels() const {
        std::vector<platform::Ref<platform::Label>> found;
        for (const auto& node : container->children())
            if (auto* label = dynamic_cast<platform::Label*>(node.get())) found.emplace_back(label);
        return found;
    }

    /// The black rectangles of the box, as they lie on the screen: {bottom, height} in engine pixels.
    std::vector<std::pair<float, float>> blackBands() const {
        // The container itself moves as the text rolls, so its height is added to the node's own
        // to get the place on the screen.
        std::vector<std::pair<float, float>> found;
        for (const auto& node : container->children())
            if (dynamic_cast<platform::ColorLayer*>(node.get()))
                found.emplace_back(container->position().y + node->position().y, node->contentSize().height);
        return found;
    }

    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Vekdisp display;
    platform::Node* container = nullptr;
};

TEST_F(DialogNodesTest, TheSameTextOverBuiltNodesOnlyUpdatesThem) {
    Dialog& dialog = Dialog::getInstance();
    // Nothing has been drawn yet, so there are no nodes to keep. The same question asked again
    // after draw() keeps them, and a different one turns the flag off.
    dialog.ask("删除此存档？");
    EXPECT_FALSE(dialog.keepNodes);
    dialog.draw(gfx);
    ASSERT_FALSE(container->children().empty());
    dialog.ask("删除此存档？");
    EXPECT_TRUE(dialog.keepNodes);
    dialog.ask("覆盖此存档？");
    EXPECT_FALSE(dialog.keepNodes);
}

TEST_F(DialogNodesTest, APauseRebuildsTheBoxAndLeavesItsOldNodesAlone) {
    Dialog& dialog = Dialog::getInstance();
    dialog.ask("删除此存档？");
    dialog.draw(gfx);
    const std::vector<platform::Ref<platform::Label>> before = labels();
    ASSERT_GE(before.size(), 3u);  // the question and its two answers
    std::vector<platform::Color> colours;
    for (const auto& label : before) colours.push_back(label->color());

    // Hiding empties the container and holds back draw() until the resume. The labels saved above
    // are still alive, so their colours would show it if lighting an answer still reached them.
    display.hideNotify();
    EXPECT_TRUE(container->children().empty());
    dialog.highlightKey = KEY_SOFT_RIGHT;  // a finger on an answer lights its caption
    dialog.draw(gfx);
    EXPECT_TRUE(container->children().empty());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->color(), colours[i]) << before[i]->text();

    display.Qor_turnStatus(Vekdisp::kResume);
    dialog.draw(gfx);
    EXPECT_EQ(labels().size(), before.size());
}

TEST_F(DialogNodesTest, TheRollingTextLiesOnABlackThatCoversTheWholeScreenAllAlong) {
    Dialog& dialog = Dialog::getInstance();
    dialog.alert("一|二|三", DIALOG_STYLE_SCROLL);
    dialog.draw(gfx);
    using Band = std::pair<float, float>;
    EXPECT_EQ(blackBands(), std::vector<Band>{Band(0, 480)});
    for (int frame = 0; frame < 50; ++frame) dialog.draw(gfx);
    ASSERT_GT(container->position().y, 40) << "the text has rolled up";
    // The container has risen by more than 40, so the black has to sink by as much inside it to
    // stay at 0 on the screen.
    EXPECT_EQ(blackBands(), std::vector<Band>{Band(0, 480)}) << "but not the black";
    dialog.resetDialog();

    dialog.alert("一", DIALOG_STYLE_SCROLL_HALF);
    // Heights here count up from the bottom: the band's lower edge at 370 lies at 480 - 370 = 110,
    // and its height is 370 - 150 = 220.
    dialog.draw(gfx);
    // The band from 150 to 370 hides the middle of the figure behind the text.
    EXPECT_EQ(blackBands(), (std::vector<Band>{Band(0, 480), Band(110, 220)}));
    dialog.freeDialog();
}

TEST_F(DialogNodesTest, TheHalfScreenRollShowsTheMapsSecondFigureMoving) {
    constexpr int kPicture = 0;
    display.drawImg = {
        platform::make<Ovin::Image>(platform::make<platform::Texture>(platform::Bitmap(64, 64)))};
    // The three picture parts start at different x, so the texture rectangle of the sprite tells
    // which frame is shown.
    for (int x : {0, 16, 32})
        display.nDrawPos.push_back({.image = kPicture, .sourceX = x, .width = 16, .height = 16});
    display.frames.clear();
    for (int module = 0; module < 3; ++module)
        display.frames.push_back({.parts = {{.offset = {}, .module = module}}});
    display.keyFrameData = {{{0}}, {{0, 1, 2}}};  // The second figure walks over frames 0 to 2.
    display.game->mapObjectTables[kActorTable] = {0, 1};

    Dialog& dialog = Dialog::getInstance();
    dialog.alert("一", DIALOG_STYLE_SCROLL_HALF);
    std::vector<float> shownFrom;
    for (int frame = 0; frame < 3; ++frame) {
        // The figure takes a step for each 2 the world's clock moves on: 0, 2 and 4 show frames 0,
        // 1 and 2, at x 0, 16 and 32.
        display.game->status[0] = 2 * frame;
        dialog.draw(gfx);
        int sprites = 0;
        for (const auto& node : container->children()) {
            if (auto* sprite = dynamic_cast<platform::Sprite*>(node.get())) {
                ++sprites;
                shownFrom.push_back(sprite->textureRect().x);
            }
        }
        EXPECT_EQ(sprites, 1) << "frame " << frame;
    }
    EXPECT_EQ(shownFrom, (std::vector<float>{0, 16, 32}));
    dialog.freeDialog();
}

TEST_F(DialogNodesTest, TheHalfScreenRollRisesAPixelAFrameByItself) {
    Dialog& dialog = Dialog::getInstance();
    dialog.alert("一", DIALOG_STYLE_SCROLL_HALF);
    // The line starts at the bottom edge and shows once it has risen above the band at 150.
    for (int frame = 0; frame < 340; ++frame) dialog.draw(gfx);
    // After 340 draws at a pixel each the line is at 480 - 340 = 140, above the band at 150. The
    // labels are fetched again after the next draw, as the dialogue may have built new ones.
    ASSERT_FALSE(labels().empty());
    const float risen = labels().back()->position().y;
    dialog.draw(gfx);
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().back()->position().y, risen + 1);
    dialog.freeDialog();
}

}  // namespace
