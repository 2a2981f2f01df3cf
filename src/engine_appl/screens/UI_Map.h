#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/WorldRecords.h"
#include "engine_base/Image.h"
#include "platform/Ref.h"

/// The world map: a painting of the lands in a window, with the hero's marker at the place of the current map
/// and a mark at the place of every quest in hand. In its second layer a blinking cursor goes from place to
/// place along the roads, by dragging, by the arrows or by the direction keys, and the name of its place
/// shows below the window.
///
/// Opened from play, confirming leads on to the quest journal. Opened by a script, with a mode in
/// `Games::mapScreenMode`, confirming closes it and the script goes on; it cannot be left any other way.
class UI_Map : public GameUI {
public:
    /// Directions along the roads, in the order of a place's neighbours.
    enum Direction : int { kDown, kRight, kUp, kLeft };
    static constexpr int kNodeCount = 43;
    /// Pixels that the finger travels for one step of the cursor.
    static constexpr int kDragStep = 70;

    /// The place of a map: the node of that number, or node 0 for a map that has no place on the world map.
    static int nodeOfMap(int mapId);
    /// Where the road from a node leads; the node itself where none leads that way.
    static int neighbour(int node, Direction direction);
    /// Moves from `node` one road for every `kDragStep` pixels of the drag, and takes those pixels off it.
    /// The map follows the finger, so that a drag to the right leads to the left.
    static int followDrag(int node, Vekdisp::MapDrag& drag);
    /// The nodes that carry a mark, one for each quest taken or done that has a place.
    std::vector<int> questMarks() const;

    explicit UI_Map(Games* games);
    ~UI_Map() override;

    void drawUI(Ovin::Graphics& gfx) override;
    void doKey(int key, int pointer) override;

    /// One road in the direction of a direction key; other keys do nothing.
    void moveXY(int key);
    /// One road in a direction, 0 to 3.
    void moveMap(int direction);

    int node() const { return nMapNode; }
    /// Opened by a script, which waits for it.
    bool scriptMode() const { return memory.nUIStatus != static_cast<int8_t>(kNormalMapScreen); }
    int layer() const { return memory.nUILayer; }

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int /*id*/) override {}
    void onKey(int key) override;

private:
    /// The window and the bottom row, as the screen's frame lays them out.
    struct Window {
        Point topLeft;
        Point bottomRight;
        Point softKeys;  ///< The point that the soft keys are laid from.
        int width = 0;   ///< The window is as far in from the right edge of the screen as from the left.
        Point centre() const { return {(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2}; }
        Rect clip() const;
    };
    Window window() const;
    /// The point that `drawButton` lays the soft keys from.
    static Point softKeysPoint(const Window& frame);
    /// Where a node lies on the screen.
    Point nodeAt(int node) const;

    void drawMap(Ovin::Graphics& gfx, const Window& frame);
    void drawPlayer(Ovin::Graphics& gfx, const Window& frame);
    void drawMisson(Ovin::Graphics& gfx, int node, const Rect& clip);
    void drawArrows(Ovin::Graphics& gfx, const Window& frame);
    void drawName(Ovin::Graphics& gfx, const Window& frame);

    /// Carries out a key, pressed or given by a touch area.
    void act(int key);
    void confirm();
    void back();
    void goTo(int node);

    int8_t nMapNode = 0;  ///< The cursor's node; the cursor stands where the node lies.
    /// The screen position of the node origin, for the window of the screen's design size.
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    platform::Ref<Ovin::Image> mapImage;
};
