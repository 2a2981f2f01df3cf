#include <gtest/gtest.h>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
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

    std::vector<platform::Ref<platform::Label>> labels() const {
        std::vector<platform::Ref<platform::Label>> found;
        for (const auto& node : container->children())
            if (auto* label = dynamic_cast<platform::Label*>(node.get())) found.emplace_back(label);
        return found;
    }

    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Vekdisp display;
    platform::Node* container = nullptr;
};

TEST_F(DialogNodesTest, TheSameTextOverBuiltNodesOnlyUpdatesThem) {
    Dialog& dialog = Dialog::getInstance();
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

TEST_F(DialogNodesTest, TheHalfScreenRollRisesAPixelAFrameByItself) {
    Dialog& dialog = Dialog::getInstance();
    dialog.alert("一", DIALOG_STYLE_SCROLL_HALF);
    // The line starts at the bottom edge and shows once it has risen above the band at 150.
    for (int frame = 0; frame < 340; ++frame) dialog.draw(gfx);
    ASSERT_FALSE(labels().empty());
    const float risen = labels().back()->position().y;
    dialog.draw(gfx);
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().back()->position().y, risen + 1);
    dialog.freeDialog();
}

}  // namespace
