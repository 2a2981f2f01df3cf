#pragma once

#include "platform/Ref.h"

namespace platform {

class Node;

/// Something that happens to a node over time. Actions are made by the functions of "Actions.h".
class Action : public RefCounted {
public:
    virtual Ref<Action> clone() const = 0;
    /// The action that undoes this one, or null when it has none.
    virtual Ref<Action> reverse() const { return nullptr; }

    /// Begins, or begins again, on the node.
    virtual void start(Node& node) = 0;
    /// Uses up as much of `seconds` as it needs, leaving the rest there. True once it has ended.
    virtual bool advance(Node& node, float& seconds) = 0;
    /// The node has dropped the action, perhaps from inside one of its own callbacks: it does nothing more.
    virtual void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace platform
