#pragma once
// Where the phone's fixed paths live on this machine: the phone's
// "/var/mobile/Library/Lumora" is the user data directory and
// "/Library/Application Support/LumoraResource" the resource directory; file names and
// layouts inside them are unchanged.
#include <string>

namespace lumora {

struct PathConfig {
    std::string dataDirectory;       // user data (icons.plist, Texts/, ...)
    std::string resourceDirectory;   // shaders, pictures, font (read only)
    std::string deviceRoot;          // the device image the host serves
    std::string documentsDirectory;  // where the log redirection writes Lumora.log
};

class Paths {
public:
    // Defaults: $LUMORA_DATA_DIR, else $XDG_DATA_HOME/lumora, else ~/.local/share/lumora; the
    // build tree's resource directory; the demo device image inside it; the XDG documents
    // directory, else ~/Documents.
    static PathConfig defaults();
    // The process-wide configuration, the defaults until set(); set it at start-up (or in a
    // test) before other threads read it.
    static const PathConfig& current();
    static void set(const PathConfig& config);

    // $HOME, else the user's entry in the password database.
    static std::string homeDirectory();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::string dataHome();
    // $XDG_CACHE_HOME, else ~/.cache: what the program can make again.
    static std::string cacheHome();
    // An XDG user directory by its name in user-dirs.dirs ("MUSIC", "PICTURES", ...): the
    // variable XDG_<name>_DIR, else $XDG_CONFIG_HOME/user-dirs.dirs, else ~/<fallback>. The
    // home directory itself is how user-dirs.dirs turns a directory off.
    static std::string userDirectory(const std::string& name, const std::string& fallback);
    // The folder of the running executable (/proc/self/exe); empty when it cannot be read.
    static std::string executableDirectory();

    static std::string dataPath(const std::string& name);
    static std::string resourcePath(const std::string& name);
    static const std::string& dataDirectory() { return current().dataDirectory; }
    static const std::string& resourceDirectory() { return current().resourceDirectory; }
};

}  // namespace lumora
