/*
 * Turns a failed assumption into a message box naming the module, function and line, then returns
 * to the caller.
 */
#include "engine_base/Assert.h"

#include "platform/system/Log.h"

namespace Ovin {

void assertionFailed(const char* source, const char* function, int line) {
    platform::messageBox(std::string(source) + " function:" + function + " line:" + std::to_string(line),
                         "Assert error");
}

}  // namespace Ovin
