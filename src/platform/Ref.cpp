/*
 * Drops one reference and deletes the object when none remain.
 */
#include "platform/Ref.h"

namespace platform {

void RefCounted::release() const {
    if (--references_ == 0) delete this;
}

}  // namespace platform
