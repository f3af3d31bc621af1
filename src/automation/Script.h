#pragma once
// Automation scripts: one command a line, '#' starts a comment. Coordinates are scene points
// (landscape, origin top-left), times seconds.
//   wait S | tap X Y | pan X1 Y1 X2 Y2 S | press X Y | move X Y | release | home | home2
//   type TEXT | key return|backspace
//   screenshot FILE | dump FILE | settle (waits until background work such as indexing ends)
//   clock "YYYY-MM-DD HH:MM:SS" (sets the wall clock to that local time)
//   launch ID | install ID "NAME" [GENREID "GENRE"] | uninstall ID | confirm yes|no
//   download ID FRACTION | await installed|removed ID (until the host lists the app, or no
//   longer does, after a change from outside) | wifi on|off [BARS ["NETWORK"]] | airplane on|off
//   battery PERCENT [unplugged|charging|full] | brightness VALUE
//   settings (opens the settings menu, as the info bar's settings button does)
#include <optional>
#include <string>
#include <vector>

namespace lumora {

struct ScriptCommand {
    std::string name;
    std::vector<std::string> words;  // arguments as written (quotes removed)
    std::vector<double> numbers;     // numeric arguments, for the commands that take them
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: message" when a line is bad
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(const std::string& text, const std::string& fileName);
std::optional<ScriptParseResult> loadScript(const std::string& path);

}  // namespace lumora
