/*
 * Makes the launch create a mock display and keeps a pointer to it while it lives, so that tests
 * can set expectations on it.
 */
#include "app/FakeDisplay.h"

#include <memory>

#include "app/Native.h"
#include "engine_appl/display/Vekdisp.h"

using ::testing::NiceMock;

namespace {

MockDisplay* running = nullptr;

}  // namespace

MockDisplay::MockDisplay() {
    running = this;
}

MockDisplay::~MockDisplay() {
    running = nullptr;
}

MockDisplay* MockDisplay::current() {
    return running;
}

// The shell's tests link no game: the launch makes this display instead.
std::unique_ptr<Ovin::GameClient> createDisplay() {
    // NiceMock lets calls without an expectation pass without a warning.
    return std::make_unique<NiceMock<MockDisplay>>();
}

void LaunchedShell::SetUp() {
    paperblade_renderer_init(kWidth, kHeight);
    // Stops the test before its body would dereference a null display.
    ASSERT_NE(MockDisplay::current(), nullptr);
}

void LaunchedShell::TearDown() {
    paperblade_shutdown();
}
