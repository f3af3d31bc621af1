/*
 * Turns the command line into a ShellOptions record or an error text. A table maps each option
 * that takes a value to a setter, which checks the text, stores it through a reference into the
 * result and answers an empty string on success. The parser walks the arguments once, handles the
 * plain flags itself and stops at the first error, so options stored before it remain in the
 * result.
 */
#include "scene/ShellOptions.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace lumora {
namespace {

bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the first character it could not use, so "2x" fails here. Empty text
    // also leaves end on the terminator, hence the separate test for it.
    return !text.empty() && *end == '\0';
}

}  // namespace

const char* shellUsage() {
    return "usage: lumora [--headless] [--screen 480|568] [--scale N] [--fixed-dt S] [--frames N]\n"
           "              [--script FILE] [--screenshot FILE] [--dump-state FILE]\n"
           "              [--data-dir DIR] [--resource-dir DIR] [--device DIR] [--log-file]\n";
}

ShellOptionsResult parseShellOptions(const std::vector<std::string>& arguments) {
    ShellOptionsResult result;
    ShellOptions& o = result.options;
    using Setter = std::function<std::string(const std::string&)>;
    // Bounds are inclusive, and the setter holds a reference to the field, so it may only run
    // while result lives.
    auto number = [](auto& field, double low, double high, bool integral) {
        return Setter([&field, low, high, integral](const std::string& text) -> std::string {
            double value = 0;
            if (!toNumber(text, value) || value < low || value > high ||
                (integral && value != double(long(value)))) {
                return "bad value '" + text + "'";
            }
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
            return {};
        });
    };
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& value) -> std::string {
            field = value;
            return {};
        });
    };
    const std::map<std::string, Setter> valued = {
        {"--screen", Setter([&o](const std::string& value) -> std::string {
             if (value != "480" && value != "568") return "--screen takes 480 or 568";
             o.screenHeight = std::atoi(value.c_str());
             return {};
         })},
        {"--scale", number(o.scale, 1, 4, true)},
        {"--fixed-dt", number(o.fixedDt, 1e-6, 10, false)},
        {"--frames", number(o.frames, 0, 1e9, true)},
        {"--script", text(o.script)},
        {"--screenshot", text(o.screenshot)},
        {"--dump-state", text(o.dumpState)},
        {"--data-dir", text(o.dataDirectory)},
        {"--resource-dir", text(o.resourceDirectory)},
        {"--device", text(o.deviceDirectory)},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            o.headless = true;
        } else if (argument == "--log-file") {
            o.logToFile = true;
        } else if (argument == "--help" || argument == "-h") {
            o.help = true;
        } else if (auto found = valued.find(argument); found != valued.end()) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return result;
            }
            // Steps over the value as well, so the loop does not read it as an option; it is taken
            // even if it starts with dashes.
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
    return result;
}

}  // namespace lumora
