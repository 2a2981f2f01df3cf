#pragma once

#include <string>

namespace Ovin {

/// Ends the start-up because the game's data is unusable. The game stops running and painting; the host shows
/// the message, which names the file, and quits. The first message stands.
void failStart(std::string message);
/// Empty while all is well.
const std::string& startFailure();
void clearStartFailure();

}  // namespace Ovin
