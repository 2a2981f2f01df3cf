#pragma once

#include <memory>
#include <string>

#include "ActorFixture.h"
#include "engine_appl/actors/Magic.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Random.h"

namespace actors_test {

/// A long open map with the hero at its left end facing right, an enemy, and the spell pool of the map.
class SpellTest : public ActorTest {
protected:
    static constexpr int kColumns = 120;

    void SetUp() override {
        ActorTest::SetUp();
        Ovin::seedRandom(11);
        const std::string row(kColumns, '.');
        world.setMap(map_fixture::plainMap({row, row, row, row, row}));
        world.view.columns = kColumns;
        world.gamesData = std::make_unique<GamesData>(&world);
        world.gamesData->resetForMap();
        world.mapObjectTables[kActorTable] = {0};  // Every spell wears figure 0.

        world.player = std::make_unique<XPlayer>(&world);
        hero().bindTemplate(0);
        hero().objClass = CLASS_PLAYER;
        hero().nByteData[bd_kind] = kHeroKind;
        hero().nByteData[bd_anim] = 0;
        hero().flip = 1;
        hero().moveTo(world.gridToPos(2, 2));
        setHp(hero(), 1000);
        hero().charValue39 = -100;  // No critical hits unless a test asks for them.

        enemy = actor({6, 2});
        enemy->objClass = CLASS_FIRST_ENEMY;
        enemy->nByteData[bd_kind] = 3;
        setHp(*enemy, 1000);
        enemy->charValue39 = -100;
    }

    XPlayer& hero() { return *world.player; }

    static void setHp(XObj& obj, int hp) {
        obj.nIntData[id_maxHp] = hp;
        obj.nIntData[id_hp] = hp;
    }

    /// Launches a spell and answers it.
    Magic& launch(XObj* owner, int type, int fileClass = 5, int dir = 1) {
        const Point at = owner ? owner->position() : Point{32, 40};
        EXPECT_TRUE(world.gamesData->Qor_CreatMagic(at.x, at.y, dir, fileClass, type, owner));
        for (const auto& spell : world.gamesData->magics) {
            if (!spell->isFree() && spell->type == type && spell->owner == owner) return *spell;
        }
        ADD_FAILURE() << "no live spell of type " << type;
        return *world.gamesData->magics.front();
    }

    std::unique_ptr<XObj> enemy;
};

}  // namespace actors_test
