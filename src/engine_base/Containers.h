#pragma once

#include "engine_base/SceneTags.h"
#include "platform/scene/Node.h"

namespace Ovin {

/// A scene of the host layer and the containers that the game draws into.
platform::Ref<platform::Node> buildScene(const platform::Ref<platform::Node>& hostLayer);

/// The container at a path of tags from the running scene, as in `container(TAG_POPUP, TAG_POPUP_DIALOG)`.
/// Null when there is none; those built at launch are always there.
platform::Node* container(int tag);
template <class... Tags>
platform::Node* container(int tag, int childTag, Tags... further) {
    platform::Node* node = container(tag);
    for (const int next : {childTag, static_cast<int>(further)...})
        node = node ? node->childByTag(next) : nullptr;
    return node;
}

/// Removes the children of the container at such a path, if it exists.
template <class... Tags>
void emptyContainer(Tags... path) {
    if (platform::Node* node = container(path...)) node->removeAllChildren();
}

/// The parent's child with the tag; an empty container is added when there is none.
platform::Node& childContainer(platform::Node& parent, int tag, int zOrder);

}  // namespace Ovin
