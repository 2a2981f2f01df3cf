#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine_appl/resources/Geometry.h"

class Games;

/// Finds routes over a map's cells, in eight directions. The search is best-first over an open list that is
/// only partly ordered: quick, and not always the shortest. Corners may be cut.
class FindRound {
public:
    /// Cells are numbered in signed bytes, so a grid has at most this many columns and rows.
    static constexpr int kMaxCells = 127;

    FindRound(int columns, int rows);

    /// Blocks every cell with a blocked quarter, but for the map's outer ring.
    void setMapInit(const Games& game);
    /// Blocks a cell while an actor stands on it.
    void setMap(int column, int row);
    /// Takes the actor's mark away; a wall stays a wall.
    void setClearMap(int column, int row);

    /// The cells from the first step to the goal; empty when there is no route or nowhere to go.
    std::vector<Point> startInit(Point start, Point goal);

private:
    enum class State : uint8_t { New, Open, Closed };

    struct Node {
        Point cell;
        State state = State::New;
        int F = 0;  ///< G and the estimate of the rest.
        int G = 0;  ///< Steps from the start.
        const Node* parent = nullptr;
        bool wall = false;
        bool occupied = false;
    };

    Node* nodeAt(Point cell);
    void addOpenNode(Node& node);
    static void reach(Node& node, const Node& from, Point goal);
    /// The node that the search ends on, or null when the open list ran dry.
    const Node* searchPath(Node& start, Point goal);

    int columns_;
    int rows_;
    std::vector<Node> nodes_;
    std::deque<Node*> openList_;  ///< The front is taken next.
};
