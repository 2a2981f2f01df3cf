#pragma once

#include <memory>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "platform/system/Files.h"
#include "support/SceneTest.h"

namespace hero_test {

/// A world on the game's own tables, with a hero made the way a new game makes one.
class HeroFixture : public test_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        platform::setAssetFolder(PAPERBLADE_ASSETS);
        display = std::make_unique<Vekdisp>();
        ASSERT_TRUE(display->loadIndex()) << display->packError;
        ASSERT_TRUE(display->Qor_LoadData()) << display->packError;
        world = makeWorld(display->mapCount());
        ASSERT_TRUE(display->resLoadObjMap(*world)) << display->packError;
        world->Qor_AllRest();
    }

    void TearDown() override {
        world.reset();
        display.reset();
        SceneTest::TearDown();
    }

    XPlayer& newHero(int heroClass) {
        world->heroClass = heroClass;
        world->player = std::make_unique<XPlayer>(world.get());
        XPlayer& hero = *world->player;
        // A new game has entered its first map by now, which gives the hero its figure.
        const Shorts& actors = world->objMap.objectTables[kActorTable];
        if (hasIndex(actors, heroClass)) hero.bindTemplate(actors[static_cast<size_t>(heroClass)]);
        hero.goodsKindNum = static_cast<int16_t>(display->nPotionsData.rows());
        hero.goodsItems.assign(static_cast<size_t>(hero.goodsKindNum + display->nItemData.rows()),
                               ItemRecord{});
        hero.petItems.assign(static_cast<size_t>(display->nPetData.rows()), ItemRecord{});
        hero.initPlayerSkill();
        hero.superReset();
        hero.reset();
        return hero;
    }

    std::unique_ptr<Vekdisp> display;
    std::unique_ptr<Games, void (*)(Games*)> world{nullptr, [](Games*) {}};
};

}  // namespace hero_test
