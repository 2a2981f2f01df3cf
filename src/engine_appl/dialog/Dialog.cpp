#include "engine_appl/dialog/Dialog.h"

#include "engine_appl/dialog/DialogView.h"

Dialog::Dialog(Games& world) : game(&world) {}

Dialog::~Dialog() = default;
