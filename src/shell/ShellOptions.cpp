/*
 * Turns the command line into a filled ShellOptions or an error message. Each option that takes a
 * value is tied to a small handler that checks the text and writes straight into its field, while
 * plain flags map to the bool they switch on. The parser walks the arguments once, stops at the
 * first bad one, and then checks the options that depend on each other.
 */
#include "shell/ShellOptions.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "base/WallClock.h"

namespace lumora {
namespace {

bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so only a text read to its end counts:
    // "12" passes, "12x" and the empty text do not.
    return !text.empty() && *end == '\0';
}

// An option's value handler: stores the value and answers an error message, or "" when good.
using Setter = std::function<std::string(const std::string&)>;

template <typename Field>
Setter numberSetter(Field& field, double low, double high, bool integral) {
    // The handler keeps a reference to the field, so the options must outlive it. A refused text
    // leaves the field as it was. With integral set, 2.5 is refused because it differs from its
    // truncated 2, while "1e3" passes as 1000.
    return [&field, low, high, integral](const std::string& text) -> std::string {
        double value = 0;
        if (!toNumber(text, value) || value < low || value > high ||
            (integral && value != double(long(value)))) {
            return "bad value '" + text + "'";
        }
        field = static_cast<Field>(value);
        return {};
    };
}

Setter textSetter(std::string& field) {
    return [&field](const std::string& value) -> std::string {
        field = value;
        return {};
    };
}

Setter screenSetter(int& field) {
    return [&field](const std::string& value) -> std::string {
        if (value != "480" && value != "568") return "--screen takes 480 or 568";
        field = std::atoi(value.c_str());
        return {};
    };
}

Setter clockSetter(std::optional<double>& field) {
    return [&field](const std::string& value) -> std::string {
        field = WallClock::parseLocalTime(value);
        if (!field) return "takes a local time \"YYYY-MM-DD HH:MM:SS\", not '" + value + "'";
        return {};
    };
}

Setter settingSetter(std::vector<std::pair<std::string, std::string>>& settings) {
    return [&settings](const std::string& text) -> std::string {
        const size_t equals = text.find('=');
        // The first equals sign splits the text: "A=B=C" gives key A with value "B=C", and "A="
        // gives an empty value, but "=B" has no key and is refused. Repeated options add up in the
        // order given.
        if (equals == 0 || equals == std::string::npos) return "expected KEY=VALUE";
        settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        return {};
    };
}

}  // namespace

const char* shellUsage() {
    return "usage: lumora [--headless] [--screen 480|568] [--scale N] [--fixed-dt S] [--frames N]\n"
           "              [--script FILE] [--screenshot FILE] [--dump-state FILE]\n"
           "              [--data-dir DIR] [--resource-dir DIR] [--device DIR | --desktop]\n"
           "              [--log-file] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--setting KEY=VALUE]\n"
           "              [--device-state KEY=VALUE] [--first-frame-time FILE] [--check-pacing]\n";
}

ShellOptionsResult parseShellOptions(const std::vector<std::string>& arguments) {
    ShellOptionsResult result;
    // The handlers and flags below write through this reference into the result that is returned.
    ShellOptions& o = result.options;
    const std::map<std::string, Setter> valued = {
        {"--screen", screenSetter(o.screenHeight)},
        {"--scale",
         [&o, setScale = numberSetter(o.scale, 1, 4, false)](const std::string& text) {
             o.scaleGiven = true;
             return setScale(text);
         }},
        {"--fixed-dt", numberSetter(o.fixedDt, 1e-6, 10, false)},
        {"--frames", numberSetter(o.frames, 0, 1e9, true)},
        {"--script", textSetter(o.script)},
        {"--screenshot", textSetter(o.screenshot)},
        {"--dump-state", textSetter(o.dumpState)},
        {"--first-frame-time", textSetter(o.firstFrameTime)},
        {"--data-dir", textSetter(o.dataDirectory)},
        {"--resource-dir", textSetter(o.resourceDirectory)},
        {"--device", textSetter(o.deviceDirectory)},
        {"--clock", clockSetter(o.clock)},
        {"--setting", settingSetter(o.settings)},
        {"--device-state", settingSetter(o.deviceState)},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless},  {"--desktop", &o.desktop}, {"--check-pacing", &o.checkPacing},
        {"--log-file", &o.logToFile}, {"--help", &o.help},       {"-h", &o.help},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (auto flag = flags.find(argument); flag != flags.end()) {
            *flag->second = true;
        } else if (auto found = valued.find(argument); found != valued.end()) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return result;
            }
            // The next argument is taken as the value whatever it looks like, so "--script --help"
            // names a script "--help". Advancing i here keeps the loop from reading it again as an
            // option.
            std::string error = found->second(arguments[++i]);
            if (!error.empty()) {
                result.error = argument + ": " + error;
                return result;
            }
        } else {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
    }
    // These checks wait until all arguments are read, so the order of the options does not matter.
    // When more than one fails, the later message replaces the earlier.
    if (o.desktop && !o.deviceDirectory.empty())
        result.error = "--desktop and --device exclude each other";
    // A given --fixed-dt is at least 1e-6, so 0 here means the option was left out.
    if (o.checkPacing && o.fixedDt <= 0) result.error = "--check-pacing checks a --fixed-dt run";
    if (o.desktop && !o.deviceState.empty())
        result.error = "--device-state sets a device image's state, not the desktop's";
    return result;
}

}  // namespace lumora
