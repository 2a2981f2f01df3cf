#include "engine_appl/hero/XPet.h"

#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"

namespace {

/// The pet shares the second hero's row of the character table.
constexpr int kPetCharRow = 1;

}  // namespace

XPet::XPet(Games* owner) : XObj(owner) {
    // The pet fights, so it has the stats of an extended object.
    init(true);
}

void XPet::reset() {
    if (const XPlayer* hero = games->player.get()) nByteData[bd_kind] = hero->petKind;
    setLevel(1, kPetCharRow);
}
