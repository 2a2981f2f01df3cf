/*
 * Connects the platform to the game: the constructor creates the client and schedules the timers,
 * and from then on timer, draw, touch and key callbacks drive it. Touches pass through
 * `touchQueue`, which hands them to `deliverTouches` to be split by phase. The static functions
 * reach the layer through `instance` and the game through `client()`, which may be null, so it is
 * checked before the game is used.
 */
#include "engine_base/BaseSence.h"

#include <cmath>

#include "engine_base/Containers.h"
#include "engine_base/GameClient.h"
#include "engine_base/Graphics.h"
#include "engine_base/HostActivity.h"
#include "engine_base/PlatformHooks.h"
#include "engine_base/StartFailure.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"

using Ovin::GameClient;
using Ovin::HostActivity;
using platform::director;
using platform::Touch;

namespace {

// Set by the constructor and cleared by the destructor; it does not own the layer.
BaseSence* instance = nullptr;

constexpr const char* kStepTimer = "update2";
constexpr const char* kFrameTimer = "updateLoad";
constexpr float kEveryFrame = 0;
constexpr const char* kClockTimer = "clockCount";
constexpr float kSwipeStep = 70;
// A finger that slides through this ring around the joystick lets go of it.
constexpr float kLetGoInnerRadius = 400;
constexpr float kLetGoOuterRadius = 450;

/// A touch, measured against the hero's controls.
struct Finger {
    // The fields are initialised in the order of their declaration, and `steers` needs
    // `nearJoystick`, which needs `distance`, so that order must stay. In a window 800 wide, a
    // finger 399 from the joystick is near it and one at 400 is not.
    Finger(const Touch& touch, const GameClient::Joystick& joystick)
        : x(static_cast<int>(touch.location.x)),
          y(static_cast<int>(touch.location.y)),
          distance(std::hypot(touch.location.x - joystick.x, touch.location.y - joystick.y)),
          nearJoystick(distance < halfWidth()),
          steers(nearJoystick && !joystick.locked),
          onButtonSide(touch.location.x >= halfWidth()) {}

    static float halfWidth() { return director().winSize().width / 2; }

    int x = 0;
    int y = 0;
    float distance = 0;
    bool nearJoystick = false;
    bool steers = false;
    bool onButtonSide = false;
};

// The pause comes before the host call, so the game is already halted when the host takes over. If
// the host lacks the method, the game is not paused either and the result is empty.
std::optional<int> leaveForHost(const HostActivity::Method& method) {
    if (!Ovin::hostHas(method)) return std::nullopt;
    if (GameClient* game = BaseSence::client()) game->hideNotify();
    return Ovin::callHost(method);
}

}  // namespace

BaseSence::BaseSence(ClientFactory makeClient) {
    getDeviceType();
    // Must precede `GetInstanceScreenBuf`, which returns null and creates no canvas while
    // `instance` is unset.
    instance = this;
    Ovin::Graphics& gfx = *Ovin::Graphics::getInstanceGraphics();
    gfx.target = this;
    // The off-screen canvas comes with the drawing object, at the window's size of the launch.
    GetInstanceScreenBuf();
    game = makeClient();
    gfx.client = game.get();
    scheduleUpdate2();
    director().scheduler().schedule(kFrameTimer, kEveryFrame, updateLoad);
    director().scheduler().schedule(kClockTimer, kClockInterval, clockCount);
}

BaseSence::~BaseSence() {
    // `endGame` writes through the drawing object, so it has to run before that object is freed.
    endGame();
    Ovin::Graphics::freeInstance();
    instance = nullptr;
}

void BaseSence::endGame() {
    // The drawing object holds a plain pointer to the game, so it is cleared before the game is
    // destroyed.
    Ovin::g->client = nullptr;
    game.reset();
}

BaseSence* BaseSence::GetInstanceLayer() {
    return instance;
}

platform::Node* BaseSence::GetInstanceScene() {
    return director().runningScene();
}

platform::RenderTexture* BaseSence::GetInstanceScreenBuf() {
    if (!instance) return nullptr;
    auto& buffer = instance->screenBuffer;
    if (!buffer) {
        const auto [width, height] = director().winSize();
        buffer = platform::make<platform::RenderTexture>(static_cast<int>(width), static_cast<int>(height));
        buffer->setPosition(width / 2, height / 2);
        platform::log("%s, width %f, height %f", __func__, width, height);
    }
    return buffer.get();
}

GameClient* BaseSence::client() {
    // A recorded start failure hides the game even if the object exists, which stops its steps,
    // painting and touches together.
    return instance && Ovin::startFailure().empty() ? instance->game.get() : nullptr;
}

void BaseSence::scheduleUpdate2(float interval) {
    director().scheduler().schedule(kStepTimer, interval, update2);
}

void BaseSence::update2() {
    if (client()) client()->run();
    // The step has seen every finger that is down; the lifts held back for it may follow now.
    if (instance) instance->touchQueue.stepped();
}

void BaseSence::clockCount() {
    if (client()) client()->clockCount(*Ovin::g);
}

// What the previous frame left in this layer and in the frame overlay is removed before painting,
// or it would pile up. Without a client the method returns earlier, so the children already there
// stay.
void BaseSence::draw() {
    if (!client()) return;
    removeAllChildren();
    Ovin::emptyContainer(TAG_FRAME_OVERLAY);
    Ovin::g->target = this;
    game->paint(*Ovin::g);
}

void BaseSence::ExitGame() {
    leaveForHost(HostActivity::kExitGame);
}

int BaseSence::getDateFromJava() {
    const std::optional<int> day = leaveForHost(HostActivity::kGetGameTime);
    if (day) platform::log("currentDay = %d", *day);
    return day.value_or(-1);
}

void BaseSence::callService() {
    platform::log("direct call");
    leaveForHost(HostActivity::kDirectCall);
}

void BaseSence::callMoreGame() {
    leaveForHost(HostActivity::kViewMoreGame);
}

// Asking is not leaving the game, so this calls the host directly instead of through
// `leaveForHost`, which would pause. The answer is false when the method is absent, gives no value
// or returns 0.
bool BaseSence::isMusicOpen() {
    const bool found = Ovin::hostHas(HostActivity::kIsOpenMusic);
    platform::log("boolean method is %d", found);
    if (!found) return false;
    platform::log("boolean method exists");
    const int open = Ovin::callHost(HostActivity::kIsOpenMusic).value_or(0);
    platform::log("get isOpenMusic return %d", open);
    return open != 0;
}

void BaseSence::touchesBegan(std::span<const Touch> touches) {
    touchQueue.push(platform::TouchPhase::Began, touches);
}

void BaseSence::touchesMoved(std::span<const Touch> touches) {
    touchQueue.push(platform::TouchPhase::Moved, touches);
}

void BaseSence::touchesEnded(std::span<const Touch> touches) {
    touchQueue.push(platform::TouchPhase::Ended, touches);
}

void BaseSence::deliverTouches(platform::TouchPhase phase, std::span<const Touch> touches) {
    if (!client()) return;
    switch (phase) {
        case platform::TouchPhase::Began: pressFingers(touches); break;
        case platform::TouchPhase::Moved: moveFingers(touches); break;
        case platform::TouchPhase::Ended: liftFingers(touches); break;
    }
}

void BaseSence::pressFingers(std::span<const Touch> touches) {
    for (const Touch& touch : touches) {
        // Each press restarts the swipe measurement; with several fingers the last one in the list
        // sets the origin.
        swipeOriginY = touch.location.y;
        game->pointerPressed(static_cast<int>(touch.location.x), static_cast<int>(touch.location.y));
        // Measured only now, because the press may unlock the joystick.
        const Finger finger(touch, game->joystick());
        // The two tests do not exclude each other. In a window 800 wide with the joystick at x
        // 100, a finger at x 420 on the same height is 320 away and also on the button side, so it
        // does both.
        if (finger.steers) game->steerHero(finger.x, finger.y);
        if (finger.onButtonSide) game->pressHudButton(finger.x, finger.y);
    }
}

void BaseSence::moveFingers(std::span<const Touch> touches) {
    isAnyKeyDragging = touches.size() == 1;
    for (const Touch& touch : touches) {
        game->pointerDragged(static_cast<int>(touch.location.x), static_cast<int>(touch.location.y));
        reportSwipe(touch.location.y);
        const Finger finger(touch, game->joystick());
        if (finger.steers) {
            game->steerHero(finger.x, finger.y);
        } else if (finger.distance > kLetGoInnerRadius && finger.distance <= kLetGoOuterRadius) {
            // Reached only when the finger does not steer. In a window 800 wide, steering ends at
            // 400; a finger at 420 halts the hero, while one that jumps straight to 460 misses the
            // ring and changes nothing.
            game->haltHero();
        }
        if (finger.onButtonSide) game->pressHudButton(finger.x, finger.y);
    }
}

void BaseSence::liftFingers(std::span<const Touch> touches) {
    for (const Touch& touch : touches) {
        const Finger finger(touch, game->joystick());
        game->pointerReleased(finger.x, finger.y);
        swipeOriginY = 0;
        // This tests `nearJoystick`, not `steers`, so a locked joystick is released too. The
        // second condition covers a lone finger that was dragged out of the joystick's reach
        // before it was lifted.
        if (finger.nearJoystick || (touches.size() == 1 && isAnyKeyDragging)) game->releaseJoystick();
        if (finger.onButtonSide) game->releaseHudButton();
    }
}

// Reports at most one step per move. The origin advances by one step rather than to `y`, so the
// rest carries over: from 100, a move to 250 reports a step and sets the origin to 170; another
// move at 250 reports again and sets 240; a third is only 10 away and reports nothing.
void BaseSence::reportSwipe(float y) {
    if (std::abs(y - swipeOriginY) <= kSwipeStep) return;
    const bool downward = y > swipeOriginY;
    game->pointerDragged1(downward);
    swipeOriginY += downward ? kSwipeStep : -kSwipeStep;
}

void BaseSence::keyBackClicked() {
    platform::log("keyBackClicked");
    if (client() && game->acceptsBackKey()) ExitGame();
}
