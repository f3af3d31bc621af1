/*
 * Resolves the program's directories from environment variables, the user-dirs.dirs file, the
 * password database and the executable's location, falling back from one source to the next.
 * Paths::defaults() gathers them into a PathConfig, and configuration() holds the one process-wide
 * copy that current() reads and set() overwrites. dataPath() and resourcePath() join names onto
 * that copy, while dataHome(), cacheHome() and userDirectory() consult the environment at every
 * call.
 */
#include "base/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/FileUtil.h"

#ifndef LUMORA_DEFAULT_RESOURCE_DIR
#error "LUMORA_DEFAULT_RESOURCE_DIR names the build tree's resource directory"
#endif

namespace lumora {
namespace {

// An unset and an empty variable mean the same, as the XDG base directory rules say.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// A relative value counts as unset, so XDG_CACHE_HOME=cache still gives ~/.cache. front() needs no
// check for an empty string, since environment() has already turned that into nullopt.
std::optional<std::string> absoluteEnvironment(const char* name) {
    std::optional<std::string> value = environment(name);
    if (value && value->front() != '/') return std::nullopt;
    return value;
}

std::string homeDirectory() {
    if (std::optional<std::string> home = environment("HOME")) return *home;
    // getpwuid() answers with storage that a later call may overwrite; returning a std::string
    // copies the directory out at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// Accepts the two forms user-dirs.dirs allows: "$HOME/relative" and "/absolute".
std::optional<std::string> expandUserDirectory(const std::string& value) {
    const std::string homePrefix = "$HOME";
    if (value.compare(0, homePrefix.size(), homePrefix) == 0) {
        std::string rest = value.substr(homePrefix.size());
        // Lets "$HOME" alone and "$HOME/Music" through but refuses "$HOMEwork", whose rest does
        // not begin with a slash.
        if (!rest.empty() && rest.front() != '/') return std::nullopt;
        return homeDirectory() + rest;
    }
    if (!value.empty() && value.front() == '/') return value;
    return std::nullopt;
}

std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// The directory user-dirs.dirs names for the variable (XDG_MUSIC_DIR, ...).
std::optional<std::string> fromUserDirs(const std::string& variable) {
    std::string configHome =
        absoluteEnvironment("XDG_CONFIG_HOME").value_or(joinPath(homeDirectory(), ".config"));
    std::ifstream file(joinPath(configHome, "user-dirs.dirs"));
    const std::string key = variable + "=";
    std::string line;
    while (std::getline(file, line)) {
        size_t start = line.find_first_not_of(" \t");
        // The key includes the equals sign, so a longer variable name cannot match. A file that
        // did not open yields no lines and ends in nullopt.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        // The first matching line decides: if its value cannot be expanded the answer is nullopt,
        // and later lines are not read.
        return expandUserDirectory(unquoted(line.substr(start + key.size())));
    }
    return std::nullopt;
}

std::string defaultDataDirectory() {
    if (std::optional<std::string> dir = environment("LUMORA_DATA_DIR")) return *dir;
    return joinPath(Paths::dataHome(), "lumora");
}

std::string defaultDocumentsDirectory() {
    return Paths::userDirectory("DOCUMENTS", "Documents");
}

// Initialised on first use (thread-safe); set() is meant for start-up and tests.
PathConfig& configuration() {
    // The defaults are worked out once, so later changes to the environment reach this copy only
    // through set().
    static PathConfig config = Paths::defaults();
    return config;
}

// An installed lumora (<prefix>/bin/lumora) reads <prefix>/share/lumora; a build tree's
// executable has no such folder beside it and reads the build tree's resources.
std::string defaultResourceDirectory() {
    const std::string bin = Paths::executableDirectory();
    if (!bin.empty()) {
        std::string installed =
            (std::filesystem::path(bin).parent_path() / "share/lumora").string();
        // For /usr/bin the candidate is /usr/share/lumora. The shader must be there too, so an
        // empty or unrelated folder of that name falls through to the build tree's resources.
        if (isDirectory(installed) && fileExists(joinPath(installed, "TorusShader.vsh")))
            return installed;
    }
    return LUMORA_DEFAULT_RESOURCE_DIR;
}

}  // namespace

std::string Paths::executableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

std::string Paths::homeDirectory() {
    // The qualified name reaches the free function above; unqualified, the method would call
    // itself without end.
    return lumora::homeDirectory();
}

std::string Paths::dataHome() {
    return absoluteEnvironment("XDG_DATA_HOME").value_or(joinPath(homeDirectory(), ".local/share"));
}

std::string Paths::cacheHome() {
    return absoluteEnvironment("XDG_CACHE_HOME").value_or(joinPath(homeDirectory(), ".cache"));
}

std::string Paths::userDirectory(const std::string& name, const std::string& fallback) {
    const std::string variable = "XDG_" + name + "_DIR";
    if (std::optional<std::string> dir = environment(variable.c_str())) {
        // A value that cannot be expanded does not end the search; user-dirs.dirs is asked next.
        if (std::optional<std::string> expanded = expandUserDirectory(*dir)) return *expanded;
    }
    if (std::optional<std::string> dir = fromUserDirs(variable)) return *dir;
    return joinPath(lumora::homeDirectory(), fallback);
}

PathConfig Paths::defaults() {
    PathConfig config;
    config.dataDirectory = defaultDataDirectory();
    config.resourceDirectory = defaultResourceDirectory();
    // Built from resourceDirectory, so it must follow that assignment.
    config.deviceRoot = joinPath(config.resourceDirectory, "devices/demo");
    config.documentsDirectory = defaultDocumentsDirectory();
    return config;
}

const PathConfig& Paths::current() {
    return configuration();
}

void Paths::set(const PathConfig& config) {
    configuration() = config;
}

std::string Paths::dataPath(const std::string& name) {
    return joinPath(current().dataDirectory, name);
}

std::string Paths::resourcePath(const std::string& name) {
    return joinPath(current().resourceDirectory, name);
}

}  // namespace lumora
