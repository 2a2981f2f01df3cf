#include "engine_appl/screens/OpenScreen.h"

#include "engine_appl/screens/GameUI.h"

OpenScreen::OpenScreen(Games& game) : game_(game) {}

OpenScreen::~OpenScreen() = default;
