/*
 * Loads a saved game from the title menu and checks that the title's picture sets, and those of
 * their pictures that play does not use, are released.
 */
#include <gtest/gtest.h>

#include <set>

#include "SaveFixture.h"

namespace {

using TitleSetsTest = save_test::SaveFixture;

TEST_F(TitleSetsTest, ASavedGameLoadedFromTheTitleLetsTheTitlesPicturesGo) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    world().saveSlot = 0;
    ASSERT_TRUE(display->AutoSave());

    ASSERT_NO_FATAL_FAILURE(openDisplay());
    display->state = STATE_MENU;
    display->loadTitleSets();
    const UiSet* titleSets[] = {&display->uiSet0, &display->uiStartMenuA, &display->uiSet10};
    // Collected before the game starts, while the sets are still loaded; a set, because several
    // may share a picture.
    std::set<int> titlePictures;
    for (const UiSet* set : titleSets) {
        ASSERT_TRUE(set->loaded());
        titlePictures.insert(set->images.begin(), set->images.end());
    }
    display->startSavedGame(0);
    // `startSavedGame()` counts slots from 0, and the switch to play is checked only after this
    // update.
    display->updateWorld();
    ASSERT_EQ(display->state, STATE_GAME);

    for (const UiSet* set : titleSets) EXPECT_FALSE(set->loaded()) << set->id;
    // What play itself counts stays; the rest went with the first map's count.
    for (int image : titlePictures) {
        if (display->imageRefs[image] <= 0) {
            EXPECT_FALSE(display->drawImg[image]) << "picture " << image;
        }
    }
}

}  // namespace
