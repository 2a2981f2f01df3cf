#include "engine_appl/display/Vekdisp.h"

#include "engine_appl/save/RMSMg.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Clock.h"

Vekdisp* disp = nullptr;

Vekdisp::Vekdisp() {
    disp = this;
}

Vekdisp::~Vekdisp() {
    if (disp == this) disp = nullptr;
}

std::unique_ptr<Ovin::GameClient> createDisplay() {
    return std::make_unique<Vekdisp>();
}

void Vekdisp::run() {
    ++frameCounter;
    updateKeyStates();
    updateWorld();
}

void Vekdisp::updateKeyStates() {}

void Vekdisp::updateWorld() {}

void Vekdisp::paint(Ovin::Graphics& /*gfx*/) {}

void Vekdisp::clockCount(Ovin::Graphics& /*gfx*/) {}

void Vekdisp::hideNotify() {
    if (state != STATE_PAUSE) prevState = state;
    state = STATE_PAUSE;
    paused = true;
}

void Vekdisp::resumeFromHost() {
    if (state == STATE_PAUSE) Qor_turnStatus(kResume);
}

bool Vekdisp::acceptsBackKey() const {
    return state >= STATE_OPTION && state != STATE_BOOT;
}

void Vekdisp::showNotify() {
    paused = false;
}

void Vekdisp::Qor_turnStatus(int code) {
    if (code == kResume) {
        state = prevState;
        paused = false;
    }
}

void Vekdisp::textSizeChanged(int size) {
    fontSize = static_cast<int8_t>(size);
}

int Vekdisp::currentMapId() const {
    return game ? game->mapId : -1;
}

void Vekdisp::imageLoaded(Ovin::Image& /*image*/) {}

Ovin::GameClient::Snapshot Vekdisp::snapshot() const {
    Snapshot shot;
    shot.display = state;
    return shot;
}

std::optional<platform::Point> Vekdisp::hudControl(HudControl /*control*/) const {
    return std::nullopt;
}

bool Vekdisp::setUp(const std::string& command, std::string& error) {
    error = "unknown set-up command: " + command;
    return false;
}

Ovin::GameClient::Joystick Vekdisp::joystick() const {
    return {static_cast<float>(joystickCenter.x), static_cast<float>(joystickCenter.y), false};
}

void Vekdisp::steerHero(int x, int y) {
    moveTargetX = x;
    moveTargetY = y;
}

void Vekdisp::haltHero() {}
void Vekdisp::releaseJoystick() {}
void Vekdisp::pressHudButton(int /*x*/, int /*y*/) {}
void Vekdisp::releaseHudButton() {}

void Vekdisp::pointerPressed(int x, int y) {
    pointerPressedX = static_cast<int16_t>(x);
    pointerPressedY = static_cast<int16_t>(y);
}
void Vekdisp::pointerDragged(int x, int y) {
    pointerDraggedX = static_cast<int16_t>(x);
    pointerDraggedY = static_cast<int16_t>(y);
}
void Vekdisp::pointerReleased(int x, int y) {
    pointerReleasedX = static_cast<int16_t>(x);
    pointerReleasedY = static_cast<int16_t>(y);
}
void Vekdisp::pointerDragged1(int direction) {
    swipeCode = direction;
}
