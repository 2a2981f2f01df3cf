/*
 * Keeps a tree in which a parent owns its children by reference and a child points back with a
 * plain pointer, cleared when the link ends. visit draws the tree, sorting children only after
 * sorted_ has been cleared. collectAnimated gathers the nodes that have something to run, and
 * advance moves one of them on. Draws and actions may change the lists being walked, so those
 * loops use a copy or a list already taken out of the node.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/render/Renderer.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

int liveNodes = 0;
uint64_t arrivals = 0;

}  // namespace

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    // Children referenced elsewhere outlive this node and must not keep a pointer to it.
    for (const Ref<Node>& child : children_) child->parent_ = nullptr;
    --liveNodes;
}

int Node::liveCount() {
    return liveNodes;
}

void Node::addChild(Ref<Node> child) {
    if (!child) return;
    // A node under itself would be drawn for ever and never freed.
    for (const Node* above = this; above; above = above->parent_) {
        if (above == child.get()) return reportFault("a node was added below itself");
    }
    // No cleanup, so running actions survive the move. A node already under this parent goes to
    // the end with a new arrival number.
    child->removeFromParent(false);
    child->parent_ = this;
    child->arrival_ = ++arrivals;
    // The newcomer has the highest arrival number, so the order holds unless its z-order is below
    // the last one's: 2 after 5 needs a sort, 5 after 5 does not.
    if (!children_.empty() && children_.back()->zOrder_ > child->zOrder_) sorted_ = false;
    children_.push_back(std::move(child));
}

void Node::addChild(Ref<Node> child, int zOrder) {
    if (child) child->setZOrder(zOrder);
    addChild(std::move(child));
}

void Node::addChild(Ref<Node> child, int zOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(std::move(child), zOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // This reference keeps the child alive after the erase, until detach is done.
    const Ref<Node> removed = child;
    std::erase(children_, removed);
    removed->detach(cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // The list is emptied before any child dies, since a destructor may come back to this node.
    const std::vector<Ref<Node>> removed = std::exchange(children_, {});
    children_.reserve(removed.size());
    for (const Ref<Node>& child : removed) child->detach(cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detach(bool cleanup) {
    parent_ = nullptr;
    if (cleanup) stopActionsBelow();
}

void Node::stopActionsBelow() {
    stopAllActions();
    for (const Ref<Node>& child : children_) child->stopActionsBelow();
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag);
    return found == children_.end() ? nullptr : found->get();
}

void Node::setZOrder(int zOrder) {
    if (parent_ && zOrder != zOrder_) parent_->sorted_ = false;
    zOrder_ = zOrder;
}

void Node::sortChildren() {
    if (std::exchange(sorted_, true)) return;
    // Arrival numbers are unique, so equal z-orders keep their order of addition although this
    // sort is not stable.
    std::ranges::sort(children_, {},
                      [](const Ref<Node>& node) { return std::tie(node->zOrder_, node->arrival_); });
}

void Node::setPositionCED(float x, float y) {
    position_ = {x, director().winSize().height - y};
}

Affine Node::transform() const {
    // The turn about the vertical axis is only a narrowing: 60 degrees halves the width, and 180
    // gives a factor of -1, the mirror image.
    const float scaleX = rotationY_ == 0 ? scaleX_ : scaleX_ * std::cos(radians(rotationY_));
    const float cosine = rotation_ == 0 ? 1 : std::cos(radians(rotation_));
    // Negated because y runs upward here: at 90 degrees the sine is -1 and the x axis points down,
    // which is clockwise.
    const float sine = rotation_ == 0 ? 0 : -std::sin(radians(rotation_));
    Affine result{cosine * scaleX,  sine * scaleX, -sine * scaleY_,
                  cosine * scaleY_, position_.x,   position_.y};
    // Shifts the origin so that the anchor lands on the position. Content of 100 by 50, anchored
    // at its middle and placed unscaled at (200, 100), starts at (150, 75).
    const Point origin = result({-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height});
    result.tx = origin.x;
    result.ty = origin.y;
    return result;
}

void Node::visit() {
    if (!visible_) return;
    Renderer& out = renderer();
    const Affine outer = out.transform();
    out.setTransform(outer * transform());

    // Any draw may change the children, so each pass walks a copy and skips those that have left.
    const auto visitChildren = [this](bool behind) {
        if (children_.empty()) return;
        sortChildren();
        // After sorting, the front child has the lowest z-order, so nothing lies behind if that is
        // not negative.
        if (behind && children_.front()->zOrder_ >= 0) return;
        for (const Ref<Node>& child : std::vector(children_)) {
            if (child->parent_ == this && (child->zOrder_ < 0) == behind) child->visit();
        }
    };
    visitChildren(true);
    draw();
    visitChildren(false);
    out.setTransform(outer);
}

void Node::runAction(const Ref<Action>& action) {
    if (!action) return;
    actions_.push_back(action->clone());
    actions_.back()->start(*this);
}

void Node::stopAllActions() {
    for (const Ref<Action>& action : std::exchange(actions_, {})) action->stop();
}

void Node::collectAnimated(std::vector<Ref<Node>>& animated) {
    // The list holds references, so a node in it stays alive even if an earlier one's update
    // removes it from the tree.
    if (updating_ || !actions_.empty()) animated.emplace_back(this);
    for (const Ref<Node>& child : children_) child->collectAnimated(animated);
}

void Node::advance(float seconds) {
    for (const Ref<Action>& action : std::vector(actions_)) {
        // Tested before each action, since the one before may have paused the node or stopped the
        // others.
        if (paused_ || std::ranges::find(actions_, action) == actions_.end()) continue;
        float left = seconds;
        if (action->advance(*this, left)) std::erase(actions_, action);
    }
    if (updating_ && !paused_) update(seconds);
}

}  // namespace platform
