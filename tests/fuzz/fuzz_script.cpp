// An automation script: the reader never crashes, a bad line names its file and line and yields
// no commands, and every number it hands on is finite and within its command's range.
#include <cmath>

#include "FuzzTarget.h"
#include "automation/Script.h"
#include "automation/ScriptCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumora;
    const ScriptParseResult result = parseScript(fuzz::bytesOf(data, size), "fuzz.script");
    if (!result.ok()) {
        fuzz::check(result.error.starts_with("fuzz.script:"), "errors name the file");
        fuzz::check(result.commands.empty(), "a bad script yields no commands");
        return 0;
    }
    for (const ScriptCommand& command : result.commands) {
        const ScriptCommandInfo* info = findScriptCommand(command.name);
        fuzz::check(info != nullptr, "commands are known");
        for (double number : command.numbers) {
            fuzz::check(std::isfinite(number), "numbers are finite");
            fuzz::check(number <= info->largest && number >= -info->largest, "numbers in range");
            fuzz::check(!info->nonNegative || number >= 0, "numbers not negative");
        }
    }
    return 0;
}
