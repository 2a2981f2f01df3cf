/*
 * Keeps one message for the whole program; an empty string means none, so an empty message records
 * nothing.
 */
#include "engine_base/StartFailure.h"

#include <utility>

namespace Ovin {
namespace {

std::string failure;

}  // namespace

void failStart(std::string message) {
    if (failure.empty()) failure = std::move(message);
}

const std::string& startFailure() {
    return failure;
}

void clearStartFailure() {
    failure.clear();
}

}  // namespace Ovin
