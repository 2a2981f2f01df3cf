/*
 * Draws the scene's actors and spells in depth order, steps the camera after an actor and plays
 * the screen effects. drawItem turns the game's lists into cells, lets depthOrder merge them into
 * one walk and draws by the returned indices. The effects are counters and flags that each call
 * advances or reads, so their speed is that of the calls. The jolt at the end is apart from them:
 * it is a timed action on the world container and needs no call per frame.
 */
#include "engine_appl/world/BufferMap.h"

#include <algorithm>
#include <cstdlib>

#include "engine_appl/actors/Magic.h"
#include "engine_appl/actors/XBuilding.h"
#include "engine_appl/actors/XObj.h"
#include "engine_appl/display/DrawOptions.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/GamesData.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "engine_base/Random.h"
#include "platform/actions/Actions.h"

namespace {

/// Beyond this many pixels the camera hurries, at twice the actor's speed.
constexpr int kFarBehind = 13;
/// The view looks this far above the actor it follows.
constexpr int kViewAbove = 96;

/// The shake's offset is one of -3, 0 and 3 on each axis.
constexpr int kShakeSteps = 3;
constexpr int kShakeStride = 3;

constexpr int kLetterboxStep = 4;

/// The world container's jolt: each step moves it by an offset, and together they bring it back.
constexpr float kJoltStepSeconds = 0.05f;
// Added up, the heights are 3, -3, 2, -2, 1, -1 and 0, a swing that dies away. The offsets must
// keep summing to zero, or each jolt would leave the world shifted.
constexpr platform::Point kJoltSteps[] = {{0, 3}, {0, -6}, {0, 5}, {0, -4}, {0, 3}, {0, -2}, {0, 1}};

// The speed lines.
constexpr int kSpeedLineBase = 16;
constexpr int kSpeedLinePeriod = 2;

int shakeOffset() {
    return Ovin::getRand3(kShakeSteps) * kShakeStride - kShakeStride;
}

}  // namespace

// The width comes from the display, 0 without one, and the height from the lower edge of the
// game's screen rectangle. init hands both on unchanged.
BufferMap::BufferMap(Games& game)
    : BufferMap(game, static_cast<int16_t>(disp ? disp->decWidth : 0),
                static_cast<int16_t>(game.screenRect.y2)) {}

// With speed 4, a centre at 100 and a target at 120, the distance of 20 gives a step of 8, to 108;
// the 12 left are then walked in steps of 4. A distance below the speed lands on the target
// itself, so that the centre does not swing around it.
int BufferMap::followStep(int centre, int target, int speed) {
    const int distance = std::abs(target - centre);
    if (distance == 0) return centre;
    const int direction = target > centre ? 1 : -1;
    if (distance >= kFarBehind) return centre + direction * 2 * speed;
    if (distance < speed) return target;
    return centre + direction * speed;
}

void BufferMap::PlayerCenter(const XObj& actor) {
    Games& game = *game_;
    const Point at = actor.position();
    if (game.centerX == at.x && game.centerY == at.y) return;
    const int speed = actor.nByteData[bd_baseSpeed];
    game.centerX = followStep(game.centerX, at.x, speed);
    game.centerY = followStep(game.centerY, at.y, speed);
    // The lift is put on the argument and not stored in centerY, because the early return and the
    // next followStep compare centerY with the actor's own position.
    game.setCenter(game.centerX, game.centerY - kViewAbove, false, false);
    game.dirtyFlags |= kDirtyDrawList;
}

// Merges two lists that must each be sorted from back to front. The two indices only move forward,
// so an item out of order holds up those after it until its own cell comes.
std::vector<DepthStep> BufferMap::depthOrder(int rows, int lastColumn, std::span<const DepthItem> actors,
                                             std::span<const DepthItem> spells) {
    std::vector<DepthStep> order;
    size_t actor = 0;
    size_t spell = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = lastColumn; column >= 0; --column) {
            const auto reached = [&](const DepthItem& item) {
                // At row 2, column 5, an item at (7, 2) or anywhere in row 1 is reached, while one
                // at (4, 2) waits for the next column.
                return item.cell.y < row || (item.cell.y == row && item.cell.x >= column);
            };
            for (; actor < actors.size() && reached(actors[actor]); ++actor) order.push_back({false, actor});
            while (spell < spells.size()) {
                const DepthItem& item = spells[spell];
                if (item.free) {
                    ++spell;
                    break;
                }
                if (!reached(item)) break;
                order.push_back({true, spell++});
            }
        }
    }
    return order;
}

void BufferMap::drawItem(Ovin::Graphics& gfx) {
    Games& game = *game_;
    const Rect& view = game.screenRect;
    const int rows = static_cast<int>(game.layerGrid.size());
    const int lastColumn = rows > 0 ? static_cast<int>(game.layerGrid[0].size()) - 1 : -1;
    const XPlayer* hero = game.player.get();
    // A scene that hides the hero hides him from every pass.
    const bool heroShown = hero && !hero->sceneHide;

    for (const auto& building : game.buildings) building->draw(gfx, view);

    std::vector<DepthItem> actors;
    actors.reserve(game.drawList.size());
    for (const XObj* actor : game.drawList) actors.push_back({actor->cell(), false});
    // pool and spells are filled in step, so that an index from depthOrder fits both.
    std::vector<Magic*> pool;
    std::vector<DepthItem> spells;
    if (game.gamesData) {
        for (const auto& spell : game.gamesData->magics) {
            pool.push_back(spell.get());
            spells.push_back({spell->cell(), spell->isFree()});
        }
    }
    for (const DepthStep& step : depthOrder(rows, lastColumn, actors, spells)) {
        if (step.spell) {
            pool[step.index]->draw(gfx, view);
            continue;
        }
        XObj& actor = *game.drawList[step.index];
        const bool isHero = &actor == hero;
        if (isHero && !heroShown) continue;
        actor.draw(gfx, view);
        actor.drawMagic(gfx, view);
        actor.drawBiaoQing(gfx, view);
        if (isHero) actor.drawJueXing(gfx, view);
    }
    // Hits get a walk of their own after the bodies and spells, so that no actor nearer the front
    // covers them. No spells are passed, so each step here is an actor's.
    for (const DepthStep& step : depthOrder(rows, lastColumn, actors, {})) {
        XObj& actor = *game.drawList[step.index];
        if (&actor != hero || heroShown) actor.drawHit(gfx, view);
    }
    if (hero && (hero->action() == ACT_FLY_MOVE || (hero->action() == ACT_FLY && heroShown))) {
        game.player->drawJueXing(gfx, view);
    }
}

void BufferMap::runVibrate() {
    if (shakeTime < 1) {
        // With no shake running the axis locks are released, so a lock has to be set together with
        // shakeTime.
        shakeLock = 0;
    } else {
        --shakeTime;
        if (!(shakeLock & kLockX)) shakeX = static_cast<int8_t>(shakeOffset());
        if (!(shakeLock & kLockY)) shakeY = static_cast<int8_t>(shakeOffset());
        // The last counted frame is already at rest: a shakeTime of 5 shows four picked offsets,
        // and on the fifth call the count reaches 0 and the offsets are zeroed, on a locked axis
        // too.
        if (shakeTime < 1) shakeX = shakeY = 0;
    }
    // The map and its scenery are nodes that outlive the paint, so the shake moves their layers; the HUD lies
    // outside them and stays still. At rest, as after a map load, the layers stand at the origin.
    platform::Node* worldNode = Ovin::container(TAG_WORLD);
    if (!worldNode) return;
    for (int layer = TAG_WORLD_FIRST_LAYER; layer <= TAG_WORLD_LAST_LAYER; ++layer) {
        if (platform::Node* node = worldNode->childByTag(layer))
            node->setPosition(static_cast<float>(shakeX), static_cast<float>(-shakeY));
    }
}

bool BufferMap::runWhiteScreen(Ovin::Graphics& gfx) {
    // Even counts are white: 4 and 2 fill the screen, 3 and 1 let the scene show. The counter is
    // only read here, not lowered.
    if (whiteFlash <= 0 || whiteFlash % 2 != 0) return false;
    gfx.fillrect(0, 0, width, height, kWhite, kOpaque);
    return true;
}

bool BufferMap::runBlackScreen(Ovin::Graphics& gfx) {
    if (!blackCover && !blackScreen) return false;
    // The fill has to come before the speed lines, which are drawn over it.
    gfx.fillrect(0, 0, width, height, kBlack, kOpaque);
    if (blackScreen) drawWhiteLine(gfx);
    return true;
}

void BufferMap::initBlackScreen() {
    // The lines live in the game's own weathers array, so this overwrites the records of any
    // weather held there.
    for (Weather& line : game_->weathers)
        line = Weather(kSpeedLineBase, kSpeedLinePeriod, *game_, kWeatherSpeedLine);
}

void BufferMap::drawWhiteLine(Ovin::Graphics& gfx) const {
    for (const Weather& line : game_->weathers) line.draw(gfx, kWeatherSpeedLine);
}

void BufferMap::runPullBlackScreen(Ovin::Graphics& gfx) {
    if (letterboxOn) {
        // In steps of 4 the bars take ten calls to reach 40 and ten to go. Bars that are turned
        // round midway move back from the height they have.
        letterboxHeight = static_cast<int16_t>(std::min(letterboxHeight + kLetterboxStep, kLetterboxHeight));
    } else if (letterboxHeight > 0) {
        letterboxHeight = static_cast<int16_t>(std::max(letterboxHeight - kLetterboxStep, 0));
    }
    if (letterboxHeight <= 0) return;
    const int designHeight = disp ? disp->decHeight : height;
    gfx.fillrect(0, 0, width, letterboxHeight, kBlack, kOpaque);
    // The lower bar hangs on the display's height: with 320 and bars of 12 it starts at 308.
    gfx.fillrect(0, designHeight - letterboxHeight, width, letterboxHeight, kBlack, kOpaque);
}

bool BufferMap::letterboxSettled() const {
    // letterboxHold keeps raised bars unsettled even at full height; it has no say once
    // letterboxOn is off.
    if (letterboxOn) return letterboxHeight >= kLetterboxHeight && !letterboxHold;
    return letterboxHeight <= 0;
}

void Games::shakeScreen() {
    if (isShaking) return;
    platform::Node* world = Ovin::container(TAG_WORLD);
    if (!world) return;
    // Set only once the world node is known, since without one no sequence would run and shakeOver
    // would not be called.
    isShaking = true;
    std::vector<platform::Ref<platform::Action>> steps;
    for (const platform::Point offset : kJoltSteps)
        steps.push_back(platform::moveBy(kJoltStepSeconds, offset));
    steps.push_back(platform::callFunc([this] { shakeOver(); }));
    world->runAction(platform::sequence(std::move(steps)));
}
