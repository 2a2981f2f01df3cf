/*
 * Builds the tree of tagged container nodes that the game draws into, and finds them again by tag.
 * The slot tables list the children of one parent each, and `buildScene` fills them from the top
 * down, because a parent must exist before its own table can be applied.
 */
#include "engine_base/Containers.h"

#include <span>

#include "platform/system/Director.h"

namespace Ovin {

using platform::Node;

namespace {

struct Slot {
    int tag = 0;
    int zOrder = 0;
};

// In the order of addition, which decides between equal z-orders.
constexpr Slot kSceneSlots[] = {
    {TAG_WORLD, 2},        {TAG_FRAME_OVERLAY, 3}, {TAG_UI, 4},           {TAG_ABOVE_UI, 5},
    {TAG_ITEM_SPRITES, 6}, {TAG_POPUP, 11},        {TAG_ULTIMATE, 8},     {TAG_UI_ANIME, 9},
    {TAG_LOADING, 10},     {TAG_PAUSE_LAYER, 100}, {TAG_BOOT_SCREEN, 11},
};
constexpr Slot kWorldSlots[] = {{TAG_WORLD_ULTIMATE, 10},
                                {TAG_WORLD_HERO_OVERLAYS, 9},
                                {TAG_WORLD_EFFECTS, 10},
                                {TAG_WORLD_CUT_SCENE, 11}};
constexpr Slot kMapSlots[] = {{TAG_MAP_BACKDROP, 0}, {TAG_MAP_GROUND, 0}, {TAG_MAP_OBJECTS, 0}};
constexpr Slot kUiSlots[] = {
    {TAG_UI_QUEST_BACK, 1}, {TAG_UI_QUEST_FRONT, 1}, {TAG_UI_COOLDOWNS, 1},   {TAG_UI_SKILLS, 1},
    {TAG_UI_COMBO, 1},      {TAG_UI_FORGE_BACK, 1},  {TAG_UI_FORGE_FRONT, 1}, {TAG_UI_STAGE_DESCRIPTION, 1},
};
constexpr Slot kPopupSlots[] = {{TAG_POPUP_PROMPTS, 0}, {TAG_POPUP_DIALOG, 1}};

void fill(Node& parent, std::span<const Slot> slots) {
    for (const Slot& slot : slots) childContainer(parent, slot.tag, slot.zOrder);
}

}  // namespace

platform::Ref<Node> buildScene(const platform::Ref<Node>& hostLayer) {
    auto scene = platform::make<Node>();
    // Z-order 1 is lower than that of any entry in `kSceneSlots`, which start at 2.
    scene->addChild(hostLayer, 1, TAG_HOST_LAYER);
    fill(*scene, kSceneSlots);

    Node& world = *scene->childByTag(TAG_WORLD);
    for (int tag = TAG_WORLD_FIRST_LAYER; tag <= TAG_WORLD_LAST_LAYER; ++tag) {
        // The z-order falls as the tag rises: the last layer gets 1, the one before it 2, and so
        // on.
        childContainer(world, tag, TAG_WORLD_LAST_LAYER + 1 - tag);
    }
    fill(world, kWorldSlots);
    // `kWorldSlots` has no entry for `TAG_WORLD_MAP`, so the loop above must have created it; its
    // tag has to stay within that range, or this would dereference null.
    fill(*world.childByTag(TAG_WORLD_MAP), kMapSlots);
    fill(*scene->childByTag(TAG_UI), kUiSlots);
    fill(*scene->childByTag(TAG_POPUP), kPopupSlots);
    scene->childByTag(TAG_ITEM_SPRITES)->setAnchorPoint({0.5f, 0.5f});
    return scene;
}

// Searches the running scene only, so the containers of a freshly built scene cannot be found here
// until that scene runs.
Node* container(int tag) {
    const Node* scene = platform::director().runningScene();
    return scene ? scene->childByTag(tag) : nullptr;
}

Node& childContainer(Node& parent, int tag, int zOrder) {
    // A child that already exists keeps its z-order; `zOrder` counts only when the node is
    // created.
    if (!parent.childByTag(tag)) parent.addChild(platform::make<Node>(), zOrder, tag);
    return *parent.childByTag(tag);
}

}  // namespace Ovin
