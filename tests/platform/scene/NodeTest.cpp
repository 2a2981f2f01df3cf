/*
 * Checks the ownership and bookkeeping of the node tree without a scene or any drawing: lookup by
 * tag, moves between parents, cleanup of actions and the count of living nodes.
 */
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include "platform/actions/Actions.h"

namespace {

using namespace platform;

TEST(Node, ChildrenAreFoundAndRemovedByTag) {
    auto parent = make<Node>();
    Ref<Node> first = make<Node>(), second = make<Node>(), other = make<Node>();
    parent->addChild(first, 0, 7);
    parent->addChild(other, 0, 8);
    parent->addChild(second, 0, 7);
    EXPECT_EQ(parent->childByTag(7), first.get()) << "the first of a tag";
    EXPECT_EQ(parent->childByTag(9), nullptr);

    // Removes just the first match, so the second node with tag 7 is found next. The test's own
    // reference keeps the removed node alive for the check of its parent.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->childByTag(7), second.get());
    EXPECT_EQ(first->parent(), nullptr);
    parent->removeChildByTag(9);
    EXPECT_EQ(parent->children().size(), 2u);
}

TEST(Node, AddingMovesAChildAndRemovingWithoutCleanupKeepsItsActions) {
    auto from = make<Node>(), to = make<Node>();
    Ref<Node> child = make<Node>();
    from->addChild(child, 3, 5);
    child->runAction(delay(1));
    // Given no z order or tag, the move keeps the 3 and 5 set by the first parent.
    to->addChild(child);
    EXPECT_TRUE(from->children().empty());
    EXPECT_EQ(child->parent(), to.get());
    EXPECT_EQ(child->zOrder(), 3);
    EXPECT_EQ(child->tag(), 5);
    EXPECT_EQ(child->runningActionCount(), 1);

    to->removeChild(child.get(), false);
    EXPECT_EQ(child->runningActionCount(), 1);
    to->addChild(child);
    to->removeAllChildren();
    EXPECT_EQ(child->runningActionCount(), 0) << "cleanup stops them";
}

TEST(Node, ReferencesFreeANodeWithItsLastHolder) {
    const int before = Node::liveCount();
    {
        auto parent = make<Node>();
        // The parent holds the sole reference to each child, so its end must free all three nodes.
        parent->addChild(make<Node>());
        parent->addChild(make<Node>());
        EXPECT_EQ(Node::liveCount(), before + 3);
    }
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
