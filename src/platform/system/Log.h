#pragma once

#include <string>
#include <vector>

namespace platform {

/// Writes a line to standard error, once a host has asked for logs.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);
void setLogging(bool on);

/// Records, once, something that the game survives but a tester must hear of.
void reportFault(const std::string& text);
const std::vector<std::string>& faults();
void clearFaults();

/// Records the message as a fault and hands it to the host's box, if the host has set one.
void messageBox(const std::string& text, const std::string& title);
using MessageBoxHandler = void (*)(const std::string& text, const std::string& title);
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace platform
