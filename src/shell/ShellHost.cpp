/*
 * Chooses between the desktop host, loaded from a shared library, and a device image, and keeps
 * their data apart. usesDesktop() is the single decision on which the directory, the recorded host
 * name and create() all rest. A small property list in the data folder records which host arranged
 * it: refusalOfHostFolder() reads that record, and claimHostFolder() writes it. The refusal has to
 * be asked for first, because claiming replaces another host's name. Once a host exists,
 * applyDeviceState() can overlay state given in the options, on a device image only.
 */
#include "shell/ShellHost.h"

#include <charconv>
#include <cstdlib>

#include "base/FileUtil.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/PropertyList.h"
#include "base/Settings.h"
#include "base/SharedLibrary.h"
#include "desktop/DesktopModule.h"
#include "host/DeviceHost.h"
#include "host/DeviceStateFile.h"

namespace lumora {
namespace {

constexpr const char* kHostRecordFile = "host.plist";
constexpr const char* kHostRecordKey = "Host";

std::string hostName(const ShellOptions& options) {
    return ShellHost::usesDesktop(options) ? "desktop" : "device image";
}

DesktopHostOptions desktopOptions() {
    DesktopHostOptions options;
    const char* sysClass = std::getenv("LUMORA_SYS_CLASS_DIR");
    // Set but empty counts as unset. A folder given here replaces all three directories together
    // and turns the system services off.
    if (sysClass && *sysClass) {
        options.powerSupplyDirectory = joinPath(sysClass, "power_supply");
        options.backlightDirectory = joinPath(sysClass, "backlight");
        options.rfkillDirectory = joinPath(sysClass, "rfkill");
        options.useSystemServices = false;
    }
    return options;
}

// Never closed: the host's code, and the GLib threads it starts, live in it.
SharedLibrary* desktopModule = nullptr;

// The module's entry, from beside the executable (a build tree) or <prefix>/lib/lumora (an
// installation); nullptr, with each place tried and why it failed logged, when neither opens.
DesktopHostCreate openDesktopModule() {
    const std::string bin = Paths::executableDirectory();
    std::string reasons;
    for (const std::string& folder : {bin, joinPath(bin, "../lib/lumora")}) {
        SharedLibrary candidate(joinPath(folder, kDesktopModuleFile));
        DesktopHostCreate create = nullptr;
        if (candidate.bind(create, kDesktopModuleEntry)) {
            // The library moves to the heap before the entry is returned, because the entry's code
            // is only mapped while the library stays open. A candidate that fails goes out of
            // scope at the end of its turn, after its error is noted.
            desktopModule = new SharedLibrary(std::move(candidate));
            return create;
        }
        reasons += "\n  " + candidate.error();
    }
    log("The desktop host cannot be loaded:%s", reasons.c_str());
    return nullptr;
}

template <typename Number>
std::optional<Number> wholeText(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12ab" stops at the a and gives nothing, as do empty
    // text and a value out of range.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Tries the narrowest type first: "5" becomes an integer, "0.5" and "1e3" become reals, and "12ab"
// stays a string. Trying reals earlier would turn "5" into one.
PlistValue typedValue(const std::string& text) {
    if (text == "true" || text == "false") return PlistValue(text == "true");
    if (auto integer = wholeText<int64_t>(text)) return PlistValue(*integer);
    if (auto real = wholeText<double>(text)) return PlistValue(*real);
    return PlistValue(text);
}

}  // namespace

bool ShellHost::usesDesktop(const ShellOptions& options) {
    if (options.desktop) return true;
    // The default host from the settings counts only if no device directory was given; the desktop
    // option above wins over both.
    return options.deviceDirectory.empty() && Settings::string(settings::kDefaultHost) == "desktop";
}

std::string ShellHost::dataDirectory(const ShellOptions& options,
                                     const std::string& dataDirectory) {
    return usesDesktop(options) ? joinPath(dataDirectory, "desktop") : dataDirectory;
}

std::string ShellHost::refusalOfHostFolder(const ShellOptions& options, const std::string& folder) {
    std::optional<PlistValue> record = readPlistFile(joinPath(folder, kHostRecordFile));
    const PlistValue* owner = record ? record->find(kHostRecordKey) : nullptr;
    const std::string host = hostName(options);
    // A folder with no readable record, or a record without the key, is not refused. An empty
    // answer means the folder may be used.
    if (!owner || owner->asString() == host) return {};
    return folder + " holds what was arranged on the " + owner->asString() + " host, not the " +
           host + "'s; give this host a data directory of its own (--data-dir)";
}

bool ShellHost::claimHostFolder(const ShellOptions& options, const std::string& folder) {
    const std::string path = joinPath(folder, kHostRecordFile);
    std::optional<PlistValue> record = readPlistFile(path);
    const PlistValue* owner = record ? record->find(kHostRecordKey) : nullptr;
    // A folder already recorded for this host is left unwritten. Otherwise the record is built
    // anew, so anything else the old one held is dropped, and false means it could not be written.
    if (owner && owner->asString() == hostName(options)) return true;
    PlistValue fresh;
    fresh.dict()[kHostRecordKey] = hostName(options);
    return writePlistFile(path, fresh);
}

std::unique_ptr<SessionHost> ShellHost::create(const ShellOptions& options,
                                               const std::string& deviceRoot) {
    if (usesDesktop(options)) {
        // The static makes this a single attempt per process: later calls reuse the entry, or get
        // nullptr again without another search. Callers must be ready for nullptr.
        static const DesktopHostCreate create = openDesktopModule();
        if (!create) return nullptr;
        // The entry returns a bare pointer, which the unique_ptr takes over here.
        return std::unique_ptr<SessionHost>(create(desktopOptions()));
    }
    return std::make_unique<DeviceHost>(deviceRoot, DeviceScanCache::defaultFile(deviceRoot));
}

DeviceHost* ShellHost::deviceImage(SessionHost& host) {
    return dynamic_cast<DeviceHost*>(&host);
}

void ShellHost::applyDeviceState(const ShellOptions& options, SessionHost& host) {
    if (options.deviceState.empty()) return;
    if (!deviceImage(host)) {
        log("--device-state sets a device image's state; the desktop's is left alone");
        return;
    }
    // Starts from the host's present state, so keys the options do not name keep their values.
    // Each option is typed first, since it arrives as text and replaces a typed entry.
    PlistValue plist = DeviceStateFile::toPlist(host.deviceState());
    for (const auto& [key, value] : options.deviceState) plist.dict()[key] = typedValue(value);
    DeviceState state = DeviceStateFile::fromPlist(plist);
    // Overwrites what the conversion left in this field with the host's own, so the options cannot
    // change it.
    state.unknown = host.deviceState().unknown;
    host.setDeviceState(state);
}

}  // namespace lumora
