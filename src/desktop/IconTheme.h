#pragma once
// Finds icon files by the freedesktop Icon Theme rules: the theme's directories by size and
// scale (exact match first, else the closest), then the themes it inherits, then "hicolor",
// then loose files in the icon and pixmap folders. PNG and SVG files are found; XPM, a format
// of the past, is not. Written here because the lookups Debian packages (GTK's, Qt's) need a
// display connection or a toolkit; this one needs only the file system and GLib's key files.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lumora {

struct IconSearchPaths {
    std::vector<std::string> iconDirectories;    // base folders holding themes, in order
    std::vector<std::string> pixmapDirectories;  // folders of loose pictures, searched last

    // $HOME/.icons, $XDG_DATA_HOME/icons, each $XDG_DATA_DIRS/icons; each data folder's
    // pixmaps, then /usr/share/pixmaps.
    static IconSearchPaths standard();
};

class IconTheme {
public:
    IconTheme(std::string themeName, IconSearchPaths paths);

    // The user's icon theme: GTK's settings.ini (gtk-4.0, then gtk-3.0) under
    // $XDG_CONFIG_HOME, then KDE's kdeglobals, then GNOME's interface setting; "hicolor" when
    // none names one.
    static std::string userThemeName();

    // The file of an icon for a size in pixels at a scale; an absolute path is taken as it
    // stands when the file exists. Absent when nothing is found.
    std::optional<std::string> find(const std::string& icon, int size, int scale = 1) const;

private:
    enum class SizeType { Fixed, Scalable, Threshold };
    struct Directory {
        std::string name;
        int size = 0, scale = 1, minSize = 0, maxSize = 0, threshold = 2;
        SizeType type = SizeType::Threshold;
    };
    struct Theme {
        std::vector<Directory> directories;
        std::vector<std::string> parents;
    };

    std::vector<std::string> themeChain() const;
    const Theme* theme(const std::string& name) const;
    std::optional<Theme> readTheme(const std::string& name) const;
    std::optional<std::string> lookupInTheme(const std::string& themeName, const Theme& theme,
                                             const std::string& icon, int size, int scale) const;
    std::optional<std::string> fileIn(const std::string& directory, const std::string& icon) const;
    std::optional<std::string> looseFile(const std::string& icon) const;
    static bool matchesSize(const Directory& directory, int size, int scale);
    static int sizeDistance(const Directory& directory, int size, int scale);

    std::string themeName_;
    IconSearchPaths paths_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<Theme>> themes_;
    // File names of each folder looked into, read once: a lookup is then a few hash probes.
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> listings_;
};

}  // namespace lumora
