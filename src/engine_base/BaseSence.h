#pragma once

#include <memory>

#include "engine_base/TouchQueue.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Layer.h"

namespace Ovin {
class GameClient;
}

/// The host layer: it owns the game, runs its timed steps, and hands it the drawing, the touches and the back
/// key.
class BaseSence : public platform::Layer {
public:
    static constexpr float kStepInterval = 0.033f;
    static constexpr float kClockInterval = 0.05f;

    using ClientFactory = std::unique_ptr<Ovin::GameClient> (*)();

    explicit BaseSence(ClientFactory makeClient);
    ~BaseSence() override;

    /// Null before the launch.
    static BaseSence* GetInstanceLayer();
    /// The running scene.
    static platform::Node* GetInstanceScene();
    /// An off-screen canvas of the window's size at its first use.
    static platform::RenderTexture* GetInstanceScreenBuf();
    /// The game; null before the launch and after its data proved unusable.
    static Ovin::GameClient* client();

    /// Destroys the game while the scene, from which its objects take their nodes, is still there.
    void endGame();

    /// Sets the interval of the display step; a long one freezes the world.
    static void scheduleUpdate2(float interval = kStepInterval);
    static void update2();
    /// The every-frame step, which has nothing to do yet.
    static void updateLoad() {}
    static void clockCount();

    // Calls into the host activity. Those that take the player out of the game pause it first.
    static void ExitGame();
    /// Today's number, or -1 when the host cannot tell.
    static int getDateFromJava();
    static void callService();
    static void callMoreGame();
    static bool isMusicOpen();

    void touchesBegan(std::span<const platform::Touch> touches) override;
    void touchesMoved(std::span<const platform::Touch> touches) override;
    void touchesEnded(std::span<const platform::Touch> touches) override;
    void keyBackClicked() override;

protected:
    void draw() override;

private:
    void deliverTouches(platform::TouchPhase phase, std::span<const platform::Touch> touches);
    void pressFingers(std::span<const platform::Touch> touches);
    void moveFingers(std::span<const platform::Touch> touches);
    void liftFingers(std::span<const platform::Touch> touches);
    void reportSwipe(float y);

    std::unique_ptr<Ovin::GameClient> game;
    platform::Ref<platform::RenderTexture> screenBuffer;
    float swipeOriginY = 0;
    bool isAnyKeyDragging = false;  ///< The last move was of exactly one finger.
    /// Every touch goes through it, so that a tap quicker than the display step still reaches the game.
    Ovin::TouchQueue touchQueue{[this](platform::TouchPhase phase, std::span<const platform::Touch> touches) {
        deliverTouches(phase, touches);
    }};
};
