#pragma once

#include <gmock/gmock.h>

#include "engine_base/GameClient.h"

/// Stands in for the display, so that the shell is tested by what it asks of the game.
class MockDisplay : public Ovin::GameClient {
public:
    MockDisplay();
    ~MockDisplay() override;

    /// The display of the running launch, or null.
    static MockDisplay* current();

    MOCK_METHOD(void, run, (), (override));
    MOCK_METHOD(void, clockCount, (Ovin::Graphics&), (override));
    MOCK_METHOD(void, paint, (Ovin::Graphics&), (override));
    MOCK_METHOD(void, hideNotify, (), (override));
    MOCK_METHOD(void, resumeFromHost, (), (override));
    MOCK_METHOD(bool, acceptsBackKey, (), (const, override));
    MOCK_METHOD(void, pointerPressed, (int, int), (override));
    MOCK_METHOD(void, pointerDragged, (int, int), (override));
    MOCK_METHOD(void, pointerReleased, (int, int), (override));
    MOCK_METHOD(void, pointerDragged1, (bool), (override));
    MOCK_METHOD(Joystick, joystick, (), (const, override));
    MOCK_METHOD(void, steerHero, (int, int), (override));
    MOCK_METHOD(void, haltHero, (), (override));
    MOCK_METHOD(void, releaseJoystick, (), (override));
    MOCK_METHOD(void, pressHudButton, (int, int), (override));
    MOCK_METHOD(void, releaseHudButton, (), (override));
    MOCK_METHOD(void, textSizeChanged, (int), (override));
    MOCK_METHOD(int, currentMapId, (), (const, override));
    MOCK_METHOD(void, imageLoaded, (Ovin::Image&), (override));
    MOCK_METHOD(Snapshot, snapshot, (), (const, override));
    MOCK_METHOD(std::optional<platform::Point>, hudControl, (HudControl), (const, override));
    MOCK_METHOD(bool, setUp, (const std::string&, std::string&), (override));
};

/// A launch of the shell on a surface of the given size, with a mock display, ended with the test.
class LaunchedShell : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;

    MockDisplay& display() { return *MockDisplay::current(); }
};
