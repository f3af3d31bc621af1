/*
 * Finds the file for an icon name by the freedesktop icon theme rules. A lookup walks the user's
 * theme, its ancestors and the fallback theme, asking each for a directory of the right size and
 * then for the nearest one, and ends with loose files outside any theme. Parsed themes and
 * directory listings are read on first need and cached, under one mutex that find() takes. The
 * theme name itself comes from the desktop's settings, and the search folders from the XDG
 * environment variables.
 */
#include "desktop/IconTheme.h"

#include <gio/gio.h>
#include <glib.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/FileUtil.h"
#include "desktop/DesktopCategories.h"

namespace lumora {
namespace fs = std::filesystem;
namespace {

// The theme the freedesktop rules make the last resort, where applications install their own
// icons.
const char* const kFallbackTheme = "hicolor";
const char* const kThemeGroup = "Icon Theme";
// index.theme of the largest themes is about 100 KiB.
constexpr size_t kMaxKeyFileBytes = size_t{4} << 20;
// Order is preference: within one directory a PNG wins over an SVG of the same name.
constexpr const char* kExtensions[] = {".png", ".svg"};

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string userDirectory(const char* variable, const char* underHome) {
    std::string value = environment(variable);
    // The XDG rules allow only absolute paths here, so a relative value counts as unset.
    if (!value.empty() && value[0] == '/') return value;
    return environment("HOME") + underHome;
}

std::vector<std::string> dataDirectories() {
    std::string value = environment("XDG_DATA_DIRS");
    // The defaults the XDG base directory rules give; earlier folders take precedence.
    if (value.empty()) value = "/usr/local/share:/usr/share";
    return DesktopCategories::splitList(value, ':');
}

// Read under the readers' rules first: GLib's own loader opens whatever the path names.
KeyFile loadKeyFile(const std::string& path) {
    std::optional<std::string> bytes = readFile(path, kMaxKeyFileBytes);
    if (!bytes) return nullptr;
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), bytes->data(), bytes->size(), G_KEY_FILE_NONE,
                                   nullptr))
        return nullptr;
    return file;
}

// A missing group or key reads as an empty string, which callers treat like an unset one.
std::string keyString(GKeyFile* file, const char* group, const char* key) {
    gchar* value = g_key_file_get_string(file, group, key, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

int keyInteger(GKeyFile* file, const std::string& group, const char* key, int fallback) {
    // The error must be asked for: on failure GLib returns 0, which could not be told from a real
    // 0 in the file.
    GError* error = nullptr;
    int value = g_key_file_get_integer(file, group.c_str(), key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

// A file that is missing or does not parse gives an empty name, so userThemeName() simply moves on
// to its next source.
std::string themeFromKeyFile(const std::string& path, const char* group, const char* key) {
    KeyFile file = loadKeyFile(path);
    return file ? keyString(file.get(), group, key) : "";
}

// GNOME's setting, read only when its schema is installed (GSettings aborts otherwise).
std::string gnomeIconTheme() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return "";
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
    if (!schema) return "";
    std::string name;
    // Reading a key the schema lacks would abort the process just as a missing schema does.
    if (g_settings_schema_has_key(schema, "icon-theme")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        gchar* value = g_settings_get_string(settings, "icon-theme");
        name = value ? value : "";
        g_free(value);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return name;
}

}  // namespace

// The order of the lists is the order of precedence: the user's own folders come before the
// system's.
IconSearchPaths IconSearchPaths::standard() {
    IconSearchPaths paths;
    if (!environment("HOME").empty())
        paths.iconDirectories.push_back(environment("HOME") + "/.icons");
    std::vector<std::string> data{userDirectory("XDG_DATA_HOME", "/.local/share")};
    for (const std::string& directory : dataDirectories()) data.push_back(directory);
    for (const std::string& directory : data) {
        paths.iconDirectories.push_back(directory + "/icons");
        paths.pixmapDirectories.push_back(directory + "/pixmaps");
    }
    // Needed when XDG_DATA_DIRS is set without /usr/share. With the default value the folder is
    // listed twice, and the second visit costs only a look into the cached listing.
    paths.pixmapDirectories.push_back("/usr/share/pixmaps");
    return paths;
}

IconTheme::IconTheme(std::string themeName, IconSearchPaths paths)
    : themeName_(std::move(themeName)), paths_(std::move(paths)) {}

std::string IconTheme::userThemeName() {
    std::string config = userDirectory("XDG_CONFIG_HOME", "/.config");
    // GTK 4 goes before GTK 3, then KDE's setting and last GNOME's; the first name that is not
    // empty wins.
    for (const char* gtk : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
        std::string name = themeFromKeyFile(config + gtk, "Settings", "gtk-icon-theme-name");
        if (!name.empty()) return name;
    }
    std::string name = themeFromKeyFile(config + "/kdeglobals", "Icons", "Theme");
    if (name.empty()) name = gnomeIconTheme();
    return name.empty() ? kFallbackTheme : name;
}

std::optional<std::string> IconTheme::find(const std::string& icon, int size, int scale) const {
    if (icon.empty()) return std::nullopt;
    // An absolute path names the file itself: size, scale and theme play no part, and it is not
    // checked for a drawable format.
    if (icon[0] == '/') {
        std::error_code error;
        if (fs::is_regular_file(icon, error)) return icon;
        return std::nullopt;
    }
    // Entries may name "editor.png" where the rules ask for "editor".
    std::string name = icon;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
        // Each of the extensions is four characters long. Only these are cut, so a dotted name
        // such as "org.example.Editor" stays whole.
        if (name.ends_with(extension)) name.resize(name.size() - 4);
    }
    // The name is joined into paths below; a slash would lead the search out of the theme's
    // directories.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;

    // Held for the whole search, because the const helpers called from here fill themes_ and
    // listings_. They do no locking themselves.
    std::lock_guard lock(mutex_);
    for (const std::string& themeName : themeChain()) {
        const Theme* found = theme(themeName);
        if (!found) continue;
        if (auto file = lookupInTheme(themeName, *found, name, size, scale)) return file;
    }
    // Loose files count only after every theme in the chain has failed, the fallback included.
    return looseFile(name);
}

// The user's theme and everything it inherits (depth first, each once), "hicolor" last.
std::vector<std::string> IconTheme::themeChain() const {
    std::vector<std::string> chain;
    // The fallback counts as seen from the start, so a theme that inherits it cannot move it
    // forward from its last place. The set also ends loops of themes inheriting each other.
    std::set<std::string> seen{kFallbackTheme};
    std::vector<std::string> pending{themeName_};
    while (!pending.empty()) {
        std::string name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second) continue;
        chain.push_back(name);
        const Theme* found = theme(name);
        if (!found) continue;
        // Pushed in reverse because the stack hands back the last one first. If A inherits B and
        // C, and B inherits D, the chain is A, B, D, C, then the fallback.
        for (auto parent = found->parents.rbegin(); parent != found->parents.rend(); ++parent)
            pending.push_back(*parent);
    }
    chain.push_back(kFallbackTheme);
    return chain;
}

const IconTheme::Theme* IconTheme::theme(const std::string& name) const {
    auto cached = themes_.find(name);
    // A failed reading is cached too, so a theme without an index is not sought on disk again at
    // each lookup.
    if (cached == themes_.end()) cached = themes_.emplace(name, readTheme(name)).first;
    return cached->second ? &*cached->second : nullptr;
}

// The index.theme of the first base folder that has one.
std::optional<IconTheme::Theme> IconTheme::readTheme(const std::string& name) const {
    // The name comes from settings or another theme's Inherits and becomes a folder name, so it
    // must not climb out of the base folders.
    if (name.empty() || name.find('/') != std::string::npos || name == "..") return std::nullopt;
    for (const std::string& base : paths_.iconDirectories) {
        KeyFile file = loadKeyFile(base + "/" + name + "/index.theme");
        // The first index that loads describes the theme alone, yet its icons may lie under any
        // base folder; lookupInTheme() searches them all.
        if (!file) continue;
        Theme theme;
        theme.parents =
            DesktopCategories::splitList(keyString(file.get(), kThemeGroup, "Inherits"), ',');
        // Either key may be missing. A listed directory with no group of its own, or without a
        // Size, reads as size 0 and is skipped below.
        std::string listed = keyString(file.get(), kThemeGroup, "Directories") + "," +
                             keyString(file.get(), kThemeGroup, "ScaledDirectories");
        for (const std::string& directory : DesktopCategories::splitList(listed, ',')) {
            Directory entry{directory};
            entry.size = keyInteger(file.get(), directory, "Size", 0);
            if (entry.size <= 0) continue;
            entry.scale = keyInteger(file.get(), directory, "Scale", 1);
            // Absent limits fall back to the nominal size. A group with just Size=48 gets scale 1,
            // limits 48 to 48 and threshold 2.
            entry.minSize = keyInteger(file.get(), directory, "MinSize", entry.size);
            entry.maxSize = keyInteger(file.get(), directory, "MaxSize", entry.size);
            entry.threshold = keyInteger(file.get(), directory, "Threshold", 2);
            std::string type = keyString(file.get(), directory.c_str(), "Type");
            // Any other Type, or none, leaves the entry's initial type in place.
            if (type == "Fixed") entry.type = SizeType::Fixed;
            if (type == "Scalable") entry.type = SizeType::Scalable;
            theme.directories.push_back(std::move(entry));
        }
        return theme;
    }
    return std::nullopt;
}

std::optional<std::string> IconTheme::lookupInTheme(const std::string& themeName,
                                                    const Theme& theme, const std::string& icon,
                                                    int size, int scale) const {
    // First pass, exact fits only. Directories are the outer loop, so the theme's own order
    // outranks the order of the base folders.
    for (const Directory& directory : theme.directories) {
        if (!matchesSize(directory, size, scale)) continue;
        for (const std::string& base : paths_.iconDirectories) {
            if (auto file = fileIn(base + "/" + themeName + "/" + directory.name, icon))
                return file;
        }
    }
    std::optional<std::string> closest;
    int closestDistance = INT_MAX;
    // Second pass, when no fitting directory holds the icon: the nearest size that does have it.
    // With fixed directories of 96 and 128, a request for 120 has distances 24 and 8 and takes
    // 128.
    for (const Directory& directory : theme.directories) {
        int distance = sizeDistance(directory, size, scale);
        // Equal distances keep the directory listed earlier, and no listing is read for one that
        // cannot win.
        if (distance >= closestDistance) continue;
        for (const std::string& base : paths_.iconDirectories) {
            if (auto file = fileIn(base + "/" + themeName + "/" + directory.name, icon)) {
                closest = file;
                closestDistance = distance;
                break;
            }
        }
    }
    return closest;
}

std::optional<std::string> IconTheme::looseFile(const std::string& icon) const {
    // Files lying directly in the icon folders are preferred to those in the pixmap folders.
    for (const auto* list : {&paths_.iconDirectories, &paths_.pixmapDirectories}) {
        for (const std::string& directory : *list) {
            if (auto file = fileIn(directory, icon)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IconTheme::fileIn(const std::string& directory,
                                             const std::string& icon) const {
    auto listing = listings_.find(directory);
    // Each directory is listed once and then answered from memory, since one lookup asks about
    // many directories and two extensions. A missing or unreadable directory yields an empty set,
    // which is cached as well.
    if (listing == listings_.end()) {
        std::unordered_set<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(directory, error))
            names.insert(entry.path().filename().string());
        listing = listings_.emplace(directory, std::move(names)).first;
    }
    for (const char* extension : kExtensions) {
        std::string name = icon + extension;
        if (listing->second.contains(name)) return directory + "/" + name;
    }
    return std::nullopt;
}

bool IconTheme::matchesSize(const Directory& directory, int size, int scale) {
    // The scale must agree exactly here: a 60 directory at scale 2 is no match for 120 at scale 1,
    // though sizeDistance() puts it at 0.
    if (directory.scale != scale) return false;
    switch (directory.type) {
        case SizeType::Fixed:
            return directory.size == size;
        case SizeType::Scalable:
            return directory.minSize <= size && size <= directory.maxSize;
        case SizeType::Threshold:
            // With size 48 and threshold 2, requests from 46 to 50 match.
            return directory.size - directory.threshold <= size &&
                   size <= directory.size + directory.threshold;
    }
    return false;
}

int IconTheme::sizeDistance(const Directory& directory, int size, int scale) {
    // Compares in real pixels, so differing scales can be weighed against each other. A threshold
    // directory of 48 with threshold 2 at scale 2 spans 92 to 100; a request for 120 at scale 1 is
    // 20 away.
    int wanted = size * scale;
    int low = directory.size, high = directory.size;
    if (directory.type == SizeType::Scalable) {
        low = directory.minSize;
        high = directory.maxSize;
    } else if (directory.type == SizeType::Threshold) {
        low = directory.size - directory.threshold;
        high = directory.size + directory.threshold;
    }
    low *= directory.scale;
    high *= directory.scale;
    if (wanted < low) return low - wanted;
    if (wanted > high) return wanted - high;
    return 0;
}

}  // namespace lumora
