#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/HudLayout.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/resources/columns/SkillColumns.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Stream.h"

namespace control_test {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

/// The parts of the HUD frame, as the game's layout places them from their corners.
struct PartAt {
    int part = 0;
    Point offset;
};
constexpr PartAt kHudParts[] = {
    {kHudPartSkill1, {-298, -58}}, {kHudPartSkill2, {-176, -170}},  {kHudPartSkill3, {-70, -196}},
    {kHudPartAttack, {-80, -80}},  {kHudPartJoystick, {130, -115}}, {kHudPartMenu, {-46, 42}},
    {kHudPartTown, {274, 42}},     {kHudPartAttack2, {-194, -58}},  {kHudPartLuckyDraw, {-126, 42}},
};
/// The joystick's centre on the 800 x 480 screen.
constexpr Point kStick{130, kHeight - 115};
/// A finger on the field, under no button.
constexpr int kOnTheField = packPointer(kWidth / 2, kHeight / 2);

/// One row of the skill table: its rage or mana cost and its cooldown in seconds.
struct SkillRow {
    int cost = 0;
    int cooldown = 0;
};

/// A skill table whose columns up to the cooldown are whole ints.
inline DataSet skillTable(std::initializer_list<SkillRow> rows) {
    resources_test::PackBytes bytes;
    constexpr int kInts = SKILL_COL_COOLDOWN;
    bytes.s16(kInts + 1).s16(static_cast<int16_t>(rows.size()));
    for (int column = 0; column <= kInts; ++column) bytes.utf("c" + std::to_string(column));
    bytes.s32(0);  // the name: a text
    for (int column = 0; column < kInts; ++column) bytes.s32(1 | column << 8 | 32 << 24);
    bytes.s16(1).s16(kInts);
    int row = 0;
    for (const SkillRow& skill : rows) {
        bytes.utf("skill").s32(row++).s32(1).s32(skill.cost).s32(skill.cooldown);
    }
    Ovin::InputStream in(bytes.bytes);
    DataSet table;
    table.read(in);
    return table;
}

/// A world on a walled plain map with a hero that has a figure: every animation is four frames of one
/// empty frame, and his body is 12 by 8 pixels.
class HeroWorld {
public:
    explicit HeroWorld(std::initializer_list<std::string_view> rows = {"########", "#......#", "#......#",
                                                                       "#......#", "########"}) {
        display.decWidth = kWidth;
        display.decHeight = kHeight;
        Frame hud;
        hud.parts.assign(kHudPartLuckyDraw + 1, FramePart{.offset = {}, .module = -1, .marker = true});
        for (const PartAt& at : kHudParts) hud.parts[static_cast<size_t>(at.part)] = {.offset = at.offset};
        // Frame 34 of the set holds a part for each skill's icon.
        Frame icons;
        icons.parts.assign(kSkillSlotCount, FramePart{});
        display.frames = {hud, Frame{}, icons};
        display.uiSet2.id = 2;
        display.uiSet2.frameList.assign(kSkillIconFrame + 1, kEmptyFrame);
        display.uiSet2.frameList[0] = kHudFrame;
        display.uiSet2.frameList[kSkillIconFrame] = kIconFrame;

        world.setMap(map_fixture::plainMap(rows));
        world.gamesData = std::make_unique<GamesData>(&world);
        world.player = std::make_unique<XPlayer>(&world);
        figure.assign(kAnimations, Shorts{kEmptyFrame, kEmptyFrame, kEmptyFrame, kEmptyFrame});
        XPlayer& me = hero();
        me.animTable = &figure;
        me.nByteData[bd_kind] = kHeroKind;
        me.nByteData[bd_speed] = 4;
        me.nByteData[bd_anim] = 0;
        me.flip = 1;
        me.defrect = kBody;
        me.moveTo(world.gridToPos(2, 2));
        me.enter(ACT_STAND);
    }

    XPlayer& hero() { return *world.player; }

    /// One world tick with the finger held at a point of the screen, or with none.
    void tick(std::optional<Point> finger = std::nullopt) {
        hero().run(KEY_NONE, finger ? packPointer(finger->x, finger->y) : 0);
    }

    /// Holds the joystick at an offset from its centre.
    void holdStick(Point offset) {
        const Point at = kStick + offset;
        hero().dirKey = hero().move(at.x, at.y, true);
        hero().touchKey = XPlayer::kJoystickHeld;
    }

    static constexpr int kAnimations = 12;
    static constexpr Rect kBody{-6, -4, 6, 4};
    static constexpr int kEmptyFrame = 1;
    static constexpr int kIconFrame = 2;
    static constexpr int kSkillIconFrame = 34;
    Vekdisp display;
    Games world{1};
    std::vector<Shorts> figure;
};

}  // namespace control_test
