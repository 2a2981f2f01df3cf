/*
 * Runs actions on nodes one frame at a time and checks where, when and whether they end. A test
 * puts a node into the fixture's scene, gives it an action, steps the director with runFrames and
 * reads the node's state. The expected numbers rest on sixty frames a second, so 0.1 seconds are 6
 * frames. Later tests pause nodes or the director, share one action between nodes, and let
 * callbacks change the scene while the action that called them is still running.
 */
#include "platform/actions/Actions.h"

#include <functional>

#include "platform/scene/ProgressTimer.h"
#include "platform/system/Director.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;

class Actions : public test_support::SceneTest {
protected:
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) director().runFrame();
    }
};

/// What an action leaves behind, read off the node.
struct Outcome {
    // The defaults are those of a node no action has touched, so a case spells out its fields only
    // up to the last one that changes.
    Point position;
    float scaleX = 1, scaleY = 1;
    uint8_t opacity = 255;
    bool visible = true;
    float percentage = 0;

    // Floats are compared exactly on purpose: an action has to land on its target itself, not on a
    // sum of small steps close to it.
    bool operator==(const Outcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        // The plus turns the opacity into an int, since a uint8_t would be printed as a character.
        return out << "position (" << o.position.x << ", " << o.position.y << ") scale " << o.scaleX << " x "
                   << o.scaleY << " opacity " << +o.opacity << " visible " << o.visible << " percentage "
                   << o.percentage;
    }
};

Outcome outcomeOf(ProgressTimer& node) {
    return {node.position(), node.scaleX(),    node.scaleY(),
            node.opacity(),  node.isVisible(), node.percentage()};
}

TEST_F(Actions, EndExactlyOnTheirTargetOnTheirLastFrame) {
    constexpr Point kStart{5, 7};
    struct Case {
        const char* name;
        Ref<Action> action;
        int frames;
        Outcome target;
    };
    // The frame counts are the durations times 60: 0.7 seconds give 42, and three rounds of 0.1
    // give 18. The fadeTo of zero seconds that opens "fade in" adds no frame. The point scale puts
    // the node at (1 - scale) times its point, whatever its position before: scale 0 gives (20,
    // 30) and scale 1 gives (0, 0).
    const Case cases[] = {
        {"move by", moveBy(0.5f, {10.3f, -7.1f}), 30, {{5 + 10.3f, 7 - 7.1f}}},
        {"fade in", sequence({fadeTo(0, 9), fadeIn(0.5f)}), 30, {kStart}},
        {"fade out", fadeOut(0.7f), 42, {kStart, 1, 1, 0}},
        {"fade to", fadeTo(0.3f, 77), 18, {kStart, 1, 1, 77}},
        {"scale to", scaleTo(0.1f, 0.37f), 6, {kStart, 0.37f, 0.37f}},
        {"eased scale", easeInOut(scaleTo(0.3f, 2.5f), 2), 18, {kStart, 2.5f, 2.5f}},
        {"blink", blink(1, 7), 60, {kStart}},
        {"delay", delay(0.25f), 15, {kStart}},
        {"progress to", progressTo(0.4f, 66.6f), 24, {kStart, 1, 1, 255, true, 66.6f}},
        {"progress from to", progressFromTo(0.4f, 90, 10), 24, {kStart, 1, 1, 255, true, 10}},
        {"sequence", sequence({moveBy(0.2f, {1, 2}), scaleTo(0.2f, 3)}), 24, {{6, 9}, 3, 3}},
        {"repeat", repeat(moveBy(0.1f, {1, 0}), 3), 18, {{8, 7}}},
        {"point scale", PointScaleAction(0.1f, 0, {20, 30}), 6, {{20, 30}, 0, 0}},
        {"point scale back", PointScaleAction(0.1f, 1, {20, 30}), 6, {{0, 0}}},
        {"reversed fade", fadeIn(0.2f)->reverse(), 12, {kStart, 1, 1, 0}},
        {"reversed move", moveBy(0.2f, {4, 4})->reverse(), 12, {{1, 3}}},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        // A ProgressTimer serves for all cases because it has a percentage besides what the other
        // actions change.
        auto node = make<ProgressTimer>(nullptr);
        node->setPosition(kStart);
        node->setPercentage(0);
        scene->addChild(node);
        node->runAction(test.action);
        // Stopping one frame short catches an action that ends too soon, and the single frame
        // after it one that ends too late.
        runFrames(test.frames - 1);
        EXPECT_EQ(node->runningActionCount(), 1) << test.name << " ended early";
        runFrames(1);
        EXPECT_EQ(node->runningActionCount(), 0) << test.name << " ran too long";
        EXPECT_EQ(outcomeOf(*node), test.target) << test.name;
    }
}

TEST_F(Actions, TweensPassThroughTheMiddle) {
    auto node = make<Node>();
    scene->addChild(node);
    node->runAction(fadeOut(1));
    node->runAction(moveBy(1, {60, 0}));
    runFrames(30);
    // Half of 255 is 127.5, so the tolerance allows for rounding either way.
    EXPECT_NEAR(node->opacity(), 128, 1);
    EXPECT_NEAR(node->position().x, 30, 0.01f);
}

TEST_F(Actions, OverlappingMovesAddUp) {
    auto node = make<Node>();
    scene->addChild(node);
    node->runAction(moveBy(0.5f, {10, 0}));
    // Each move adds its own share instead of setting a position. This one is over after 15
    // frames, and its 4 must survive the other 15 of the longer move.
    node->runAction(moveBy(0.25f, {0, 4}));
    runFrames(30);
    EXPECT_EQ(node->position(), (Point{10, 4}));
}

TEST_F(Actions, PointScaleKeepsItsPointAndCallsBackOnce) {
    constexpr Point kPoint{40, 10};
    auto node = make<Node>();
    scene->addChild(node);
    int finished = 0;
    node->setScale(0);
    // At scale 0 the whole node falls together at its position, so it has to start on the point
    // itself.
    node->setPosition(kPoint);
    node->runAction(PointScaleAction(0.1f, 1, kPoint, [&] { ++finished; }));
    for (int frame = 0; frame < 5; ++frame) {
        runFrames(1);
        // Halfway, at scale 0.5, the node stands at (20, 5), and the point's x is still 20 + 0.5 *
        // 40 = 40.
        const Point moved = node->transform()(kPoint);
        EXPECT_NEAR(moved.x, kPoint.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(moved.y, kPoint.y, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(finished, 0);
    // The sixth frame ends the action, and the two beyond it would show a callback that is made
    // again.
    runFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(node->scaleX(), 1);
}

TEST_F(Actions, ANegativeDurationEndsAtOnceAndTakesNoTime) {
    auto timer = make<ProgressTimer>(nullptr);
    scene->addChild(timer);
    // The first step jumps to its end value and leaves the whole frame to the move, which covers
    // 30 units in 30 frames and so reaches 1.
    timer->runAction(sequence({progressFromTo(-2, 100, 0), moveBy(0.5f, {30, 0})}));
    runFrames(1);
    EXPECT_EQ(timer->percentage(), 0);
    EXPECT_NEAR(timer->position().x, 1, 1e-3f) << "the move had one frame";
}

TEST_F(Actions, APausedNodeKeepsItsActionsWaiting) {
    auto node = make<Node>();
    scene->addChild(node);
    node->runAction(moveBy(0.1f, {6, 0}));
    runFrames(3);
    node->pauseSchedulerAndActions();
    // The pause is five times as long as the whole move, yet none of it may count: the second half
    // still needs its own three frames.
    runFrames(30);
    EXPECT_EQ(node->position(), (Point{3, 0}));
    node->resumeSchedulerAndActions();
    runFrames(3);
    EXPECT_EQ(node->position(), (Point{6, 0}));
}

TEST_F(Actions, RepeatForeverNeverEnds) {
    auto node = make<Node>();
    scene->addChild(node);
    int calls = 0;
    node->runAction(repeatForever(sequence({delay(0.1f), callFunc([&] { ++calls; })})));
    runFrames(60);
    // A round takes 6 frames, and 60 / 6 = 10. If the callback used up a frame of its own, a round
    // would take 7 and only 8 calls would fit.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->runningActionCount(), 1);
}

TEST_F(Actions, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    auto node = make<Node>();
    scene->addChild(node);
    int calls = 0;
    // The action takes no time, so repeating it until the frame's time is spent would never
    // finish. One round per frame is the rule that prevents this.
    node->runAction(repeatForever(callFunc([&] { ++calls; })));
    runFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(Actions, OneActionServesManyNodes) {
    const Ref<Action> shared = moveBy(0.1f, {5, 0});
    auto first = make<Node>(), second = make<Node>();
    scene->addChild(first);
    scene->addChild(second);
    first->runAction(shared);
    runFrames(3);
    // The second run starts when the first is halfway. Both reach 5 only if progress is kept for
    // each run and not in the shared action.
    second->runAction(shared);
    runFrames(6);
    EXPECT_EQ(first->position(), (Point{5, 0}));
    EXPECT_EQ(second->position(), (Point{5, 0}));
}

TEST_F(Actions, StandStillWhilePausedOrOutsideTheScene) {
    auto inside = make<Node>(), outside = make<Node>();
    scene->addChild(inside);
    inside->runAction(moveBy(0.1f, {6, 0}));
    outside->runAction(moveBy(0.1f, {6, 0}));
    // Frames go on running during the pause, but they give the actions no time.
    director().pause();
    runFrames(10);
    EXPECT_EQ(inside->position(), (Point{0, 0}));
    director().resume();
    runFrames(10);
    EXPECT_EQ(inside->position(), (Point{6, 0}));
    // A node outside the scene gets no time even when the director is running.
    EXPECT_EQ(outside->position(), (Point{0, 0}));
}

TEST_F(Actions, CallbacksMayRemoveAndStopSafely) {
    struct Case {
        const char* name;
        std::function<void(Node& scene, Node& node)> callback;
        bool inScene;
        int running;
    };
    const Case cases[] = {
        {"remove itself", [](Node&, Node& node) { node.removeFromParent(); }, false, 0},
        {"empty the scene", [](Node& scene, Node&) { scene.removeAllChildren(); }, false, 0},
        {"stop its actions", [](Node&, Node& node) { node.stopAllActions(); }, true, 0},
        {"stop and start another",
         [](Node&, Node& node) {
             // The action started here must outlive the stopping of the old ones. Its 60 frames
             // far exceed the 10 that run, so it is the one still counted at the end.
             node.stopAllActions();
             node.runAction(delay(1));
         },
         true, 1},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        bool laterStepRan = false;
        // This hold keeps the node alive after a callback has taken it out of the scene, so that
        // its state can still be read below.
        Ref<Node> node = make<Node>();
        Node* raw = node.get();
        scene->addChild(node);
        // The steps behind the callback show whether the sequence went on: the second sets the
        // flag, and the move would be finished within the ten frames.
        node->runAction(sequence({callFunc([&] { test.callback(*scene, *raw); }),
                                  callFunc([&] { laterStepRan = true; }), moveBy(0.1f, {1, 1})}));
        runFrames(10);
        EXPECT_FALSE(laterStepRan) << test.name;
        EXPECT_EQ(node->parent() != nullptr, test.inScene) << test.name;
        EXPECT_EQ(node->runningActionCount(), test.running) << test.name;
        EXPECT_EQ(node->position(), (Point{0, 0})) << test.name;
    }
}

TEST_F(Actions, ACallbackMayDropTheLastHoldOfItsNode) {
    const int before = Node::liveCount();
    int calls = 0;
    {
        // Once this block closes, the test has no hold on the node, and only the scene keeps it.
        auto node = make<Node>();
        scene->addChild(node);
        node->runAction(sequence({callFunc([&] {
                                      ++calls;
                                      // This lets go of the node in the middle of its own action,
                                      // so the sequence must stop here without touching it again.
                                      scene->removeAllChildren();
                                  }),
                                  callFunc([&] { ++calls; })}));
    }
    runFrames(2);
    EXPECT_EQ(calls, 1);
    // An equal count shows that the node was really destroyed, not kept alive by its action.
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
