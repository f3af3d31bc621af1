#pragma once
// The one logging function: every line goes to standard error and begins "Lumora: ".
#include <functional>
#include <string>

namespace lumora {

// printf-style; the prefix "Lumora: " and the newline are added here.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& message);

// Tests capture log lines: while a sink is set, lines go to it instead of standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace lumora
