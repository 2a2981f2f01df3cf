// The whole game loop by touches alone, through the playtest host, from a new game: the elder's quest is
// taken and read in the journal; the stage gate leads to the stage select, whose first stage is fought
// through and its result collected; the stage select then shows the next stage and the next difficulty open.
// The hero trains, learns and equips a skill, raises a talent, is given the pet and summons it, falls and
// revives, falls and gives up, changes the options, quits to the title and continues from the record. Set-up
// commands only place the hero, fill his purse, grant experience or take his health, each before the touches
// that it prepares; every screen is shot into the test's output folder.
//
// Play is 925x520 design pixels (the joystick's centre at (130, 405)); the menus are 889x500, centred on
// (444, 250), with tab t of a row at (82 + 64t, 36) and the return button at (810, 36).

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "StageFighter.h"
#include "TextFile.h"
#include "playtest/PlaytestProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTownMap = 4;
constexpr int kFirstStageMap = 40;
constexpr int kStockadeMap = 6;
constexpr int kSecondStageMap = 0;
constexpr int kPlayStatus = 4;
constexpr int kTitleDisplay = 100;
constexpr int kRecordChoiceDisplay = 109;
constexpr int kGameDisplay = 101;

enum Screen {
    kNoScreen = -1,
    kStatusScreen = 0,
    kSkillScreen = 2,
    kTalentScreen = 3,
    kTaskScreen = 5,
    kHubScreen = 6,
    kSystemScreen = 7,
    kPetScreen = 13,
    kStageClearScreen = 24,
    kStageSelectScreen = 26,
    kDeathScreen = 40,
};
constexpr int kDeathStatus = 44;
constexpr int kStageClearStatus = 41;
/// The question that carries a hero who gave up to town, and the one that quits to the title.
constexpr int kGiveUpQuestion = 42;
constexpr int kQuitQuestion = 28;
/// A stage is fought within this many steps of a tenth of a second (about five minutes of play).
constexpr int kMostFightSteps = 3000;
/// The most frames that the game is waited on for a change it has been asked for.
constexpr int kMostWaitFrames = 1200;
constexpr int kWaitSlice = 10;

struct At {
    int x;
    int y;
};
// The HUD and the menus.
constexpr At kJoystick{130, 405};
constexpr At kMenuButton{879, 42};
constexpr At kReturnButton{810, 36};
constexpr At kTaskTab{402, 36};
constexpr At kSkillTab{210, 36};
constexpr At kTalentTab{274, 36};
constexpr At kHubTab{466, 36};
constexpr At kHubSystemTile{669, 350};
// The title, and the first record of its record choice.
constexpr At kNewGame{703, 248};
constexpr At kFirstRecord{217, 233};
// A talk box pages on below the middle; a question's two answers, and a notice's close.
constexpr At kTalkNext{200, 450};
constexpr At kAnswerYes{315, 236};
constexpr At kAnswerNo{574, 236};
constexpr At kNoticeClose{444, 292};
// The stage select: the first two stage cards, and the difficulty buttons beneath.
constexpr At kFirstCard{204, 162};
constexpr At kSecondCard{444, 162};
constexpr At kNormal{164, 455};
constexpr At kHard{285, 455};
constexpr At kResultCollect{462, 382};
// The attribute screen's gold training, the skill screen's second skill and its two buttons, the talent
// screen's raise button.
constexpr At kTrainForGold{348, 444};
constexpr At kSecondSkill{209, 203};
constexpr At kLearnSkill{574, 368};
constexpr At kEquipSkill{714, 368};
constexpr At kRaiseTalent{560, 428};
// The pet screen: the summon row and the close button.
constexpr At kPetSummonRow{330, 341};
constexpr At kPetClose{849, 46};
// The options page: the music row's arrow, the sound row's arrow, the potion row's left arrow, and the
// page button that quits to the title.
constexpr At kMusicArrow{524, 170};
constexpr At kSoundArrow{524, 290};
constexpr At kPotionDown{524, 410};
constexpr At kToTitlePage{204, 380};
// The death panel's revive and give-up buttons, and the give-up question's close.
constexpr At kRevive{392, 340};
constexpr At kGiveUp{582, 340};
constexpr At kGiveUpAnswer{462, 250};
/// The ultimate plays out within this many frames.
constexpr int kUltimateFrames = 240;
/// The level from which the second skill can be learnt.
constexpr int kSecondSkillLevel = 5;
/// The hero is walked this long on the joystick into whom he meets.
constexpr int kWalkFrames = 40;

#ifndef PAPERBLADE_TEST_OUTPUT
#define PAPERBLADE_TEST_OUTPUT "."
#endif

class GameLoop : public testing::Test {
protected:
    void SetUp() override {
        shots = fs::path(PAPERBLADE_TEST_OUTPUT) / "game-loop";
        fs::create_directories(shots);
    }
    void TearDown() override { fs::remove(errors); }

    /// One command, which must be answered ok.
    json say(const std::string& command) {
        json answer = host.say(command);
        if (answer.is_discarded()) {
            ADD_FAILURE() << "the host has gone at: " << command << "\n" << readText(errors);
            return answer;
        }
        EXPECT_EQ(answer.value("ok", false), true) << command << ": " << answer.dump();
        return answer;
    }
    json state() { return say("state"); }
    void frames(int count) { say("frames " + std::to_string(count)); }
    void tap(At at, int after = kWaitSlice) {
        say("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        frames(after);
    }
    /// The joystick held toward (dx, dy), as far as it goes, for `count` frames.
    void walk(int dx, int dy, int count) {
        say("down 1 " + std::to_string(kJoystick.x + dx) + " " + std::to_string(kJoystick.y + dy));
        frames(count);
        say("up 1");
        frames(kWaitSlice);
    }
    void shot(const std::string& name) { say("shot " + (shots / name).string()); }
    /// The game runs until `done` holds, within `most` frames; the last answer.
    json await(const std::function<bool(const json&)>& done, int most = kMostWaitFrames) {
        json now = state();
        for (int waited = 0; !done(now) && waited < most; waited += kWaitSlice) {
            frames(kWaitSlice);
            now = state();
        }
        return now;
    }
    /// Taps at `at` until `done` holds, at most `most` times; the last answer.
    json tapUntil(At at, const std::function<bool(const json&)>& done, int most = 10) {
        json now = state();
        for (int count = 0; !done(now) && count < most; ++count) {
            tap(at, 30);
            now = state();
        }
        return now;
    }
    /// Through the talk box's pages until it closes.
    void talkThrough() {
        for (int page = 0; page < 10 && !state()["dialog"].is_null(); ++page) tap(kTalkNext, 30);
        EXPECT_TRUE(state()["dialog"].is_null());
    }
    void openMenu() {
        tap(kMenuButton);
        ASSERT_EQ(state()["screen"], kStatusScreen);
    }
    void closeMenu() {
        tap(kReturnButton);
        const json now = state();
        ASSERT_EQ(now["screen"], kNoScreen);
        ASSERT_EQ(now["status"], kPlayStatus);
    }
    void openOptions() {
        ASSERT_NO_FATAL_FAILURE(openMenu());
        tap(kHubTab);
        ASSERT_EQ(state()["screen"], kHubScreen);
        shot("hub.png");
        tap(kHubSystemTile);
        ASSERT_EQ(state()["screen"], kSystemScreen);
    }
    /// The ultimate's guide holds the fight until its button, which it points at, is tapped.
    void followUltimateGuide() {
        const json now = state();
        if (now["guide"].is_null() || now["guide"]["name"] != "ultimate") return;
        ASSERT_TRUE(now["hud"].contains("skill3"));
        tap({now["hud"]["skill3"][0].get<int>(), now["hud"]["skill3"][1].get<int>()}, kUltimateFrames);
        EXPECT_TRUE(state()["guide"].is_null());
    }
    /// From below the stage gate, up into it.
    void enterStageGate() {
        say("travel 4 10 13");
        frames(30);
        walk(0, -50, 30);
        const json now = await([](const json& at) { return at["screen"] == kStageSelectScreen; });
        ASSERT_EQ(now["screen"], kStageSelectScreen);
    }

    fs::path shots;
    fs::path errors = fs::temp_directory_path() / ("game-loop-" + std::to_string(getpid()) + ".txt");
    host::PlaytestProcess host{"--seed 3", errors.string()};
    StageFighter fighter{host};
};

TEST_F(GameLoop, PlaysFromANewGameToTheTitleAndBackByTouchesAlone) {
    // A new game from the title.
    frames(300);
    shot("title.png");
    tap(kNewGame, 600);
    json now = state();
    ASSERT_EQ(now["status"], kPlayStatus);
    ASSERT_EQ(now["map"], kTownMap);
    EXPECT_EQ(now["quests"], json::array());
    EXPECT_EQ(now["stages"][0], 0);
    EXPECT_EQ(now["stages"][1], -1);
    shot("town.png");

    // The elder's quest: walked into, he asks, and "是" takes it. Set-up: two cells left of him.
    say("travel 4 36 11");
    frames(10);
    walk(50, 0, kWalkFrames);
    ASSERT_FALSE(state()["dialog"].is_null());
    constexpr const char* kElderAsks = "村长：山贼的老巢就在黑风寨。你肯替镇上走一趟吗？";
    now = tapUntil(kTalkNext, [&](const json& at) {
        return at["dialog"].is_object() && at["dialog"]["text"] == kElderAsks;
    });
    ASSERT_EQ(now["dialog"]["text"], kElderAsks);
    shot("quest-ask.png");
    tap(kAnswerYes, 30);
    ASSERT_NO_FATAL_FAILURE(talkThrough());
    now = state();
    ASSERT_EQ(now["quests"].size(), 1u);
    EXPECT_EQ(now["quests"][0]["id"], 0);
    EXPECT_EQ(now["quests"][0]["state"], 1);

    // The journal, through the tab row, lists it.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    shot("attributes.png");
    tap(kTaskTab);
    EXPECT_EQ(state()["screen"], kTaskScreen);
    shot("journal.png");
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // The stage gate: the stage select, its first stage at normal.
    ASSERT_NO_FATAL_FAILURE(enterStageGate());
    shot("stage-select.png");
    tap(kFirstCard, 6);
    tap(kNormal, 200);
    now = state();
    ASSERT_EQ(now["map"], kFirstStageMap);
    ASSERT_EQ(now["status"], kPlayStatus);
    const int goldBefore = now["gold"].get<int>();
    const int expBefore = now["hero"]["exp"].get<int>();
    const int levelBefore = now["hero"]["level"].get<int>();
    shot("stage.png");

    // Fought through: every foe down, then into the exit, where the result plays.
    std::string why;
    ASSERT_TRUE(fighter.playUntil([](const json& at) { return at["screen"] == kStageClearScreen; },
                                  kMostFightSteps, why))
        << why << "\n"
        << readText(errors);
    now = state();
    EXPECT_EQ(now["status"], kStageClearStatus);
    EXPECT_EQ(now["quests"][0]["state"], 2) << "the chief's fall completes the elder's quest";
    frames(120);
    shot("stage-result.png");
    frames(200);
    shot("stage-result-done.png");

    // The result collected: the reward is paid, and the gate out leads to town.
    now = tapUntil(kResultCollect, [](const json& at) { return at["screen"] != kStageClearScreen; });
    ASSERT_EQ(now["screen"], kNoScreen);
    EXPECT_GT(now["gold"].get<int>(), goldBefore);
    EXPECT_TRUE(now["hero"]["level"].get<int>() > levelBefore || now["hero"]["exp"].get<int>() > expBefore);
    EXPECT_EQ(now["stages"][1], 0) << "the next stage opens at normal";
    EXPECT_EQ(now["stages"][0], 1) << "the cleared stage opens its next difficulty";
    ASSERT_TRUE(fighter.playUntil([](const json& at) { return at["map"] == kTownMap; }, kMostFightSteps, why))
        << why;
    shot("town-again.png");

    // The stage select shows both: the first stage's second difficulty leads onto its map, and so does the
    // next stage at normal. Set-up: back to town from each.
    ASSERT_NO_FATAL_FAILURE(enterStageGate());
    shot("stage-select-after.png");
    tap(kFirstCard, 6);
    tap(kHard, 200);
    ASSERT_EQ(state()["map"], kFirstStageMap);
    say("travel 4 19 16");
    frames(30);
    ASSERT_NO_FATAL_FAILURE(enterStageGate());
    tap(kSecondCard, 60);
    shot("stage-select-next.png");
    tap(kNormal, 200);
    ASSERT_EQ(state()["map"], kSecondStageMap);
    say("travel 4 19 16");
    frames(30);
    ASSERT_EQ(state()["map"], kTownMap);

    // Training for gold. Set-up: a purse for the lessons, and experience, as fights give it, up to the level
    // that the second skill asks for.
    say("gold 30000");
    for (int grant = 0; grant < 20 && state()["hero"]["level"].get<int>() < kSecondSkillLevel; ++grant)
        say("exp 200");
    ASSERT_GE(state()["hero"]["level"].get<int>(), kSecondSkillLevel);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    tap(kTrainForGold);
    now = state();
    EXPECT_LT(now["gold"].get<int>(), 30000);
    shot("attributes-trained.png");
    int gold = now["gold"].get<int>();
    tap(kTrainForGold);
    EXPECT_LT(state()["gold"].get<int>(), gold) << "the second roll applies the first and pays again";

    // The second skill learnt and equipped on the first skill button.
    tap(kSkillTab);
    ASSERT_EQ(state()["screen"], kSkillScreen);
    tap(kSecondSkill, 4);
    tap(kLearnSkill);
    ASSERT_EQ(state()["dialog"]["text"].get<std::string>().rfind("是否花费", 0), 0u);
    gold = state()["gold"].get<int>();
    tap(kAnswerYes);
    EXPECT_LT(state()["gold"].get<int>(), gold);
    tap(kAnswerNo);
    ASSERT_TRUE(state()["dialog"].is_null());
    tap(kEquipSkill);
    EXPECT_EQ(state()["dialog"]["text"], "装备成功！");
    tap(kNoticeClose);
    EXPECT_EQ(state()["skillButtons"][0], 1);
    shot("skills.png");

    // A talent raised for gold.
    tap(kTalentTab);
    ASSERT_EQ(state()["screen"], kTalentScreen);
    gold = state()["gold"].get<int>();
    tap(kRaiseTalent, 40);
    EXPECT_LT(state()["gold"].get<int>(), gold);
    shot("talent.png");
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // The pet keeper gives the fox and opens the pet screen, where it is sent to rest and summoned again.
    // Set-up: two cells left of the keeper.
    say("travel 4 50 12");
    frames(10);
    walk(50, 0, kWalkFrames);
    ASSERT_FALSE(state()["dialog"].is_null());
    shot("pet-keeper.png");
    now = tapUntil(kTalkNext,
                   [](const json& at) { return at["screen"] == kPetScreen || at["dialog"].is_null(); });
    ASSERT_EQ(now["screen"], kPetScreen);
    ASSERT_FALSE(now["pet"].is_null());
    EXPECT_EQ(now["pet"]["out"], true);
    tap(kPetSummonRow, 5);
    tap(kPetSummonRow, 5);
    EXPECT_EQ(state()["pet"]["out"], false);
    tap(kPetSummonRow, 5);
    EXPECT_EQ(state()["pet"]["out"], true);
    shot("pet.png");
    tap(kPetClose, 5);
    tap(kPetClose, 5);
    now = state();
    ASSERT_EQ(now["screen"], kNoScreen);
    EXPECT_EQ(now["status"], kPlayStatus);

    // The potions off, so that a fall is not drunk away: the potion row's left arrow until "无".
    ASSERT_NO_FATAL_FAILURE(openOptions());
    for (int step = 0; step < 10 && state()["settings"]["autoHp"] != 0; ++step) tap(kPotionDown, 4);
    EXPECT_EQ(state()["settings"]["autoHp"], 0);
    ASSERT_NO_FATAL_FAILURE(closeMenu());

    // Struck down among the bandits, the hero revives where he fell for diamonds. Set-up: into the stage
    // with one hit point.
    say("travel 6 26 12");
    frames(10);
    ASSERT_NO_FATAL_FAILURE(followUltimateGuide());
    const int diamonds = state()["diamonds"].get<int>();
    say("hp 1");
    now = await([](const json& at) { return at["status"] == kDeathStatus; });
    ASSERT_EQ(now["status"], kDeathStatus);
    EXPECT_EQ(now["screen"], kDeathScreen);
    shot("death.png");
    tap(kRevive);
    now = state();
    EXPECT_EQ(now["status"], kPlayStatus);
    EXPECT_EQ(now["map"], kStockadeMap);
    EXPECT_LT(now["diamonds"].get<int>(), diamonds);
    EXPECT_EQ(now["hero"]["hp"], now["hero"]["maxHp"]);
    // A revive is paid for and saved at once.
    const json revived = now;

    // Struck down again, he gives up, and the question's answer carries him to town.
    say("hp 1");
    now = await([](const json& at) { return at["status"] == kDeathStatus; });
    ASSERT_EQ(now["status"], kDeathStatus);
    tap(kGiveUp);
    EXPECT_EQ(state()["dialog"]["id"], kGiveUpQuestion);
    shot("death-give-up.png");
    tap(kGiveUpAnswer, 200);
    now = state();
    EXPECT_EQ(now["status"], kPlayStatus);
    EXPECT_EQ(now["map"], kTownMap);
    EXPECT_TRUE(now["dialog"].is_null());
    EXPECT_LT(now["gold"].get<int>(), revived["gold"].get<int>()) << "giving up costs a share of the gold";
    const json givenUp = now;

    // The options: music and sound off.
    ASSERT_NO_FATAL_FAILURE(openOptions());
    tap(kMusicArrow, 6);
    tap(kSoundArrow, 6);
    now = state();
    EXPECT_EQ(now["settings"]["music"], false);
    EXPECT_EQ(now["settings"]["sound"], false);
    shot("options.png");

    // Quit to the title through the options' last page, which asks on its second tap.
    tap(kToTitlePage, 6);
    tap(kToTitlePage, 6);
    EXPECT_EQ(state()["dialog"]["id"], kQuitQuestion);
    shot("quit.png");
    tap(kAnswerYes, 30);
    now = state();
    ASSERT_EQ(now["display"], kTitleDisplay);
    EXPECT_TRUE(now["hero"].is_null());
    shot("title-again.png");

    // Continue from the record: the game as the revive saved it, where the hero stood up in the stage; the
    // options and the purse as they were left.
    tap(kNewGame, 60);
    ASSERT_EQ(state()["display"], kRecordChoiceDisplay);
    shot("records.png");
    tap(kFirstRecord, 120);
    now = state();
    EXPECT_EQ(now["display"], kGameDisplay);
    EXPECT_EQ(now["status"], kPlayStatus);
    for (const char* kept : {"map", "stages", "quests", "skillButtons", "worn"})
        EXPECT_EQ(now[kept], revived[kept]) << kept;
    for (const char* kept : {"level", "exp", "maxHp"})
        EXPECT_EQ(now["hero"][kept], revived["hero"][kept]) << kept;
    EXPECT_FALSE(now["pet"].is_null());
    // The purse is kept with the options, and so holds what giving up cost.
    EXPECT_EQ(now["gold"], givenUp["gold"]);
    EXPECT_EQ(now["diamonds"], givenUp["diamonds"]);
    EXPECT_EQ(now["settings"]["music"], false);
    EXPECT_EQ(now["settings"]["autoHp"], 0);
    shot("continued.png");

    EXPECT_EQ(now["faults"], json::array());
    EXPECT_EQ(host.finish(), 0) << readText(errors);
}

}  // namespace
