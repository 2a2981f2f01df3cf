#pragma once

#include "engine_appl/actors/XObj.h"

/// The hero's companion: an ordinary extended object that starts over at level 1 when it is reset.
class XPet : public XObj {
public:
    explicit XPet(Games* owner);

    void reset() override;
};
