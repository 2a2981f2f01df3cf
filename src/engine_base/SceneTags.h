#pragma once

/// The tags of the containers that the game draws into.
enum SceneTag : int {
    // Children of the scene.
    TAG_HOST_LAYER = 1,  ///< Emptied before every paint.
    TAG_WORLD = 2,
    TAG_FRAME_OVERLAY = 3,  ///< Emptied before every paint.
    TAG_UI = 4,
    TAG_ABOVE_UI = 5,
    TAG_ITEM_SPRITES = 6,
    TAG_POPUP = 7,
    TAG_ULTIMATE = 8,  ///< Over the world and the HUD: the ultimate's animations and the hero's cover.
    TAG_UI_ANIME = 9,
    TAG_LOADING = 10,
    TAG_PAUSE_LAYER = 128,
    TAG_BOOT_SCREEN = 129,
    TAG_HERO_OVERLAY = 130,  ///< Added by the hero, with the next two as its children.
    TAG_GUIDE_EFFECT = 131,
    TAG_CHOSEN_EFFECT = 132,

    // Children of TAG_WORLD. The scenery layers run from the nearest to the farthest.
    TAG_WORLD_FIRST_LAYER = 1,
    TAG_WORLD_MAP = 3,
    TAG_WORLD_LAST_LAYER = 8,
    TAG_WORLD_ULTIMATE = 106,
    TAG_WORLD_HERO_OVERLAYS = 107,
    TAG_WORLD_EFFECTS = 109,
    TAG_WORLD_CUT_SCENE = 122,

    // Children of TAG_WORLD_MAP.
    TAG_MAP_BACKDROP = 123,
    TAG_MAP_GROUND = 100,
    TAG_MAP_OBJECTS = 1,

    // Children of TAG_UI. Screens add more of their own.
    TAG_UI_SKILLS = 108,
    TAG_UI_COOLDOWNS = 112,
    TAG_UI_COMBO = 113,
    TAG_UI_QUEST_BACK = 114,
    TAG_UI_QUEST_FRONT = 115,
    TAG_UI_FORGE_BACK = 116,
    TAG_UI_FORGE_FRONT = 117,
    TAG_UI_STAGE_DESCRIPTION = 118,

    // Children of TAG_POPUP.
    TAG_POPUP_PROMPTS = 110,
    TAG_POPUP_DIALOG = 111,
};
