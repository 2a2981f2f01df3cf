#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/actions/Action.h"

namespace platform {

/// An element of the scene graph, and by itself an empty container. Children are drawn by z-order, equal ones
/// in order of addition, those below zero before their parent. Opacity and colour apply to the node alone.
/// Nodes and actions may be added or removed from inside any draw or callback.
class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    Node();
    Node(const Node&) = delete;
    ~Node() override;

    /// A child that already has a parent is moved. The short forms keep the child's own z-order and tag. The
    /// node itself or one above it is refused as a fault.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int zOrder);
    void addChild(Ref<Node> child, int zOrder, int tag);
    /// With `cleanup`, the actions of what is removed are stopped; without, they wait for the next parent.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// The first child with the tag, or null.
    Node* childByTag(int tag) const;
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);

    Point position() const { return position_; }
    void setPosition(Point position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    /// Places the node at a point whose y runs downward from the top of the window.
    void setPositionCED(float x, float y);
    /// The point of the content, in fractions of its size, that lies at the position.
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor) { anchor_ = anchor; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size) { contentSize_ = size; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    /// Degrees about the vertical axis; 180 is the mirror image.
    float rotationY() const { return rotationY_; }
    void setRotationY(float degrees) { rotationY_ = degrees; }
    /// From the node's own coordinates to its parent's.
    Affine transform() const;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    /// Runs a copy of the action, so one action can serve many nodes. It advances while the node is in the
    /// running scene and not paused.
    void runAction(const Ref<Action>& action);
    void stopAllActions();
    int runningActionCount() const { return static_cast<int>(actions_.size()); }
    void pauseSchedulerAndActions() { paused_ = true; }
    void resumeSchedulerAndActions() { paused_ = false; }
    /// From now on `update` is called every frame, under the same conditions as actions.
    void scheduleUpdate() { updating_ = true; }
    void unscheduleUpdate() { updating_ = false; }

    /// Draws the node and its children at once, inside the transform of whatever is being drawn.
    void visit();

    /// The number of nodes alive in the process.
    static int liveCount();

protected:
    /// Draws the node's own content in its own coordinates.
    virtual void draw() {}
    virtual void update(float /*seconds*/) {}

private:
    friend class Director;
    void collectAnimated(std::vector<Ref<Node>>& animated);
    void advance(float seconds);
    void detach(bool cleanup);
    void stopActionsBelow();
    void sortChildren();

    std::vector<Ref<Node>> children_;
    std::vector<Ref<Action>> actions_;
    Node* parent_ = nullptr;
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float rotationY_ = 0;
    Color color_;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool paused_ = false;
    bool updating_ = false;
    bool sorted_ = true;
};

}  // namespace platform
