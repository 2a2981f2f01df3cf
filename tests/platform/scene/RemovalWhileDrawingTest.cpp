/*
 * Checks that the scene tree may change while it is being drawn or while touches are being handed
 * out, and that it refuses to become a cycle. Callbacks in painted nodes and listening layers
 * alter the tree from inside the walk; pixels, touch records and the count of living nodes then
 * show what the walk still reached and what was freed.
 */
#include <functional>

#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;
using namespace test_support;

Ref<Sprite> block(Rgba colour, Point at) {
    return solidSprite(colour, 8, at);
}

class RemovalWhileDrawing : public test_support::SceneTest {};

TEST_F(RemovalWhileDrawing, ADrawMayRemoveNodesOfTheScene) {
    struct Case {
        const char* name;
        std::function<void(Node& scene, Node& self, Node& later)> change;
        Rgba laterShows;
    };
    const Case cases[] = {
        {"remove a later sibling", [](Node&, Node&, Node& later) { later.removeFromParent(); }, kBlack},
        {"remove itself", [](Node&, Node& self, Node&) { self.removeFromParent(); }, kBlue},
        {"empty the scene", [](Node& scene, Node&, Node&) { scene.removeAllChildren(); }, kBlack},
        {"hide a later sibling", [](Node&, Node&, Node& later) { later.setVisible(false); }, kBlack},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        const int before = Node::liveCount();
        {
            // The inner block ends before the frame is drawn, so the scene is then the sole holder
            // of both nodes and a removal can drop the last outside reference in the middle of the
            // walk. The pointer is captured by value because the local variable is gone by then.
            auto later = block(kBlue, {40, 40});
            Node* laterNode = later.get();
            // Added first at the same z order, the painter draws before the blue block, so its
            // change takes effect before the block's turn.
            scene->addChild(
                make<PaintedNode>([&, laterNode](Node& self) { test.change(*scene, self, *laterNode); }));
            scene->addChild(later);
        }
        EXPECT_EQ(pixelAt(render(), 40, 40), test.laterShows) << test.name;
        scene->removeAllChildren();
        EXPECT_EQ(Node::liveCount(), before) << test.name;
    }
}

TEST_F(RemovalWhileDrawing, AContainerMayRebuildItsChildrenInItsOwnDraw) {
    // The child added during the draw must show in that same frame, as the first pass of the loop
    // already expects red.
    auto host = make<PaintedNode>([](Node& self) {
        self.removeAllChildren();
        self.addChild(block(kRed, {20, 20}));
    });
    scene->addChild(host);
    // Counted while the host has no child yet, so a block left over from an earlier frame would
    // push the final count above live + 1.
    const int live = Node::liveCount();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(pixelAt(render(), 20, 20), kRed) << "frame " << frame;
    }
    EXPECT_EQ(Node::liveCount(), live + 1) << "only this frame's child is alive";
}

/// A layer that notes the touches it hears and may act on them.
class Listener : public Layer {
public:
    // Starts as a function that does nothing, since calling an empty std::function would throw.
    std::function<void()> onTouch = [] {};
    std::vector<Touch> began;
    int moved = 0, ended = 0, backKeys = 0;

    void touchesBegan(std::span<const Touch> touches) override {
        // The span owns no touches, so they are copied, and this is done before onTouch() has a
        // chance to change the tree.
        began.assign(touches.begin(), touches.end());
        onTouch();
    }
    void touchesMoved(std::span<const Touch>) override { ++moved; }
    void touchesEnded(std::span<const Touch>) override { ++ended; }
    void keyBackClicked() override { ++backKeys; }
};

TEST_F(RemovalWhileDrawing, LayersHearEveryFingerAndTheBackKey) {
    auto layer = make<Listener>();
    scene->addChild(layer);
    // Both fingers arrive in one call for each phase, hence two touches noted but a moved count of
    // 1.
    const Touch fingers[] = {{0, {10, 20}}, {1, {50, 5}}};
    director().dispatchTouches(TouchPhase::Began, fingers);
    director().dispatchTouches(TouchPhase::Moved, fingers);
    director().dispatchTouches(TouchPhase::Ended, std::span(fingers).first(1));
    director().dispatchBackKey();
    ASSERT_EQ(layer->began.size(), 2u);
    EXPECT_EQ(layer->began[1].id, 1);
    EXPECT_EQ(layer->began[1].location, (Point{50, 5}));
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(layer->backKeys, 1);
}

TEST_F(RemovalWhileDrawing, ALayerRemovedByATouchHearsNoMore) {
    auto first = make<Listener>(), second = make<Listener>();
    scene->addChild(first);
    scene->addChild(second);
    // The layer added first hears the touch first, and the removal must already count for the
    // touch being handed out. The test still holds the second layer, so its record can be read
    // afterwards.
    first->onTouch = [&] { second->removeFromParent(); };
    const Touch finger[] = {{0, {1, 1}}};
    director().dispatchTouches(TouchPhase::Began, finger);
    EXPECT_EQ(first->began.size(), 1u);
    EXPECT_TRUE(second->began.empty());
}

TEST_F(RemovalWhileDrawing, ANodeCannotBeAddedBelowItself) {
    auto top = make<Node>(), middle = make<Node>(), bottom = make<Node>();
    scene->addChild(top);
    top->addChild(middle);
    middle->addChild(bottom);
    // The first pass adds the node to itself, the others to its child and grandchild; each must
    // leave the parent as it was.
    for (Node* below : {top.get(), middle.get(), bottom.get()}) {
        below->addChild(top);
        EXPECT_EQ(top->parent(), scene.get());
    }
    middle->addChild(middle);
    EXPECT_EQ(middle->parent(), top.get());
    // Four refused additions leave a single entry.
    EXPECT_EQ(faults(), std::vector<std::string>{"a node was added below itself"});
    // A cycle in the tree would keep this walk from ending.
    render();
}

}  // namespace
