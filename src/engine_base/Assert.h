#pragma once

namespace Ovin {

/// Shows the "Assert error" box, which also counts as a fault. Execution goes on.
void assertionFailed(const char* source, const char* function, int line);

}  // namespace Ovin

/// Reports a broken assumption of the calling function; `source` names its module, as in "engine_appl/XObj".
#define OVIN_ASSERT_FAILED(source) ::Ovin::assertionFailed(source, __func__, __LINE__)
