/*
 * Keeps one process-wide list of distinct fault texts, which a host or test can read and clear,
 * and passes new ones on. A message box goes through the same list and reaches the host's handler
 * only if its text was new there. With logging off, faults are still recorded but not printed.
 */
#include "platform/system/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace platform {
namespace {

bool logging = false;
std::vector<std::string> recordedFaults;
MessageBoxHandler messageBoxHandler = nullptr;

}  // namespace

void log(const char* format, ...) {
    if (!logging) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
}

void setLogging(bool on) {
    logging = on;
}

void reportFault(const std::string& text) {
    if (std::ranges::find(recordedFaults, text) != recordedFaults.end()) return;
    recordedFaults.push_back(text);
    log("fault: %s", text.c_str());
}

const std::vector<std::string>& faults() {
    return recordedFaults;
}

void clearFaults() {
    recordedFaults.clear();
}

void messageBox(const std::string& text, const std::string& title) {
    // What goes wrong in a draw goes wrong every frame; the player is shown it once.
    const size_t known = recordedFaults.size();
    reportFault(title + ": " + text);
    // The list grows only for a new text, so clearing the faults lets the same message show again.
    if (messageBoxHandler && recordedFaults.size() > known) messageBoxHandler(text, title);
}

void setMessageBoxHandler(MessageBoxHandler handler) {
    messageBoxHandler = handler;
}

}  // namespace platform
