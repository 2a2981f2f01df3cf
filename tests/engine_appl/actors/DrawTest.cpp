/*
 * Draws objects, overlays and scenery into a small running scene and reads the sprites back:
 * parent, place, visibility, action and frame. SetUp fills the display's animation tables by hand,
 * writes a matching figure file for each entry and gives the world a map and a shifted view. Only
 * then do the tests create objects, whose setData attaches a sprite to one of the scene's
 * containers. Expected places are worked out in game coordinates and flipped by engineAt before
 * they are compared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/resources/PackBytes.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/MapFixture.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Mova_Sprite.h"
#include "platform/system/Director.h"
#include "support/SceneTest.h"

namespace {

// These numbers index keyFrameIndex and also name the figure files, so figure 2 is read from
// 2.cedS.
constexpr int kFigure = 0;
constexpr int kDriftingScenery = 1;
constexpr int kFixedScenery = 2;
constexpr int kLooseScenery = 3;  ///< Of a class that is no layer of the world.

/// An animation file of `actions` actions of three empty frames each.
std::string emptyFigure(int actions) {
    resources_test::PackBytes bytes;
    // The order and width of these writes are the file's layout; the action count comes last,
    // directly before the actions themselves.
    bytes.s16(0).utf("figure").s16(0).s16(0).s8(1).s16(actions);
    for (int a = 0; a < actions; ++a) {
        bytes.utf("action").s16(3);
        for (int f = 0; f < 3; ++f) bytes.s8(1).s8(0).s8(0).s16(0);
    }
    return bytes.text();
}

class Drawing : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        setSurface({100, 120}, {100, 120});
        scene = Ovin::buildScene(platform::make<platform::Node>());
        // The scene has to run before an object is made, as the tests look up its containers to
        // check where the sprites went.
        platform::director().runWithScene(scene);
        display.decWidth = 100;
        display.decHeight = 120;
        display.frames.resize(8);
        display.keyFrameData = {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}}};
        // Each entry packs the class above the low four bits and the pace into them: 7 << 4 | 1 is
        // 113, giving class 7 and pace 1.
        display.keyFrameIndex = {5 << 4, 7 << 4 | 1, 8 << 4 | 1, 30 << 4 | 1};
        for (int figure = 0; figure < 4; ++figure)
            writeAsset(std::to_string(figure) + ".cedS", emptyFigure(3));
        world.setMap(map_fixture::plainMap({"........", "........", "........"}));
        world.mapObjectTables = {Shorts{kFigure, kFigure}, Shorts{kFigure}};
        // Neither part is zero, so a draw that left out the view offset would put the sprite in
        // the wrong place.
        world.view.offset = {10, 5};
    }

    std::unique_ptr<XObj> actor() {
        auto obj = std::make_unique<XObj>(&world);
        obj->init(true);
        obj->setData(3, 2, kFigure, 0, true);
        return obj;
    }

    // Game y grows downward and engine y upward: with a window 120 high, game y 30 becomes engine
    // y 90.
    Point engineAt(Point game) const {
        const float height = platform::director().winSize().height;
        return {game.x, static_cast<int>(height) - game.y};
    }

    static Point placeOf(const platform::Node& node) {
        return {static_cast<int>(node.position().x), static_cast<int>(node.position().y)};
    }

    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    Vekdisp display;
    Games world{1};
    Rect view{0, 0, 100, 120};
};

TEST_F(Drawing, PlacesTheFigureWhereTheViewShowsItFacingItsWay) {
    auto obj = actor();
    ASSERT_TRUE(obj->objSprite);
    EXPECT_EQ(obj->objSprite->parent(), Ovin::container(TAG_WORLD, TAG_WORLD_MAP));
    EXPECT_FALSE(obj->objSprite->isVisible()) << "hidden until it is first drawn";

    obj->setAction(DIR_RIGHT, 0, ACT_MOVE);
    // The figure has frames 0 to 2, so 9 lies past the end and the sprite has to settle on 2
    // without failing.
    obj->nByteData[bd_frame] = 9;
    obj->tint = 0xFF8040;
    obj->draw(gfx, view);
    const Point screen = obj->position() + world.view.offset;
    EXPECT_EQ(screen, obj->screenPosition());
    EXPECT_TRUE(obj->objSprite->isVisible());
    EXPECT_EQ(placeOf(*obj->objSprite), engineAt(screen));
    // Ordering by screen y makes an object lower on the screen cover those above it.
    EXPECT_EQ(obj->objSprite->zOrder(), screen.y);
    EXPECT_EQ(obj->objSprite->actionIndex, kAnimWalk);
    EXPECT_EQ(obj->objSprite->frameIndex, 2) << "the last frame, for one beyond it";
    EXPECT_EQ(obj->objSprite->rotationY(), 0);
    EXPECT_EQ(obj->objSprite->color(), platform::Color::fromRgb(0xFF8040));

    obj->setAction(DIR_LEFT, 0, ACT_MOVE);
    obj->draw(gfx, view);
    EXPECT_EQ(obj->objSprite->rotationY(), 180) << "mirrored facing left";

    obj->nByteData[bd_anim] = kAnimHidden;
    obj->draw(gfx, view);
    EXPECT_FALSE(obj->objSprite->isVisible());
}

TEST_F(Drawing, EffectOverlaysShowOverTheObjectAndHide) {
    auto obj = actor();
    obj->hideEffect(kStunSprite);
    EXPECT_FALSE(obj->effectSprites[kStunSprite]) << "nothing is made to be hidden";

    obj->nObjH = 30;
    // The -4 does not move the mark: it is still expected exactly nObjH, 30 pixels, above the
    // object and on frame 0.
    obj->drawStunEffect(1, -4);
    // Refers to the slot itself, so the check after run looks at the same sprite that was shown
    // here.
    const platform::Ref<Mova_Sprite>& stun = obj->effectSprites[kStunSprite];
    ASSERT_TRUE(stun);
    EXPECT_TRUE(stun->isVisible());
    EXPECT_EQ(stun->actionIndex, 1);
    EXPECT_EQ(stun->frameIndex, 0);
    EXPECT_EQ(placeOf(*stun), engineAt(obj->screenPosition() - Point{0, 30})) << "over its head";

    // The stun's end takes its mark away.
    obj->nStatusData[st_stunTime] = 1;
    world.status[0] = 2;
    obj->run(0, 0);
    EXPECT_FALSE(stun->isVisible());
}

TEST_F(Drawing, SceneryKeepsItsLayerAndScrollsByItsClass) {
    struct Case {
        int figure;
        int layer;
        int x;  ///< On screen, with the view 50 pixels to the right.
    };
    world.view.offset = {-50, 0};
    const int mapX = world.gridToPos(3, 1).x;
    // With the view shifted by 50, class 7 moves a fifth of that (10), class 8 stays put, and a
    // class without a layer goes into the world map and moves the full 50.
    for (const Case& c : {Case{kDriftingScenery, 7, mapX - 10}, Case{kFixedScenery, 8, mapX},
                          Case{kLooseScenery, TAG_WORLD_MAP, mapX - 50}}) {
        XBuilding scenery(&world);
        scenery.setData(3, 1, c.figure, 0);
        ASSERT_TRUE(scenery.objSprite);
        EXPECT_EQ(scenery.objSprite->parent(), Ovin::container(TAG_WORLD, c.layer)) << c.figure;
        scenery.draw(gfx, view);
        EXPECT_TRUE(scenery.objSprite->isVisible());
        EXPECT_EQ(placeOf(*scenery.objSprite).x, c.x) << c.figure;
    }
}

TEST_F(Drawing, SceneryTurnsItsFramesAtThePaceOfItsFigure) {
    display.keyFrameIndex[kDriftingScenery] = 7 << 4 | 3;
    XBuilding scenery(&world);
    scenery.setData(3, 1, kDriftingScenery, 0);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        scenery.draw(gfx, view);
        frames.push_back(scenery.frame());
    }
    // The frame is read after each draw, so the first step shows on the third draw, the next on
    // the sixth, and the ninth wraps from frame 2 back to 0.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 0}));
}

TEST_F(Drawing, AnEmoteShowsEachFrameOnceAndEnds) {
    auto obj = actor();
    obj->emoteId = 1;
    obj->emoteFlag = 1;
    std::vector<int> frames;
    // The limit of 10 turns an emote that never ends into a failed comparison instead of a hang.
    while (obj->emoteId != 0 && frames.size() < 10) {
        // Read before drawing, because the draw moves on to the next frame and clears emoteId
        // after the last.
        frames.push_back(obj->emoteFrame);
        obj->drawBiaoQing(gfx, view);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(obj->emoteFlag, 0);
}

}  // namespace
