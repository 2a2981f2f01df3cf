#pragma once

// Plays the campaign from a new game by touches alone through the playtest host, as a player would: in
// town it wears the best pieces that have dropped and sells what it has outgrown through the bag, buys
// potions at the shop (which the game drinks for it when the hero runs low), raises the skills on its
// buttons, a talent and its attributes with the gold left over, then walks into the stage gate and picks
// the stage and its difficulty on the stage select. A stage is fought with the StageFighter; a fallen hero
// revives on the death screen where that costs experience and gives up where it costs diamonds, and a
// stage that was given up is tried again after a replay of the one before. A watchdog fails the run when
// nothing changes for a while of game time.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageFighter.h"
#include "playtest/PlaytestProcess.h"

class CampaignBot {
public:
    /// One stage as the campaign played it, until it was cleared.
    struct StageRecord {
        int stage = 0;
        int difficulty = 0;
        int levelIn = 0;
        int levelOut = 0;
        int seconds = 0;  ///< Game time from the first entry to the clear, in town visits and replays too.
        int fightSeconds = 0;  ///< Game time of the attempt that cleared it.
        int deaths = 0;
        int replays = 0;  ///< Attempts given up, and replays of the stage before.
        int goldIn = 0;
        int goldOut = 0;
        std::vector<int> fallenOn;  ///< The map of each fall.
    };

    explicit CampaignBot(host::PlaytestProcess& host) : host_(host), fighter_(host) {}

    /// From the title: a new game, in town.
    bool newGame(std::string& why);
    /// Readies the hero in town, then plays the stage at the difficulty until it is cleared, with at most
    /// `mostTries` attempts; its record goes to `records`.
    bool clearStage(int stage, int difficulty, int mostTries, std::string& why);

    /// From town through the stage gate and the stage select onto the stage's first map.
    bool enterStage(int stage, int difficulty, std::string& why);

    /// Whether the last stage that was not cleared lost its fights, rather than meeting a fault.
    bool outOfTries() const { return outOfTries_; }
    const std::vector<StageRecord>& records() const { return records_; }
    /// The records as a table of text, one line a stage.
    std::string table() const;

    /// A spot of the screen in design pixels, or a cell of a map.
    struct Cell {
        int x = 0;
        int y = 0;
    };

private:
    enum class Place { Lane, Gate, Shop };
    enum class Outcome { Cleared, GaveUp };

    bool ok(const nlohmann::json& answer, std::string& why);
    bool say(const std::string& command, std::string& why);
    bool tap(Cell at, int after, std::string& why);
    bool state(nlohmann::json& now, std::string& why);
    /// Fails once the game has stood still for too long.
    bool watch(const nlohmann::json& now, std::string& why);

    /// Pages through a talk box until it closes, answering its question yes or no.
    bool closeTalk(std::string& why, bool yes = true);
    bool walkTo(Place place, std::string& why);
    /// Walks to the centre of a town's cell; `opens` when a screen opens there, which ends the walk.
    bool walkToCell(Cell cell, bool opens, std::string& why);

    bool ready(std::string& why);
    bool openMenuTab(int tab, std::string& why);
    bool closeMenu(std::string& why);
    bool dress(std::string& why);
    bool shop(std::string& why);
    bool study(std::string& why);

    /// One attempt at the stage, from town back to town.
    bool attempt(int stage, int difficulty, Outcome& outcome, int& deaths, std::string& why);
    bool fall(bool& gaveUp, std::string& why);

    host::PlaytestProcess& host_;
    StageFighter fighter_;
    std::vector<StageRecord> records_;
    Place place_ = Place::Lane;
    int frame_ = 0;
    std::string lastLook_;
    int lastChange_ = 0;
    int talentTurn_ = 0;
    bool outOfTries_ = false;
    std::vector<int> unwearable_;
    std::vector<int> fallenOn_;
};
