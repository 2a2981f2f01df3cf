/*
 * Launches the application through its host entry points, runs its frames, and checks what this
 * leaves in the director, the scene tree and the mock display. The Launch tests find the shell
 * already brought up by their fixture, so their bodies only inspect it or send it further frames
 * and host calls. Relaunch and EntryPoints call the entry points from the start, because they are
 * about the states before and after a launch. The director and the current mock display are shared
 * state, so these two end with a shutdown.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "app/FakeDisplay.h"
#include "app/Native.h"
#include "engine_base/BaseSence.h"
#include "engine_base/Graphics.h"
#include "engine_base/SceneTags.h"
#include "engine_base/ScreenSize.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Director.h"

using platform::director;
using platform::Node;
using platform::Size;

namespace {

// `expected` holds two sizes: first the one that becomes the director's window size, then the one
// that ends up in screenSize.scaledSize.
struct ScreenCase {
    Size frame;
    ScreenChoice expected;
};

// Apart from wide 720-line screens, the second height is 1.3 times the first: 480 gives 624, and
// 480 x 320 keeps its 3:2 shape as 800 x 533, whose height gives 692.9. Frames of 720 lines that
// are wider than 1100 keep their own size as the second one, except 1280 x 720, which an earlier
// row catches.
const ScreenCase kScreenCases[] = {
    {{800, 480}, {{800, 480}, {1040, 624}}},
    {{854, 480}, {{853, 480}, {1110.2f, 624}}},
    {{1280, 720}, {{853, 480}, {1110.2f, 624}}},  // before the rule for wide 720-line screens
    {{1920, 1080}, {{853, 480}, {1110.2f, 624}}},
    {{960, 540}, {{853, 480}, {1108.9f, 624}}},
    {{480, 320}, {{800, 533}, {1040, 692.9f}}},
    {{1184, 720}, {{853, 480}, {1184, 720}}},
    {{1101, 720}, {{853, 480}, {1101, 720}}},
    {{1100, 720}, {{853, 480}, {1108.9f, 624}}},  // not wider than the rule's bound
    {{320, 240}, {{800, 600}, {1040, 780}}},
    {{1024, 600}, {{853, 480}, {1108.9f, 624}}},
    {{480, 800}, {{853, 480}, {1108.9f, 624}}},  // portrait is nothing special
};

TEST(ChooseScreen, TakesTheFirstMatchingRowAndFallsBackToTheWideCanvas) {
    for (const auto& [frame, expected] : kScreenCases) {
        EXPECT_EQ(chooseScreen(frame), expected) << frame.width << " x " << frame.height;
    }
}

using Launch = LaunchedShell;

TEST_F(Launch, FitsTheDirectorAndTheCanvasToTheSurface) {
    EXPECT_EQ(screenSize.physicalSize, (Size{kWidth, kHeight}));
    EXPECT_EQ(screenSize.scaledSize, (Size{1110.2f, 624}));
    EXPECT_EQ(director().winSize(), (Size{853, 480}));
    EXPECT_FLOAT_EQ(director().frameInterval(), 1.0f / 60);
}

TEST_F(Launch, MakesOneOffScreenCanvasOfTheWindowsSizeAtItsCentre) {
    const platform::RenderTexture* canvas = BaseSence::GetInstanceScreenBuf();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->contentSize(), (Size{853, 480}));
    EXPECT_EQ(canvas->position(), (platform::Point{426.5f, 240}));
    EXPECT_EQ(BaseSence::GetInstanceScreenBuf(), canvas);
}

TEST_F(Launch, LaterRendererInitsChangeNothing) {
    Node* scene = director().runningScene();
    // This size would select another row of the screen table, with a window of 800 x 480, so a
    // second init that took effect would show in the checks below.
    paperblade_renderer_init(800, 480);
    EXPECT_EQ(director().runningScene(), scene);
    EXPECT_EQ(screenSize.physicalSize, (Size{kWidth, kHeight}));
    EXPECT_EQ(director().winSize(), (Size{853, 480}));
}

TEST(Relaunch, StartsAFreshGameAfterAShutdown) {
    paperblade_renderer_init(1280, 720);
    // The failure is raised while the first game is up, so that the shutdown has one to clear.
    Ovin::failStart("gone.bin is broken");
    paperblade_shutdown();
    EXPECT_EQ(MockDisplay::current(), nullptr);
    EXPECT_EQ(BaseSence::GetInstanceLayer(), nullptr);

    paperblade_renderer_init(800, 480);
    ASSERT_NE(MockDisplay::current(), nullptr);
    EXPECT_NE(BaseSence::client(), nullptr) << "the last launch's failure must not stop this one";
    EXPECT_EQ(director().winSize(), (Size{800, 480}));
    paperblade_shutdown();
}

struct Slot {
    int tag;
    int zOrder;
};

/// The children of a node in their order of addition.
std::vector<std::pair<int, int>> slots(const Node& node) {
    std::vector<std::pair<int, int>> found;
    for (const auto& child : node.children()) found.emplace_back(child->tag(), child->zOrder());
    return found;
}

// Turns the expected list into the same pairs as the overload above, since a Slot has no equality
// operator and pairs in a vector can be compared directly.
std::vector<std::pair<int, int>> slots(std::initializer_list<Slot> list) {
    std::vector<std::pair<int, int>> found;
    for (const Slot& slot : list) found.emplace_back(slot.tag, slot.zOrder);
    return found;
}

TEST_F(Launch, BuildsTheContainersWithTheirTagsZOrdersAndOrder) {
    const Node& scene = *director().runningScene();
    struct Level {
        const char* name;
        const Node* node;
        std::initializer_list<Slot> children;
    };
    const Node* world = scene.childByTag(TAG_WORLD);
    // Has to come before the table, because one of its rows already calls childByTag on `world`.
    // The other nodes may be null there, as the loop checks them before use.
    ASSERT_NE(world, nullptr);
    const Level levels[] = {
        {"scene",
         &scene,
         {{1, 1},
          {2, 2},
          {3, 3},
          {4, 4},
          {5, 5},
          {6, 6},
          {7, 11},
          {8, 8},
          {9, 9},
          {10, 10},
          {128, 100},
          {129, 11}}},
        {"world",
         world,
         {{1, 8},
          {2, 7},
          {3, 6},
          {4, 5},
          {5, 4},
          {6, 3},
          {7, 2},
          {8, 1},
          {106, 10},
          {107, 9},
          {109, 10},
          {122, 11}}},
        {"world child 3", world->childByTag(3), {{123, 0}, {100, 0}, {1, 0}}},
        {"ui",
         scene.childByTag(TAG_UI),
         {{114, 1}, {115, 1}, {112, 1}, {108, 1}, {113, 1}, {116, 1}, {117, 1}, {118, 1}}},
        {"popup", scene.childByTag(TAG_POPUP), {{110, 0}, {111, 1}}},
    };
    for (const Level& level : levels) {
        ASSERT_NE(level.node, nullptr) << level.name;
        EXPECT_EQ(slots(*level.node), slots(level.children)) << level.name;
    }

    EXPECT_EQ(scene.childByTag(TAG_HOST_LAYER), BaseSence::GetInstanceLayer());
    EXPECT_EQ(scene.childByTag(TAG_ITEM_SPRITES)->anchorPoint(), (platform::Point{0.5f, 0.5f}));
    // The containers that start empty.
    for (const int tag : {TAG_FRAME_OVERLAY, TAG_ABOVE_UI, TAG_ITEM_SPRITES, TAG_ULTIMATE, TAG_UI_ANIME,
                          TAG_LOADING, TAG_PAUSE_LAYER, TAG_BOOT_SCREEN}) {
        EXPECT_TRUE(scene.childByTag(tag)->children().empty()) << tag;
    }
}

// Of twelve frames, every second one runs a step (12 / 2 = 6), every third one counts the clock
// (12 / 3 = 4), and each one paints.
TEST_F(Launch, RunsTheDisplayStepEverySecondFrameAndTheClockEveryThird) {
    EXPECT_CALL(display(), run()).Times(6);
    EXPECT_CALL(display(), clockCount).Times(4);
    EXPECT_CALL(display(), paint).Times(12);
    for (int frame = 0; frame < 12; ++frame) director().runFrame();
}

TEST_F(Launch, DrawEmptiesThePerFrameContainersAndPaintsIntoTheHostLayer) {
    Node& scene = *director().runningScene();
    Node& hostLayer = *scene.childByTag(TAG_HOST_LAYER);
    Node& overlay = *scene.childByTag(TAG_FRAME_OVERLAY);
    Node& ui = *scene.childByTag(TAG_UI);
    const size_t uiChildren = ui.children().size();
    hostLayer.addChild(platform::make<Node>());
    overlay.addChild(platform::make<Node>());

    // The containers must already be empty when paint is called, which only a check from inside
    // the call can show. The node added here is what the next draw has to remove; otherwise the
    // second frame would leave two.
    EXPECT_CALL(display(), paint).WillRepeatedly([&](Ovin::Graphics& gfx) {
        EXPECT_EQ(gfx.target, &hostLayer);
        EXPECT_TRUE(hostLayer.children().empty());
        EXPECT_TRUE(overlay.children().empty());
        gfx.target->addChild(platform::make<Node>());
    });
    director().runFrame();
    EXPECT_EQ(hostLayer.children().size(), 1u) << "what a paint adds lasts until the next draw";
    director().runFrame();
    EXPECT_EQ(hostLayer.children().size(), 1u);
    EXPECT_EQ(ui.children().size(), uiChildren) << "retained containers are left alone";
}

// The explicit verification splits the test in two, because the same calls are forbidden in the
// background and expected once after the return.
TEST_F(Launch, StandsStillInTheBackgroundAndPausesTheDisplayOnReturn) {
    EXPECT_CALL(display(), run()).Times(0);
    EXPECT_CALL(display(), hideNotify()).Times(0);
    paperblade_enter_background();
    EXPECT_TRUE(director().isPaused());
    for (int frame = 0; frame < 6; ++frame) director().runFrame();
    ::testing::Mock::VerifyAndClearExpectations(&display());

    EXPECT_CALL(display(), hideNotify()).Times(1);
    EXPECT_CALL(display(), run()).Times(1);
    paperblade_enter_foreground();
    EXPECT_FALSE(director().isPaused());
    for (int frame = 0; frame < 2; ++frame) director().runFrame();
}

TEST_F(Launch, TheHostsResumeCallGoesToTheDisplay) {
    EXPECT_CALL(display(), resumeFromHost()).Times(1);
    EXPECT_CALL(display(), hideNotify()).Times(0);
    paperblade_resume();
}

// The failure comes when the game is already up, and then each route to the display is tried. Six
// frames would otherwise bring three steps and six paints.
TEST_F(Launch, NothingReachesADisplayWhoseDataProvedUnusable) {
    Ovin::failStart("res.bin is short");
    EXPECT_CALL(display(), run()).Times(0);
    EXPECT_CALL(display(), paint).Times(0);
    EXPECT_CALL(display(), resumeFromHost()).Times(0);
    EXPECT_CALL(display(), hideNotify()).Times(0);
    for (int frame = 0; frame < 6; ++frame) director().runFrame();
    paperblade_resume();
    paperblade_enter_background();
    paperblade_enter_foreground();
}

TEST(EntryPoints, AreHarmlessBeforeTheLaunch) {
    // A surface with a zero or negative side does not count as a launch, so no display exists
    // afterwards and the calls below still meet an application that was never started.
    paperblade_renderer_init(0, 720);
    paperblade_renderer_init(1280, -1);
    paperblade_resume();
    paperblade_window_focus_changed(false);
    paperblade_window_focus_changed(true);
    paperblade_enter_background();
    paperblade_enter_foreground();
    EXPECT_EQ(MockDisplay::current(), nullptr);
    EXPECT_FALSE(director().isPaused()) << "only a launched application follows the background";
    paperblade_shutdown();
}

}  // namespace
