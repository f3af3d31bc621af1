#pragma once
// Command-line options of the standalone shell.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

struct ShellOptions {
    bool headless = false;
    int screenHeight = 568;
    float scale = 2;  // pixels per point; may be fractional (1.5)
    // Without --scale a window takes its scale from the display; headless runs keep 2.
    bool scaleGiven = false;
    double fixedDt = 0;
    long frames = 0;
    // --check-pacing: with --fixed-dt, each step drawn whole is compared with what the paced
    // window loop would show (platform/PacingCheck.h).
    bool checkPacing = false;
    std::optional<double> clock;  // --clock: the wall clock's start, seconds since the epoch
    std::string script;
    std::string screenshot;
    std::string dumpState;
    // --first-frame-time FILE: when the first frame was presented, in CLOCK_MONOTONIC seconds
    // (what a start-up benchmark times a start to).
    std::string firstFrameTime;
    std::string dataDirectory;
    std::string resourceDirectory;
    std::string deviceDirectory;
    bool desktop = false;  // the Linux desktop's own apps instead of a device image
    bool logToFile = false;
    bool help = false;
    // --setting KEY=VALUE: a settings.plist value for this run only (endpoints in tests).
    std::vector<std::pair<std::string, std::string>> settings;
    // --device-state KEY=VALUE: a device.plist value of the device image, set at the start
    // (a fixed IP address and free space for scenarios, for example).
    std::vector<std::pair<std::string, std::string>> deviceState;
};

struct ShellOptionsResult {
    ShellOptions options;
    std::string error;  // set when the arguments are bad
};

ShellOptionsResult parseShellOptions(const std::vector<std::string>& arguments);
const char* shellUsage();

}  // namespace lumora
