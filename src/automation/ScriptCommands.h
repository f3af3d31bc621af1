#pragma once
// The script commands: how each one is written and the runner step that plays it.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "automation/ScriptRunner.h"

namespace lumora {

struct ScriptCommandInfo {
    const char* name;
    // One letter per argument: 'n' number, 'w' word, 'r' the rest of the line.
    const char* kinds;
    size_t minimum;                       // arguments that must be given; the others are optional
    std::vector<std::string> firstWords;  // the values the first argument may take; empty: any
    bool nonNegative;                     // numbers must not be negative
    ScriptRunner::Handler run;
    double largest = std::numeric_limits<double>::infinity();  // numbers must not exceed it
};

// Null for an unknown command.
const ScriptCommandInfo* findScriptCommand(const std::string& name);

}  // namespace lumora
