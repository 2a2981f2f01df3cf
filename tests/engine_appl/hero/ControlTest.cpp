/*
 * Drives the hero's touch controls without a running game: a test sets the unlock flags, map and
 * pressed key by hand, makes one call or a few ticks, and reads the hero, display and world
 * afterwards. Stick tests go through move() and run(), button tests through isInUI() and doKey().
 * Much of the outcome hangs on shared state: uiFlags says which controls the story has unlocked,
 * the map id tells the first town (4) from the field (10 here), and actKey carries the pressed
 * button. RageSkillTest adds a small skill table and one ready skill on top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ControlFixture.h"
#include "engine_appl/dialog/Dialog.h"
#include "platform/scene/Sprite.h"

namespace {

using namespace control_test;

// googletest builds a new object for each test, so hero, world and display start afresh every
// time. Cases looped over inside one test do share them and have to reset what they change.
class ControlTest : public testing::Test, public HeroWorld {};

TEST_F(ControlTest, TheStickSteersTheEightDirectionsOfItsSectors) {
    struct Case {
        Point offset;
        int key;
        int facing;  ///< The facing that the finger asks for.
    };
    const Case cases[] = {
        {{100, 0}, KEY_RIGHT, 1},        {{100, -30}, KEY_RIGHT, 1},     {{100, -100}, KEY_UP_RIGHT, 1},
        {{0, -100}, KEY_UP, 1},          {{-100, -100}, KEY_UP_LEFT, 0}, {{-100, 30}, KEY_LEFT, 0},
        {{-100, 100}, KEY_DOWN_LEFT, 0}, {{-10, 100}, KEY_DOWN, 0},      {{100, 100}, KEY_DOWN_RIGHT, 1},
        {{30, -100}, KEY_UP, 1},         {{100, 50}, KEY_DOWN_RIGHT, 1}, {{-100, -50}, KEY_UP_LEFT, 0},
    };
    for (const Case& c : cases) {
        const Point at = kStick + c.offset;
        EXPECT_EQ(hero().move(at.x, at.y, true), c.key) << c.offset.x << "," << c.offset.y;
        // Facing has two values where the key has eight: the cases with the finger left of the
        // centre ask for 0, the rest for 1.
        EXPECT_EQ(hero().requestedFlip, c.facing) << c.offset.x << "," << c.offset.y;
        // The walking vector points where the finger is.
        const float length = std::hypot(static_cast<float>(c.offset.x), static_cast<float>(c.offset.y));
        // The vector has length 1 and keeps the finger's true angle instead of snapping to the
        // sector: {100, 50} gives about (0.89, 0.45), although its key is the plain diagonal.
        EXPECT_NEAR(hero().moveVector[0], static_cast<float>(c.offset.x) / length, 0.02f);
        EXPECT_NEAR(hero().moveVector[1], static_cast<float>(c.offset.y) / length, 0.02f);
    }
}

// The reach is a circle of 400 pixels with its edge excluded. {283, 283} is about 400.2 away and
// gives no key, {-282, 282} about 398.8 and still steers. The distance counts, not either
// coordinate alone.
TEST_F(ControlTest, TheStickTakesNoFingerOutOfItsReach) {
    struct Case {
        Point offset;
        bool held;
        int key;
    };
    const Case cases[] = {
        {{0, 0}, true, KEY_RIGHT},  // the centre counts as a finger just to its right
        {{0, 0}, false, KEY_NONE},   {{399, 0}, true, KEY_RIGHT},  {{400, 0}, true, KEY_NONE},
        {{0, -400}, true, KEY_NONE}, {{283, 283}, true, KEY_NONE}, {{-282, 282}, true, KEY_DOWN_LEFT},
    };
    for (const Case& c : cases) {
        const Point at = kStick + c.offset;
        EXPECT_EQ(hero().move(at.x, at.y, c.held), c.key) << c.offset.x << "," << c.offset.y << " " << c.held;
    }
}

// The hero already faces right. Pushing left leaves a turn pending, and pushing right again asks
// for the facing he has, which must cancel it; otherwise the next tick could turn him the wrong
// way. No tick runs in between, so flip itself stays 1.
TEST_F(ControlTest, AFacingTakenBackBeforeTheNextTickIsForgotten) {
    hero().flip = 1;
    hero().move(kStick.x - 100, kStick.y, true);
    EXPECT_TRUE(hero().flipPending);
    hero().move(kStick.x + 100, kStick.y, true);
    EXPECT_FALSE(hero().flipPending);
}

TEST_F(ControlTest, DegreesAndRadiansMapToTheSameSectors) {
    struct Case {
        int degrees;
        int key;
    };
    // Degrees run counter-clockwise from the right, with 90 as up. Whole degrees put the first
    // border between 22 and 23, and the right-hand sector resumes at 338. Values outside 0 to 359
    // fall through to KEY_UP, as 360 and -1 show.
    for (const Case c : {Case{0, KEY_JOY_RIGHT},
                         {22, KEY_JOY_RIGHT},
                         {23, KEY_UP_RIGHT},
                         {90, KEY_JOY_UP},
                         {135, KEY_UP_LEFT},
                         {180, KEY_JOY_LEFT},
                         {225, KEY_DOWN_LEFT},
                         {270, KEY_JOY_DOWN},
                         {300, KEY_DOWN_RIGHT},
                         {338, KEY_JOY_RIGHT},
                         {359, KEY_JOY_RIGHT},
                         {360, KEY_UP},
                         {-1, KEY_UP}}) {
        EXPECT_EQ(hero().getDirKey(c.degrees), c.key) << c.degrees;
    }
    constexpr float pi = std::numbers::pi_v<float>;
    // Radians are taken clockwise, as on a screen whose y grows downward, and come back as
    // counter-clockwise degrees: pi / 2 points down and becomes 270. Zero comes back as 360, not
    // 0.
    EXPECT_EQ(XPlayer::getAngleCouvert(0), 360);
    EXPECT_EQ(XPlayer::getAngleCouvert(pi / 2), 270);
    EXPECT_EQ(XPlayer::getAngleCouvert(-pi / 2), 90);
}

TEST_F(ControlTest, EachHudButtonAnswersItsKeyWhereverTheScreenEnds) {
    struct Case {
        int key;
        Point fromCorner;  ///< The button's centre from its corner of the screen.
        bool top;
    };
    const Case cases[] = {
        {KEY_SKILL1, {-298, -58}, false},   {KEY_SKILL2, {-176, -170}, false},
        {KEY_SKILL3, {-70, -196}, false},   {KEY_ATTACK, {-80, -80}, false},
        {KEY_ATTACK2, {-194, -58}, false},  {KEY_MENU_STATUS, {-46, 42}, true},
        {KEY_LUCKY_DRAW, {-126, 42}, true},
    };
    // The second size shows that the buttons follow their corners: the first skill's centre moves
    // from (502, 422) to (726, 542).
    for (const Extent screen : {Extent{800, 480}, Extent{1024, 600}}) {
        display.decWidth = static_cast<int16_t>(screen.width);
        display.decHeight = static_cast<int16_t>(screen.height);
        for (const Case& c : cases) {
            // The menu and lucky draw buttons hang from the top right corner, the others from the
            // bottom right.
            const Point at = Point{screen.width, c.top ? 0 : screen.height} + c.fromCorner;
            EXPECT_EQ(hero().isInUI(at.x, at.y), c.key) << c.key << " on " << screen.width;
        }
        // Between the buttons, and on the joystick's side, nothing is pressed.
        EXPECT_EQ(hero().isInUI(screen.width - 400, screen.height - 250), KEY_NONE);
        EXPECT_EQ(hero().isInUI(kStick.x, screen.height - 115), KEY_NONE);
        // The skill and attack buttons keep their top-left corners for the HUD.
        EXPECT_EQ(hero().skillButtonCorners[0], (Point{screen.width - 298 - 27, screen.height - 58 - 27}));
        // Index 3 is the attack button. A corner lies 27 pixels left of and above the centre, so
        // on the 800 x 480 screen this one is (693, 373).
        EXPECT_EQ(hero().skillButtonCorners[3], (Point{screen.width - 80 - 27, screen.height - 80 - 27}));
    }
    // The attack button reaches 56 pixels from its centre, a skill button 50.
    EXPECT_EQ(hero().isInUI(1024 - 80 + 56, 600 - 80), KEY_ATTACK);
    // The loop left the display at 1024 x 600, and these two points are measured on that screen.
    // This one is 51 pixels left of the first skill's centre, one beyond its reach.
    EXPECT_EQ(hero().isInUI(1024 - 298 - 51, 600 - 58), KEY_NONE);
}

// Asks hudControl for a control's position and feeds that point back to isInUI, which must answer
// with the control's key. The two lookups have to agree, or a key held for a button would press
// somewhere else.
TEST_F(ControlTest, EveryControlThatAKeyHoldsLiesUnderItsTouchArea) {
    using Control = Ovin::GameClient::HudControl;
    // The display finds the hero through its world, which the fixture owns.
    struct Borrowed {
        Vekdisp& display;
        // Gives the pointer up without deleting the world. The fixture destroys its world before
        // its display, so the display must not still point at it by then. Being a destructor, this
        // also runs when a failed ASSERT leaves the test early.
        ~Borrowed() { (void)display.game.release(); }
    } borrowed{display};
    // The deleter does nothing because the world is a member of the fixture and not on the heap.
    display.game = {&world, [](Games*) {}};
    world.setGameStatus(GAME_STATUS_PLAY);
    // Map 10 stands for a place outside the first town, where the town button exists.
    world.mapId = 10;
    hero().uiFlags = 0xFFF;

    const std::pair<Control, int> buttons[] = {
        {Control::Attack, KEY_ATTACK}, {Control::Attack2, KEY_ATTACK2}, {Control::Skill1, KEY_SKILL1},
        {Control::Skill2, KEY_SKILL2}, {Control::Skill3, KEY_SKILL3},   {Control::Menu, KEY_MENU_STATUS},
    };
    for (const auto& [control, key] : buttons) {
        const std::optional<platform::Point> at = display.hudControl(control);
        ASSERT_TRUE(at) << key;
        EXPECT_EQ(hero().isInUI(static_cast<int>(at->x), static_cast<int>(at->y)), key);
    }
    EXPECT_EQ(display.hudControl(Control::Joystick), (platform::Point{kStick.x, kStick.y}));
    const std::optional<platform::Point> town = display.hudControl(Control::Town);
    ASSERT_TRUE(town);
    EXPECT_TRUE(
        hudButtonRect(display, kTownButton)->contains(static_cast<int>(town->x), static_cast<int>(town->y)));

    // The first town has no way back to itself, and a control that the story has not unlocked is not there.
    world.mapId = 4;
    EXPECT_FALSE(display.hudControl(Control::Town));
    hero().uiFlags = kHudJoystick;
    EXPECT_FALSE(display.hudControl(Control::Menu));
    EXPECT_TRUE(display.hudControl(Control::Joystick));
}

TEST_F(ControlTest, TheHeroWalksTheWayOfTheStick) {
    struct Case {
        Point offset;
        int xSign;
        int ySign;
    };
    const Case cases[] = {
        {{100, 0}, 1, 0},     {{-100, 0}, -1, 0},     {{0, -100}, 0, -1},   {{0, 100}, 0, 1},
        {{100, -100}, 1, -1}, {{-100, -100}, -1, -1}, {{-100, 100}, -1, 1}, {{100, 100}, 1, 1},
    };
    const Point start = world.gridToPos(3, 2);
    hero().uiFlags = kHudJoystick;
    // Position and action are reset per direction, so one walk cannot add to the next or run into
    // a wall sooner.
    for (const Case& c : cases) {
        hero().moveTo(start);
        hero().enter(ACT_STAND);
        holdStick(c.offset);
        for (int step = 0; step < 4; ++step) tick(kStick + c.offset);
        const Point moved = hero().position() - start;
        // Just the direction is compared, not the distance. Zero matters as much as the signs: a
        // straight push must not drift sideways.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(hero().action(), ACT_MOVE) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(sign(moved.x), c.xSign) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(sign(moved.y), c.ySign) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(ControlTest, TheHeroStopsAtAWallAndWhenTheStickIsLetGo) {
    hero().uiFlags = kHudJoystick;
    holdStick({100, 0});
    // Forty ticks are more than the crossing takes, so the hero is already pressed against the
    // wall when the loop ends.
    for (int step = 0; step < 40; ++step) tick(kStick + Point{100, 0});
    // The wall's tiles begin at x = 112.
    const Point atWall = hero().position();
    // Shows that he really crossed the room; a hero who never moved would pass the wall check too.
    EXPECT_GT(atWall.x, world.gridToPos(5, 2).x);
    // His body reaches 6 pixels right of his position, so he may stand at x = 106 at most.
    EXPECT_LE(atWall.x + kBody.x2, 112);
    tick(kStick + Point{100, 0});
    EXPECT_EQ(hero().position(), atWall);

    // Let go: the host clears the stick and no finger is latched.
    holdStick({-100, 0});
    // Walks him away from the wall first, so that there is a movement for the release to stop.
    for (int step = 0; step < 3; ++step) tick(kStick + Point{-100, 0});
    display.releaseJoystick();
    hero().dirKey = KEY_NONE;
    for (int step = 0; step < 3; ++step) tick();
    EXPECT_EQ(hero().action(), ACT_STAND);
    const Point stopped = hero().position();
    tick();
    EXPECT_EQ(hero().position(), stopped);
    // holdStick latched the stick by hand; after the release it must be free for the next finger.
    EXPECT_EQ(hero().touchKey, XPlayer::kJoystickFree);
}

TEST_F(ControlTest, TheStickDoesNothingUntilTheStoryUnlocksIt) {
    hero().uiFlags = 0;
    const Point start = hero().position();
    // holdStick fills dirKey and touchKey itself, so the direction is already set and the tick has
    // to refuse it on the missing flag.
    holdStick({100, 0});
    for (int step = 0; step < 4; ++step) tick(kStick + Point{100, 0});
    EXPECT_EQ(hero().position(), start);
    EXPECT_EQ(hero().action(), ACT_STAND);
}

/// A rage skill with id 8 on the first button, of cost 100 and a cooldown of 5 seconds.
class RageSkillTest : public ControlTest {
protected:
    // Serves as the row in the skill table, the index into skillSlots and the id in nSkillSlot, so
    // the three must stay equal.
    static constexpr int kSkill = 8;

    RageSkillTest() {
        // Rows 0 to 7 are fillers that bring the skill to row 8. Row 9, at cost 10, doubles as its
        // variant and as the mana skill of a later test.
        display.nSkillData = skillTable({{}, {}, {}, {}, {}, {}, {}, {}, {100, 5}, {10, 5}, {20, 5}});
        hero().nSkillSlot = {kSkill, -1, -1, -1, -1, -1};
        // The counter climbs towards the cooldown: 5 of 5 means ready, and 0 means just cast.
        hero().skillSlots[kSkill] = {.level = 1, .cooldown = 5, .skillId = kSkill, .cooldownCounter = 5};
        hero().uiFlags = kHudSkill1;
        world.getSetStatus(STATUS_MAP_ID, 10, true);
    }
};

TEST_F(RageSkillTest, ACastPaysItsRageAndStartsTheCooldown) {
    // Exactly the price: a gauge equal to the cost is enough, and nothing is left over.
    hero().rageGauge.setResourceQuantity(100);
    hero().actKey = KEY_SKILL1;
    hero().doKey(KEY_NONE, false, kOnTheField);
    EXPECT_EQ(hero().rageGauge.getResourceQuantity(), 0);
    EXPECT_EQ(hero().skillSlots[kSkill].cooldownCounter, 0);
    EXPECT_EQ(hero().action(), ACT_ULTIMATE);
    // The cast remembers the skill's id, 8, and not the number of the button, 0.
    EXPECT_EQ(hero().nByteData[bd_castSlot], kSkill);
    EXPECT_TRUE(display.hudPressed[0]);
}

// Each case breaks one condition and keeps the others met, so the refusal can be traced to it.
// Rage, counter and action must stay as they were, and lack of rage is the one reason the player
// is told about.
TEST_F(RageSkillTest, ARefusedSkillChangesNothing) {
    struct Case {
        const char* name;
        int rage;
        int counter;
        uint32_t flags;
        int map;
        bool message;
    };
    const Case cases[] = {
        {"short of rage", 99, 5, kHudSkill1, 10, true},
        {"cooling down", 100, 2, kHudSkill1, 10, false},
        {"button locked", 100, 5, kHudSkill2, 10, false},
        {"in the first town", 100, 5, kHudSkill1, 4, false},
    };
    for (const Case& c : cases) {
        // Messages pile up in the list, so it is emptied to count this case's alone.
        hero().wordList.clear();
        hero().enter(ACT_STAND);
        hero().rageGauge.setResourceQuantity(c.rage);
        hero().skillSlots[kSkill].cooldownCounter = static_cast<int8_t>(c.counter);
        hero().uiFlags = c.flags;
        world.getSetStatus(STATUS_MAP_ID, c.map, true);
        hero().actKey = KEY_SKILL1;
        hero().doKey(KEY_NONE, false, kOnTheField);
        EXPECT_EQ(hero().rageGauge.getResourceQuantity(), c.rage) << c.name;
        EXPECT_EQ(hero().skillSlots[kSkill].cooldownCounter, c.counter) << c.name;
        EXPECT_EQ(hero().action(), ACT_STAND) << c.name;
        // Stops the test on a wrong count, because the first entry is read next.
        ASSERT_EQ(hero().wordList.size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(hero().wordList[0].text, "没有足够魔法值释放技能");
        }
    }
}

// With the variant key set, the price comes from row 9 instead of row 8: 50 - 10 = 40. The full
// price of 100 would have been refused here. The counter stays at 5, so the skill remains ready.
TEST_F(RageSkillTest, AVariantCastPaysTheNextRowAndStartsNoCooldown) {
    hero().rageGauge.setResourceQuantity(50);
    world.skillVariantKey = 1;
    hero().actKey = KEY_SKILL1;
    hero().doKey(KEY_NONE, false, kOnTheField);
    EXPECT_EQ(hero().rageGauge.getResourceQuantity(), 40);
    EXPECT_EQ(hero().skillSlots[kSkill].cooldownCounter, 5);
    EXPECT_EQ(hero().action(), ACT_ULTIMATE);
}

TEST_F(RageSkillTest, AManaSkillPaysManaAndNeedsNoButton) {
    // Index 3 is the slot behind KEY_SKILL4. It has no unlock flag to pass, which is why the cast
    // below works with uiFlags at 0.
    hero().nSkillSlot[3] = kSkill + 1;
    hero().skillSlots[kSkill + 1] = {.level = 1, .cooldown = 5, .skillId = kSkill + 1, .cooldownCounter = 5};
    // One cast at cost 10 leaves 5, too little for another.
    hero().nShortData[sd_mp] = 15;
    hero().uiFlags = 0;
    hero().actKey = KEY_SKILL4;
    hero().doKey(KEY_NONE, false, kOnTheField);
    EXPECT_EQ(hero().nShortData[sd_mp], 5);
    EXPECT_EQ(hero().skillSlots[kSkill + 1].cooldownCounter, 0);
    // Too little mana left for a second cast, even once ready.
    hero().enter(ACT_STAND);
    hero().skillSlots[kSkill + 1].cooldownCounter = 5;
    hero().doKey(KEY_NONE, false, kOnTheField);
    EXPECT_EQ(hero().nShortData[sd_mp], 5);
    EXPECT_EQ(hero().action(), ACT_STAND);
}

// A press of the running attack's own key moves to the next step, but just on the last frame and
// with the window open. The other attack's key links from one particular step, 1 of the second
// attack or 2 of the first, and sets combo 3 or 4 while the running action stays. From a different
// step it raises attackSwitch and sets the combo to 0.
TEST_F(ControlTest, AttacksStartCombosAndCrossLinks) {
    struct Case {
        const char* name;
        int running;
        int combo;
        int frame;
        bool window;
        int key;
        int action;  ///< afterwards
        int comboAfter;
        bool switched;
    };
    // Every animation of the fixture has four frames, so this is 3.
    const int last = static_cast<int>(figure[0].size()) - 1;
    const Case cases[] = {
        {"attack from standing", ACT_STAND, 2, 0, false, KEY_ATTACK, ACT_ATTACK, 0, false},
        {"second attack from standing", ACT_STAND, 0, 0, false, KEY_ATTACK2, ACT_ATTACK2, 0, false},
        {"next step on the last frame", ACT_ATTACK, 1, last, true, KEY_ATTACK, ACT_ATTACK, 2, false},
        {"too early for the next step", ACT_ATTACK, 1, 1, true, KEY_ATTACK, ACT_ATTACK, 1, false},
        {"window closed", ACT_ATTACK, 1, last, false, KEY_ATTACK, ACT_ATTACK, 1, false},
        {"last step wraps", ACT_ATTACK, 3, last, true, KEY_ATTACK, ACT_ATTACK, 0, false},
        {"second attack wraps sooner", ACT_ATTACK2, 2, last, true, KEY_ATTACK2, ACT_ATTACK2, 0, false},
        {"attack links from the second", ACT_ATTACK2, 1, 1, true, KEY_ATTACK, ACT_ATTACK2, 3, false},
        {"second links from the attack", ACT_ATTACK, 2, 1, true, KEY_ATTACK2, ACT_ATTACK, 4, false},
        {"any other cross press switches", ACT_ATTACK, 1, 1, true, KEY_ATTACK2, ACT_ATTACK, 0, true},
    };
    world.getSetStatus(STATUS_MAP_ID, 10, true);
    hero().uiFlags = kHudAttack | kHudAttack2;
    for (const Case& c : cases) {
        // Entering comes first, so that nothing it does to combo, frame or window can overwrite
        // the values of the case.
        hero().enter(c.running);
        hero().nByteData[bd_combo] = static_cast<int8_t>(c.combo);
        hero().nByteData[bd_frame] = static_cast<int8_t>(c.frame);
        hero().comboWindow = c.window;
        hero().attackSwitch = false;
        hero().actKey = c.key;
        hero().doKey(KEY_NONE, false, kOnTheField);
        EXPECT_EQ(hero().action(), c.action) << c.name;
        EXPECT_EQ(hero().nByteData[bd_combo], c.comboAfter) << c.name;
        EXPECT_EQ(hero().attackSwitch, c.switched) << c.name;
    }
}

TEST_F(ControlTest, NoAttackInTheFirstTown) {
    world.getSetStatus(STATUS_MAP_ID, 4, true);
    hero().uiFlags = kHudAttack;
    hero().actKey = KEY_ATTACK;
    hero().doKey(KEY_NONE, false, kOnTheField);
    EXPECT_EQ(hero().action(), ACT_STAND);
    // The button still lights up under the press, although the town refuses the attack.
    EXPECT_TRUE(display.hudPressed[3]);
}

TEST_F(ControlTest, TheTownButtonAsksOnceAndLeavesTheComboGlowBehind) {
    world.getSetStatus(STATUS_MAP_ID, 10, true);
    hero().uiFlags = kHudTown;
    // Both glows are lit beforehand, so that finding them off shows the town button cleared them.
    hero().attackGlow = hero().attack2Glow = true;
    hero().doKey(KEY_TOWN, false, 0);
    Dialog& box = Dialog::getInstance();
    EXPECT_TRUE(box.strInfo.has_value());
    EXPECT_EQ(box.dialogId, DLG_RETURN_TOWN);
    // The dialog is a single instance shared by the whole test program, so an open question would
    // carry over into later tests.
    box.resetDialog();
    EXPECT_FALSE(hero().attackGlow);
    EXPECT_FALSE(hero().attack2Glow);
}

// While the guide is shown, a tick swallows both the stick and the attack, though their flags are
// set. The menu button is the way on, and it leads to the talent screen instead of the usual
// status screen.
TEST_F(ControlTest, AMenuGuideHoldsTheHeroAndLeadsTheMenuButtonToItsScreen) {
    world.setGameStatus(GAME_STATUS_PLAY);
    world.getSetStatus(STATUS_MAP_ID, 10, true);
    hero().uiFlags = kHudJoystick | kHudAttack | kHudMenu;
    hero().talentGuide = {true, 0};
    holdStick({100, 0});
    hero().actKey = KEY_ATTACK;
    tick(kStick + Point{100, 0});
    EXPECT_EQ(hero().action(), ACT_STAND);
    EXPECT_EQ(hero().dirKey, KEY_NONE);
    EXPECT_EQ(hero().actKey, KEY_NONE);
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_PLAY);

    // A tap on the menu button opens the guide's screen and counts its step.
    hero().guideMenuOpened = false;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 46, 42));
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_UI_TALENT);
    EXPECT_EQ(hero().talentGuide.step, 1);
    EXPECT_TRUE(hero().guideMenuOpened);
    // The display notes the status that was running before the screen opened.
    EXPECT_EQ(display.returnGameStatus, GAME_STATUS_PLAY);
}

TEST_F(ControlTest, TheMenuButtonOpensTheStatusScreenOnlyOnceUnlocked) {
    world.setGameStatus(GAME_STATUS_PLAY);
    hero().uiFlags = 0;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 46, 42));
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_PLAY);
    hero().uiFlags = kHudMenu;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 46, 42));
    EXPECT_EQ(world.gameStatus(), GAME_STATUS_UI_STATUS);
}

TEST_F(RageSkillTest, TheUltimateGuideTakesOnlyTheThirdSkill) {
    hero().nSkillSlot = {-1, -1, kSkill, -1, -1, -1};
    hero().uiFlags = kHudJoystick | kHudAttack | kHudSkill3;
    hero().rageGauge.setResourceQuantity(100);
    hero().ultimateGuide = {true, 0};

    // The attack is unlocked and under the finger, so it is the guide that refuses it. The key is
    // dropped as well, or it would strike once the guide is gone.
    hero().actKey = KEY_ATTACK;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 80, kHeight - 80));
    EXPECT_EQ(hero().action(), ACT_STAND);
    EXPECT_EQ(hero().actKey, KEY_NONE);
    EXPECT_TRUE(hero().ultimateGuide.shown);

    hero().actKey = KEY_SKILL3;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 70, kHeight - 196));
    EXPECT_FALSE(hero().ultimateGuide.shown);
    EXPECT_EQ(hero().action(), ACT_ULTIMATE);
    EXPECT_TRUE(hero().ultimatePlaying);
}

TEST_F(RageSkillTest, OnlyTheUltimateZoomsInTheMomentItIsCast) {
    // The same skill sits on the first and the third button, so a difference in zoom comes from
    // the button and not from the skill.
    hero().nSkillSlot = {kSkill, -1, kSkill, -1, -1, -1};
    hero().uiFlags = kHudSkill1 | kHudSkill3;
    for (const int key : {KEY_SKILL1, KEY_SKILL3}) {
        hero().setAction(DIR_DOWN, DIR_DOWN, ACT_STAND);
        // The previous cast emptied the counter and the gauge; without a refill the second key
        // would be refused.
        hero().skillSlots[kSkill].cooldownCounter = 5;
        hero().rageGauge.setResourceQuantity(100);
        hero().actKey = key;
        hero().doKey(KEY_NONE, false, kOnTheField);
        ASSERT_EQ(hero().action(), ACT_ULTIMATE) << "key " << key;
        // Before the picture's first tick, which holds the world still until it ends.
        EXPECT_EQ(hero().isZooming, key == KEY_SKILL3) << "key " << key;
    }
}

TEST_F(RageSkillTest, AnUltimateCutShortZoomsTheWorldBack) {
    hero().nSkillSlot = {-1, -1, kSkill, -1, -1, -1};
    hero().uiFlags = kHudSkill3;
    hero().rageGauge.setResourceQuantity(100);
    hero().actKey = KEY_SKILL3;
    hero().doKey(KEY_NONE, false, kOnTheField);
    ASSERT_TRUE(hero().isZooming);
    // The picture holds the world still, so it has to be over before the tick below can get as far
    // as the zoom.
    hero().ultimatePlaying = false;  // the full-screen picture is over
    hero().setAction(DIR_DOWN, DIR_DOWN, ACT_HURT);
    hero().run(KEY_NONE, kOnTheField);
    EXPECT_FALSE(hero().isZooming);
}

TEST_F(RageSkillTest, TheUltimateGuideTakesItsDarkeningAlongWhenNoUltimateFollows) {
    hero().nSkillSlot = {-1, -1, kSkill, -1, -1, -1};
    hero().uiFlags = kHudSkill3;
    // An empty gauge makes the cast fail, yet the press still ends the guide. With no ultimate to
    // follow, the cover has to go along with the guide or the screen would stay dark.
    hero().rageGauge.setResourceQuantity(0);
    hero().ultimateGuide = {true, 0};
    hero().setDarkCover(100);
    // Without a visible cover at the start, the last check would prove nothing.
    ASSERT_TRUE(hero().darkCover->isVisible());

    hero().actKey = KEY_SKILL3;
    hero().doKey(KEY_NONE, false, packPointer(kWidth - 70, kHeight - 196));
    EXPECT_FALSE(hero().ultimateGuide.shown);
    EXPECT_FALSE(hero().ultimatePlaying);
    EXPECT_FALSE(hero().darkCover->isVisible()) << "play goes on in the light";
}

TEST_F(ControlTest, TheSoftKeyOpensAndClosesOnlyAfterItsCountdown) {
    hero().softMenuOpen = false;
    hero().doKey(KEY_SOFT_LEFT, false, 0);
    EXPECT_TRUE(hero().softMenuOpen);
    EXPECT_EQ(hero().softMenuTime, 20);
    // A second press while the countdown stands above zero is ignored, so the menu stays open.
    hero().doKey(KEY_SOFT_LEFT, false, 0);
    EXPECT_TRUE(hero().softMenuOpen);
    // Set by hand in place of waiting for the 20 to run out; the next press then closes the menu.
    hero().softMenuTime = 0;
    hero().doKey(KEY_SOFT_LEFT, false, 0);
    EXPECT_FALSE(hero().softMenuOpen);
}

}  // namespace
