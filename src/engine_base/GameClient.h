#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace Ovin {

class AnimationFiles;
class Graphics;
class Image;

/// All that the foundation layer knows of the game. The display object implements it and the host layer owns
/// it. Positions are design pixels from the top left.
class GameClient {
public:
    /// What a test host may read of the game, as its players would see it. Positions are map pixels.
    struct Snapshot {
        struct Dialog {
            int id = 0;
            int style = 0;
            std::string text;
        };
        struct Hero {
            int x = 0, y = 0;
            int hp = 0, maxHp = 0;
            int level = 0, exp = 0;
            int action = 0;
            /// How the last blow moves him while it does: 0 not at all, 1 a push, 4 up, 5 back, 6 away ...
            int reaction = 0;
            /// The ticks left of each lasting status.
            int stun = 0, freeze = 0, burn = 0, slow = 0;
        };
        struct Npc {
            int x = 0, y = 0;
            int objClass = 0;
            int hp = 0;
            bool alive = false;
            int action = 0;
            int mark = -1;  ///< The expression over its head (a giver's quest mark), -1 for none.
        };
        /// The hero's pet, once he has one.
        struct Pet {
            int x = 0, y = 0;
            bool out = false;  ///< Summoned into play.
            int action = 0;
            bool facesRight = false;
            int points = 0;  ///< Pet points to spend.
            int str = 0, agi = 0, vit = 0, wis = 0;
            int maxHp = 0;
            int food = 0;          ///< Pet items of every kind.
            bool hunting = false;  ///< It has picked an enemy to attack.
        };

        int display = 0;  ///< The display state.
        int status = -1;  ///< The game status, -1 without a world.
        int screen = -1;  ///< The open screen's id.
        /// The world map's cursor node, while the map is open.
        int mapCursor = -1;
        int map = -1;
        std::optional<Dialog> dialog;
        int gold = 0;
        int diamonds = 0;
        int bag = 0;  ///< Pieces of equipment in the bag.
        /// A piece of equipment in the bag: its row, its type (the slot + 1) and the level it needs.
        struct Piece {
            int row = 0;
            int type = 0;
            int level = 0;
        };
        std::vector<Piece> bagPieces;
        /// The level each worn piece needs, 0 for an empty slot.
        std::vector<int> wornLevels;
        struct Warehouse {
            int items = 0;
            int rows = 0;  ///< Rows of slots opened.
        };
        Warehouse warehouse;
        std::vector<int> worn;  ///< The row + 1 of what each equipment slot holds, 0 when empty.
        /// The skill on each HUD skill button, -1 when empty.
        std::vector<int> skillButtons;
        /// The tutorial that is shown: a screen's guide with its step, or a mark on the HUD, with step -1.
        struct Guide {
            std::string name;
            int step = -1;
        };
        std::optional<Guide> guide;
        std::optional<Hero> hero;
        std::optional<Pet> pet;
        std::vector<Npc> npcs;
        /// A quest that has been taken, in quest order.
        struct Quest {
            int id = 0;
            int state = 0;  ///< 1 taken, 2 done, others as the scripts set them.
            int count = 0;  ///< Of the amount needed.
        };
        std::vector<Quest> quests;
        /// The highest difficulty open of each stage (0 normal), -1 while the stage is closed.
        std::vector<int> stages;
        /// The options as the options page sets them.
        struct Settings {
            bool music = false;
            bool sound = false;
            int autoHp = 0;  ///< The health below which a potion is drunk, in tens of per cent; 0 never.
        };
        Settings settings;
        /// The touch areas of what is shown, in design pixels: where a finger does something.
        std::vector<platform::Rect> areas;
    };

    /// The HUD's controls, which a keyboard can hold down as further fingers.
    enum class HudControl { Joystick, Attack, Attack2, Skill1, Skill2, Skill3, Menu, Town };
    /// The keys with which an open box is answered from a keyboard.
    enum class BoxKey { Up, Down, Left, Right, Confirm, Back };

    struct Joystick {
        float x = 0;
        float y = 0;
        bool locked = false;
    };

    virtual ~GameClient() = default;

    /// The 0.033 s display step.
    virtual void run() = 0;
    /// The 0.05 s step: the world's timers, the hero's ultimate effect and the frame-cost log.
    virtual void clockCount(Graphics& gfx) = 0;
    virtual void paint(Graphics& gfx) = 0;

    /// Enters the pause state.
    virtual void hideNotify() = 0;
    /// The host's resume call: leaves the pause state and removes its cover; does nothing in any other state.
    virtual void resumeFromHost() = 0;
    /// Whether the back key may end the game: in every display state from 1 on but the boot.
    virtual bool acceptsBackKey() const = 0;

    virtual void pointerPressed(int x, int y) = 0;
    virtual void pointerDragged(int x, int y) = 0;
    virtual void pointerReleased(int x, int y) = 0;
    /// One step of a vertical swipe.
    virtual void pointerDragged1(bool downward) = 0;

    // The hero's controls. The host layer decides which of them a touch works; each must be harmless while
    // there is no world or no hero.

    /// The joystick's centre, and the hero's `joypadLock`.
    virtual Joystick joystick() const = 0;
    /// Records the move target; `dirKey` = `move(x, y, true)` and `touchKey` = 1.
    virtual void steerHero(int x, int y) = 0;
    /// `touchKey` = 255.
    virtual void haltHero() = 0;
    /// `dirKey` = 0 and `touchKey` = 255.
    virtual void releaseJoystick() = 0;
    /// `actKey` = `isInUI(x, y)`.
    virtual void pressHudButton(int x, int y) = 0;
    /// `actKey` = 0.
    virtual void releaseHudButton() = 0;

    /// The drawing facade's text size was set; the display keeps it as its line height.
    virtual void textSizeChanged(int size) = 0;
    /// The current map, -1 without one.
    virtual int currentMapId() const = 0;
    /// An asynchronous picture has arrived: keep it in slot `image.index` and count it off the pending loads.
    virtual void imageLoaded(Image& image) = 0;
    /// The animation files decoded for the figures of the game; null when each figure reads its own.
    virtual AnimationFiles* animationFiles() { return nullptr; }

    virtual Snapshot snapshot() const = 0;
    /// Where the control is on the screen, in design pixels; nothing while the HUD is not shown.
    virtual std::optional<platform::Point> hudControl(HudControl control) const = 0;
    /// A key for the open box, as a keypad would send it; false, and nothing done, when no box is open.
    virtual bool boxKey(BoxKey /*key*/, bool /*pressed*/) { return false; }
    /// Carries out a test host's set-up command, such as giving an item; false with a reason when it cannot.
    virtual bool setUp(const std::string& command, std::string& error) = 0;
};

}  // namespace Ovin
