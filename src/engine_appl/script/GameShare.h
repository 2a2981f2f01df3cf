#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine_appl/resources/Geometry.h"
#include "engine_appl/script/ScriptWord.h"

class Games;
class XObj;

/// Event scripts. The main instance, `Games::share`, is the interpreter and also hosts scripted scenes, map
/// travel and the AI. Every other instance is one run of a script and only remembers where it stands.
///
/// A script never blocks: a command that must wait leaves a `waitCode`, and the world resumes the run later.
class GameShare {
public:
    explicit GameShare(Games& world) : games(&world) {}
    GameShare(int script, int kind, int state, XObj* object)
        : scriptId(script), eventKind(kind), condition(state), owner(object) {}

    // ---- The interpreter (GameShare.cpp) ----

    /// Whether the script answers an enter or touch event in this state.
    static bool isTrigger(std::span<const int32_t> words, int kind, int state);
    /// Whether a run of this event and state would execute any word of the script.
    static bool hasWords(std::span<const int32_t> words, int kind, int state);
    /// Executes a run until it waits or ends. True when it consumed a touch or left the map.
    bool trigger(GameShare& run);
    /// Starts a run at once and stacks it if it has to wait. Answers as `trigger` does.
    bool startRun(int script, int kind, int state, XObj* object);
    /// Runs script 0: the map's, or else the system script. Such a run cannot wait.
    void triggerSystem(int kind, bool fromMap);

    /// Lets this run go on after the word it waits on.
    void resume() {
        waitCode = kWaitNone;
        ++pc;
    }

    // ---- Scenes and travel (GameShareScenes.cpp) ----

    /// One frame of the world without input.
    void runDynamic(bool followCentre, bool heroOnly);
    // Each of these three runs one frame of a scene, or answers true when there is nothing left to do.
    bool runMoveScreen(Point from, Point to, int step);
    bool startMove();
    bool doAction();
    /// Whether the object is at most `range` cells from the hero.
    bool checkPosition(const XObj& obj, int range) const;
    /// Travels to a cell of a map. Every waiting script ends.
    void Transport(int map, int x, int y, int dir);

    // ---- The AI (GameShareAI.cpp) ----

    /// Bits of `aiMove`'s flags.
    static constexpr int kAiArrived = 1;  ///< A scene stop may halt the object.
    static constexpr int kAiBlocked = 2;  ///< A resting or attacking object starts its walk anew.

    /// One decision of an enemy or the pet, after the action state `type` handed over.
    int aiMove(XObj& obj, int type, int flags);
    /// Counts the steps on which the object did not leave its cell, and restarts its AI after ten.
    void MoveException(XObj& obj);
    /// Starts the queued attack skill.
    void attacking(XObj& obj, int skillIndex);
    /// Routes the object to a cell and starts the first step.
    int aiAutoMove(XObj& obj, int column, int row);
    /// Picks where to walk next, near the hero or near itself. 0 for an object that never moves.
    int moving(XObj& obj, int dist, bool free);
    /// Gives up the fight and the walk, and goes back to wandering or patrolling.
    void RestartAI(XObj& obj);
    /// Forgets the walk.
    void changeMode(XObj& obj);

    Games* games = nullptr;  ///< Of the main instance only.

    int scriptId = 0;
    int eventKind = 0;  ///< A test turns it into `EVENT_THEN` or `EVENT_ELSE`.
    int condition = 0;  ///< The owner's state when the run began, or the option chosen.
    XObj* owner = nullptr;
    int pc = 0;
    int waitCode = kWaitNone;
    bool ended = false;  ///< The run has left the map or stopped the world, and is never stacked.

private:
    // ---- The interpreter (GameShare.cpp) ----

    /// How a command leaves its run: on to the next word, waiting on this one, or out of `trigger` at once.
    enum class Flow { Next, Stop, Leave, LeaveConsumed };

    Flow execute(GameShare& run, ScriptWord word);
    void stopHeroForTouch();
    /// Sets the branch that the words after a test belong to, and waits past the test.
    Flow branch(GameShare& run, bool taken);
    XObj* targetOfKind(int kind) const;
    int mapOperand(int field) const;

    Flow caption(GameShare& run, ScriptWord word);
    Flow transfer(GameShare& run, ScriptWord word);
    Flow setValue(GameShare& run, ScriptWord word);
    Flow objectState(GameShare& run, ScriptWord word);
    Flow ownerLook(GameShare& run, ScriptWord word);
    Flow give(ScriptWord word);
    Flow reward(ScriptWord word);
    Flow mapObject(GameShare& run, ScriptWord word);
    Flow npc(GameShare& run, ScriptWord word);
    Flow task(GameShare& run, ScriptWord word);
    Flow emote(int eventId, int emoteId);
    Flow check(GameShare& run, ScriptWord word);
    Flow select(GameShare& run, ScriptWord word);
    Flow place(ScriptWord word);
    Flow collect(GameShare& run, ScriptWord word);

    // ---- The system command (GameShareSystem.cpp) ----

    Flow system(GameShare& run, ScriptWord word);
    Flow countdown(GameShare& run, ScriptWord word);
    Flow openShop(ScriptWord word);
    Flow systemCode(GameShare& run, ScriptWord word);
    Flow showGuide(int code);
    Flow counters(ScriptWord word);
    Flow testCounter(GameShare& run, ScriptWord word);
    Flow progress(GameShare& run, ScriptWord word);

    // Sub-operations of `SCRIPT_CMD_NPC`, in the interpreter (GameShare.cpp).
    Flow viewEffect(GameShare& run, ScriptWord word);
    Flow playAnimation(XObj& target, ScriptWord word, bool wait);

    /// The last system run: never stacked, but a dialogue that it opened may still answer it.
    std::unique_ptr<GameShare> systemRun_;
};
