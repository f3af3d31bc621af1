// The standalone shell: lumora on a device image or the desktop, in a window or headless.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "automation/ScriptDevice.h"
#include "automation/ScriptRunner.h"
#include "base/FileUtil.h"
#include "base/ForkSafeTask.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Settings.h"
#include "base/WallClock.h"
#include "fonts/TextImageCache.h"
#include "hooks/HookBridge.h"
#include "host/DeviceImage.h"
#include "host/HostTexts.h"
#include "net/HttpClient.h"
#include "platform/Platform.h"
#include "platform/ProgramBuild.h"
#include "scene/LumoraViewController.h"
#include "shell/FrontAppCard.h"
#include "shell/LumoraAppDelegate.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"
#include "shell/ShellNotice.h"
#include "shell/ShellOptions.h"

using namespace lumora;

namespace {

constexpr long kHeadlessFallbackFrames = 90;

PathConfig pathsFrom(const ShellOptions& options) {
    PathConfig paths = Paths::defaults();
    if (!options.dataDirectory.empty()) paths.dataDirectory = options.dataDirectory;
    if (!options.resourceDirectory.empty()) {
        paths.resourceDirectory = options.resourceDirectory;
        paths.deviceRoot = joinPath(paths.resourceDirectory, "devices/demo");
    }
    return paths;
}

// The bundled demo image is copied into the data directory on first use, so that installs,
// removals and device settings persist there and the resource directory stays read only.
std::string workingDeviceImage(const PathConfig& paths, const ShellOptions& options) {
    if (!options.deviceDirectory.empty()) return options.deviceDirectory;
    return prepareDemoCopy(paths.deviceRoot, paths.dataDirectory).value_or(paths.deviceRoot);
}

// A --device folder that is not a device image would index an empty device.
bool deviceImageUsable(const ShellOptions& options) {
    if (options.deviceDirectory.empty() || isDeviceImage(options.deviceDirectory)) return true;
    std::fprintf(stderr, "lumora: %s is not a device image (it holds no Applications folder)\n",
                 options.deviceDirectory.c_str());
    return false;
}

// Leftovers of a run that was cut short: temporary files of interrupted writes and name
// pictures that were never recorded. Done before anything else writes there.
void tidyDataDirectory() {
    size_t removed =
        removeInterruptedWrites(Paths::dataDirectory()) + TextImageCache::removeUnlistedFiles();
    if (removed > 0) log("Removed %zu files left by an interrupted run", removed);
}

// The host's paths: each host keeps what it arranged in its own folder, and a folder another
// host wrote is refused before anything is written there; a device image is made ready.
std::optional<PathConfig> hostPaths(const ShellOptions& options, PathConfig paths) {
    paths.dataDirectory = ShellHost::dataDirectory(options, paths.dataDirectory);
    const std::string refusal = ShellHost::refusalOfHostFolder(options, paths.dataDirectory);
    if (!refusal.empty()) {
        std::fprintf(stderr, "lumora: %s\n", refusal.c_str());
        return std::nullopt;
    }
    if (!createDirectories(paths.dataDirectory)) {
        log("Cannot create the data directory %s", paths.dataDirectory.c_str());
    }
    if (!ShellHost::claimHostFolder(options, paths.dataDirectory)) {
        log("Cannot record the host of %s", paths.dataDirectory.c_str());
    }
    if (!ShellHost::usesDesktop(options)) paths.deviceRoot = workingDeviceImage(paths, options);
    return paths;
}

// The wall clock starts at --clock; with a fixed frame time it moves only with the frames.
void startClock(const ShellOptions& options) {
    if (options.clock) WallClock::set(*options.clock);
    if (options.fixedDt > 0) WallClock::setStepped(true);
}

// The paths, the log, the settings and the host's data directory, tidied of leftovers; none
// when the host's folder belongs to another host.
std::optional<PathConfig> prepareDataDirectory(const ShellOptions& options) {
    PathConfig paths = pathsFrom(options);
    Paths::set(paths);
    if (options.logToFile) LumoraViewController::redirectConsoleLogToBundleFolder();
    if (!createDirectories(paths.dataDirectory)) {
        log("Cannot create the data directory %s", paths.dataDirectory.c_str());
    }
    Settings::load();
    for (const auto& [key, value] : options.settings) Settings::setString(key, value);
    std::optional<PathConfig> hosted = hostPaths(options, paths);
    if (!hosted) return std::nullopt;
    Paths::set(*hosted);
    tidyDataDirectory();
    return hosted;
}

// The scene's state with the notice the shell shows over it.
PlistValue shellState(const LumoraViewController& controller, const ShellNotice& notice) {
    PlistValue state = controller.stateDump();
    if (state.isDict()) state.dict()["shellNotice"] = notice.text();
    return state;
}

int finish(const ShellOptions& options, Platform& platform, const PlistValue& state,
           bool fellBackToHeadless) {
    int status = 0;
    std::string screenshot = options.screenshot;
    if (screenshot.empty() && fellBackToHeadless) {
        screenshot = Paths::dataPath("lumora-screenshot.png");
    }
    if (!screenshot.empty()) {
        if (writePng(screenshot, platform.captureLandscape())) {
            if (fellBackToHeadless) std::printf("%s\n", screenshot.c_str());
        } else {
            log("Cannot write the screenshot %s", screenshot.c_str());
            status = 1;
        }
    }
    if (!options.dumpState.empty() && !writeFileAtomically(options.dumpState, toJson(state))) {
        log("Cannot write the state dump %s", options.dumpState.c_str());
        status = 1;
    }
    if (platform.pacingCheck() && platform.pacingCheck()->faults() > 0) status = 4;
    return status;
}

// The window (or the headless surface asked for); a window asked for where there is no display
// falls back to a headless run of a few frames unless a script or --frames sets its length.
std::unique_ptr<Platform> createPlatform(const ShellOptions& options, bool scripted) {
    PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.screenHeight = options.screenHeight;
    platformOptions.scale = options.scale;
    platformOptions.scaleFromDisplay = !options.scaleGiven;
    platformOptions.fixedDt = options.fixedDt;
    platformOptions.frames = options.frames;
    platformOptions.checkPacing = options.checkPacing;
    auto platform = Platform::create(platformOptions);
    if (!platform) {
        log("Failed to create ES context");
        return nullptr;
    }
    if (platform->headless() && !options.headless && options.frames == 0 && !scripted) {
        platform->limitRun(kHeadlessFallbackFrames,
                           options.fixedDt > 0 ? options.fixedDt : 1.0 / 60);
    }
    return platform;
}

struct HostAndPlatform {
    std::unique_ptr<SessionHost> host;
    std::unique_ptr<Platform> platform;
};

// A device image's scan reads every app's Info.plist and needs no GL, so it runs while the
// context is made (on a thread that a fork, as SDL's start may do, waits for). The desktop host is
// made first, on the main thread: its GLib sources belong to the thread that makes them, and a
// missing module ends the run before a window opens.
HostAndPlatform startHostAndPlatform(const ShellOptions& options, const PathConfig& paths,
                                     bool scripted) {
    HostAndPlatform started;
    const auto makeHost = [&options, &paths] {
        return ShellHost::create(options, paths.deviceRoot);
    };
    const auto makePlatform = [&] { started.platform = createPlatform(options, scripted); };
    if (ShellHost::usesDesktop(options)) {
        started.host = makeHost();
        if (started.host) makePlatform();
    } else {
        started.host = forksafe::runBeside(makeHost, makePlatform);
    }
    return started;
}

// Blocks up to 4 MiB (decoded pictures, the glyph sheet, the GL driver's textures and buffers)
// come from the heap and are reused there. glibc's threshold starts at 128 KiB and climbs only
// as such blocks are freed, so a start would map, fault in and unmap each of them afresh
// (BENCHMARKS.md). MALLOC_MMAP_THRESHOLD_ in the environment still wins.
void keepLargeBlocksOnTheHeap() {
    if (!std::getenv("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

// The programs linked in earlier runs load from their binaries: the first compile of a process
// alone costs more than loading them all. The cache outlives every program built.
void loadProgramsFromEarlierRuns() {
    static ProgramBinaryCache programs(ProgramBinaryCache::defaultDirectory());
    useProgramBinaryStore(&programs);
}

}  // namespace

int main(int argc, char** argv) {
    keepLargeBlocksOnTheHeap();
    ShellOptionsResult parsed = parseShellOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lumora: %s\n%s", parsed.error.c_str(), shellUsage());
        return 2;
    }
    ShellOptions options = parsed.options;
    if (options.help) {
        std::printf("%s", shellUsage());
        return 0;
    }

    if (!deviceImageUsable(options)) return 2;
    startClock(options);
    const std::optional<PathConfig> prepared = prepareDataDirectory(options);
    if (!prepared) return 2;
    const PathConfig& paths = *prepared;
    loadProgramsFromEarlierRuns();

    std::optional<ScriptParseResult> script;
    if (!options.script.empty()) {
        script = loadScript(options.script);
        if (!script || !script->ok()) {
            std::fprintf(
                stderr, "lumora: %s\n",
                script ? script->error.c_str() : ("cannot read script " + options.script).c_str());
            return 2;
        }
    }

    auto [sessionHost, platform] = startHostAndPlatform(options, paths, script.has_value());
    if (!sessionHost || !platform) return 1;
    SessionHost& host = *sessionHost;
    useHostTexts(host.texts());
    ShellHost::applyDeviceState(options, host);
    const bool fellBackToHeadless = platform->headless() && !options.headless;

    LumoraAppDelegate application;
    application.applicationDidFinishLaunchingWithOptions(*platform, host);
    LumoraViewController& controller = *application.viewController();
    // The bridge relays the home button and the host's events to the scene; it is made here,
    // above the scene, so the scene never depends on it.
    HookBridge hooks(host, controller);
    platform->input().setHomeButtonReceiver(&hooks);
    FrontAppCard card(host);
    ShellNotice notice(host);
    HostScriptDevice scriptDevice(host, ShellHost::deviceImage(host));
    std::unique_ptr<ScriptRunner> runner;
    if (script) {
        runner = std::make_unique<ScriptRunner>(
            script->commands, options.script, *platform, scriptDevice,
            [&controller, &notice] { return shellState(controller, notice); },
            [&controller] {
                return controller.backgroundWorkPending() || HttpClient::requestsInFlight() > 0;
            });
    }
    Shell shell(controller, card, notice, runner.get());
    if (options.checkPacing) shell.paceAsInAWindow();
    if (!options.firstFrameTime.empty()) shell.recordFirstFrameTimeIn(options.firstFrameTime);
    platform->run(shell);
    platform->input().setHomeButtonReceiver(nullptr);

    if (runner && runner->failed()) {
        std::fprintf(stderr, "lumora: %s\n", runner->error().c_str());
        return 3;
    }
    return finish(options, *platform, shellState(controller, notice), fellBackToHeadless);
}
