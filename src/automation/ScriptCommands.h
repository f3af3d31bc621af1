#pragma once
// The script commands: how each one is written and the runner step that plays it.
#include <cstddef>
#include <string>
#include <vector>

#include "automation/ScriptRunner.h"

namespace lumora {

// No command's number means anything beyond this either way (a million seconds or points);
// it keeps every conversion to float or int defined.
inline constexpr double kLargestScriptNumber = 1e6;

struct ScriptCommandInfo {
    const char* name;
    // One letter per argument: 'n' number, 'w' word, 'r' the rest of the line.
    const char* kinds;
    size_t minimum;                       // arguments that must be given; the others are optional
    std::vector<std::string> firstWords;  // the values the first argument may take; empty: any
    bool nonNegative;                     // numbers must not be negative
    ScriptRunner::Handler run;
    double largest = kLargestScriptNumber;  // numbers must not exceed it, nor fall below -largest
};

// Null for an unknown command.
const ScriptCommandInfo* findScriptCommand(const std::string& name);

}  // namespace lumora
