/*
 * Searches a grid of nodes for a walkable route. Walls and occupied marks outlast a search, while
 * startInit resets the states and parent links before each one. searchPath closes nodes until it
 * meets the goal, and startInit then follows the parents back from there and reverses the result.
 * The open list and the parents hold bare pointers into nodes_, so that vector must keep its size.
 */
#include "engine_appl/world/FindRound.h"

#include <algorithm>
#include <cstdlib>

#include "engine_appl/world/Direction.h"
#include "engine_appl/world/Games.h"

namespace {

/// The estimate that the start carries: worse than any real one, so that the first neighbour leads.
constexpr int kStartEstimate = 0x7FFF;

int manhattan(Point a, Point b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

FindRound::FindRound(int columns, int rows)
    : columns_(std::clamp(columns, 0, kMaxCells)),
      rows_(std::clamp(rows, 0, kMaxCells)),
      nodes_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // With 10 columns, node 23 is cell (3, 2), the reverse of the sum in nodeAt.
        nodes_[i].cell = {static_cast<int>(i) % columns_, static_cast<int>(i) / columns_};
    }
}

FindRound::Node* FindRound::nodeAt(Point cell) {
    if (cell.x < 0 || cell.x >= columns_ || cell.y < 0 || cell.y >= rows_) return nullptr;
    return &nodes_[static_cast<size_t>(cell.y) * static_cast<size_t>(columns_) + static_cast<size_t>(cell.x)];
}

void FindRound::setMapInit(const Games& game) {
    for (int row = 1; row < rows_ - 1; ++row) {
        for (int column = 1; column < columns_ - 1; ++column) {
            nodeAt({column, row})->wall = (game.tileAttribute(column, row) & kTileBlocked) != 0;
        }
    }
}

void FindRound::setMap(int column, int row) {
    if (Node* node = nodeAt({column, row})) node->occupied = true;
}

void FindRound::setClearMap(int column, int row) {
    if (Node* node = nodeAt({column, row})) node->occupied = false;
}

std::vector<Point> FindRound::startInit(Point start, Point goal) {
    openList_.clear();
    for (Node& node : nodes_) {
        node.state = State::New;
        node.parent = nullptr;
    }
    // The start is a node outside the grid, so a mark on its cell does not stop the search. Having
    // no parent, it ends the walk back and stays out of the path. When start and goal are the
    // same, the grid's node is never closed and the path is empty.
    Node first{.cell = start, .F = kStartEstimate};
    searchPath(first, goal);

    std::vector<Point> path;
    const Node* end = nodeAt(goal);
    if (!end || end->state != State::Closed) return path;
    for (const Node* node = end; node->parent; node = node->parent) path.push_back(node->cell);
    std::reverse(path.begin(), path.end());
    return path;
}

void FindRound::addOpenNode(Node& node) {
    node.state = State::Open;
    // Only a node at least as good as the front goes before it; the rest wait at the back.
    if (!openList_.empty() && node.F <= openList_.front()->F) {
        openList_.push_front(&node);
    } else {
        openList_.push_back(&node);
    }
}

void FindRound::reach(Node& node, const Node& from, Point goal) {
    node.parent = &from;
    node.G = from.G + 1;
    // A diagonal costs one step, but the estimate counts it as two: toward (2, 2), going from (0,
    // 0) to (1, 1) gives F = 1 + 2 = 3, and to (1, 0) gives 1 + 3 = 4.
    node.F = node.G + manhattan(node.cell, goal);
}

const FindRound::Node* FindRound::searchPath(Node& start, Point goal) {
    Node* current = &start;
    addOpenNode(start);
    while (current->cell != goal) {
        for (const Point step : kDirectionSteps) {
            Node* next = nodeAt(current->cell + step);
            if (!next || next->wall || next->occupied || next->state == State::Closed) continue;
            if (next->state == State::New) {
                reach(*next, *current, goal);
                addOpenNode(*next);
                continue;
            }
            const Node* oldParent = next->parent;
            const int oldF = next->F;
            reach(*next, *current, goal);
            if (next->F > oldF) {
                // The old parent is closed and its G no longer changes, so this restores the
                // former values exactly.
                reach(*next, *oldParent, goal);
            } else {
                openList_.erase(std::find(openList_.begin(), openList_.end(), next));
                addOpenNode(*next);
            }
        }
        // A neighbour may have gone to the front meanwhile, so the current node has to be looked
        // for.
        openList_.erase(std::find(openList_.begin(), openList_.end(), current));
        if (openList_.empty()) return nullptr;
        current->state = State::Closed;
        current = openList_.front();
    }
    current->state = State::Closed;
    return current;
}
