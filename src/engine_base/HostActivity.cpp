/*
 * Forwards calls to one registered host object held in a file-wide pointer; while none is set,
 * queries answer false and calls give nothing.
 */
#include "engine_base/HostActivity.h"

namespace Ovin {
namespace {

HostActivity* host = nullptr;

}  // namespace

void setHostActivity(HostActivity* activity) {
    host = activity;
}

bool hostHas(const HostActivity::Method& method) {
    return host && host->has(method);
}

std::optional<int> callHost(const HostActivity::Method& method, std::initializer_list<int> arguments) {
    if (!hostHas(method)) return std::nullopt;
    return host->call(method, {arguments.begin(), arguments.size()});
}

}  // namespace Ovin
