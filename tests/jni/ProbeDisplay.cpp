// A display for the Java host's test: it tells the host through a static method what the shell asked of it,
// and on a touch asks the host for a method that it has and one that it lacks.

#include <memory>

#include "engine_appl/display/Vekdisp.h"
#include "engine_base/BaseSence.h"
#include "engine_base/GameClient.h"
#include "engine_base/HostActivity.h"

namespace {

constexpr Ovin::HostActivity::Method kProbeEvent{"probeEvent", "(III)V"};

// The codes that the Java class expects.
enum Event { Launched = 1, Stepped = 2, Paused = 3, Resumed = 4, Pressed = 5, Asked = 6, Ended = 7 };

void report(Event event, int a = 0, int b = 0) {
    Ovin::callHost(kProbeEvent, {event, a, b});
}

class ProbeDisplay final : public Ovin::GameClient {
public:
    ProbeDisplay() { report(Launched); }
    ~ProbeDisplay() override { report(Ended); }

    void run() override { report(Stepped); }
    void clockCount(Ovin::Graphics& /*gfx*/) override {}
    void paint(Ovin::Graphics& /*gfx*/) override {}

    void hideNotify() override { report(Paused); }
    void resumeFromHost() override { report(Resumed); }
    bool acceptsBackKey() const override { return true; }

    void pointerPressed(int x, int y) override {
        report(Pressed, x, y);
        report(Asked, BaseSence::getDateFromJava(), BaseSence::isMusicOpen());
    }
    void pointerDragged(int /*x*/, int /*y*/) override {}
    void pointerReleased(int /*x*/, int /*y*/) override {}
    void pointerDragged1(bool /*downward*/) override {}

    Joystick joystick() const override { return {}; }
    void steerHero(int /*x*/, int /*y*/) override {}
    void haltHero() override {}
    void releaseJoystick() override {}
    void pressHudButton(int /*x*/, int /*y*/) override {}
    void releaseHudButton() override {}

    void textSizeChanged(int /*size*/) override {}
    int currentMapId() const override { return -1; }
    void imageLoaded(Ovin::Image& /*image*/) override {}

    Snapshot snapshot() const override { return {}; }
    std::optional<platform::Point> hudControl(HudControl /*control*/) const override { return std::nullopt; }
    bool setUp(const std::string& /*command*/, std::string& error) override {
        error = "no world";
        return false;
    }
};

}  // namespace

std::unique_ptr<Ovin::GameClient> createDisplay() {
    return std::make_unique<ProbeDisplay>();
}
