/*
 * Turns a role into the ID of one of the given entries, either by asking GIO for the default
 * handler of a scheme or type, or by searching the entries' categories. A handler GIO names counts
 * only if it is among the entries passed in, so the caller can find each answer there. Apart from
 * that, desktopName picks a readable name out of the list of current desktops.
 */
#include "desktop/DesktopDefaults.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <utility>

namespace lumora {
namespace {

// The handler GIO names for a URI scheme or a content type; the ID alone, when it is shown.
std::optional<std::string> handlerOf(GAppInfo* info, const std::vector<DesktopEntry>& entries) {
    if (!info) return std::nullopt;
    const char* id = g_app_info_get_id(info);
    std::optional<std::string> found;
    if (id && std::any_of(entries.begin(), entries.end(),
                          [id](const DesktopEntry& e) { return e.id == id; })) {
        // Copied into a string before the release below, since the ID's memory belongs to info.
        found = id;
    }
    // The GIO lookups hand over a reference, which is released here whether or not the handler was
    // found among the entries.
    g_object_unref(info);
    return found;
}

std::optional<std::string> schemeHandler(const char* scheme,
                                         const std::vector<DesktopEntry>& entries) {
    return handlerOf(g_app_info_get_default_for_uri_scheme(scheme), entries);
}

std::optional<std::string> typeHandler(const char* type, const std::vector<DesktopEntry>& entries) {
    // FALSE accepts a program that takes only local files and no URIs.
    return handlerOf(g_app_info_get_default_for_type(type, FALSE), entries);
}

bool hasCategory(const DesktopEntry& entry, const std::string& category) {
    return std::find(entry.categories.begin(), entry.categories.end(), category) !=
           entry.categories.end();
}

// The desktop's own entry of the category, else the first of any.
std::optional<std::string> entryOfCategory(const char* category,
                                           const std::vector<DesktopEntry>& entries) {
    const DesktopEntry* any = nullptr;
    for (const DesktopEntry& entry : entries) {
        if (!hasCategory(entry, category)) continue;
        if (entry.desktopOwn) return entry.id;
        // Only remembered, not returned, because an entry of the desktop's own may still follow.
        if (!any) any = &entry;
    }
    return any ? std::optional<std::string>(any->id) : std::nullopt;
}

}  // namespace

std::optional<std::string> DesktopDefaults::programFor(DesktopRole role,
                                                       const std::vector<DesktopEntry>& entries) {
    switch (role) {
        case DesktopRole::Browser:
            return schemeHandler("https", entries);
        case DesktopRole::Mail:
            return schemeHandler("mailto", entries);
        case DesktopRole::Music:
            return typeHandler("audio/mpeg", entries);
        case DesktopRole::Calendar:
            return typeHandler("text/calendar", entries);
        case DesktopRole::SoftwareCentre:
            // The category search also runs when GIO names a handler that is not among the
            // entries.
            if (auto centre = schemeHandler("appstream", entries)) return centre;
            return entryOfCategory("PackageManager", entries);
        case DesktopRole::Settings:
            return entryOfCategory("Settings", entries);
        case DesktopRole::Terminal:
            return entryOfCategory("TerminalEmulator", entries);
    }
    return std::nullopt;
}

std::string DesktopDefaults::desktopName(const std::vector<std::string>& currentDesktops) {
    static constexpr std::array<std::pair<const char*, const char*>, 3> kNames{{
        {"KDE", "Plasma"},
        {"XFCE", "Xfce"},
        {"ubuntu", "Ubuntu"},
    }};
    for (const std::string& desktop : currentDesktops) {
        // "X-Cinnamon" becomes "Cinnamon". A bare "X-" becomes empty and is passed over, so "X-"
        // followed by "KDE" gives "Plasma".
        std::string name = desktop.starts_with("X-") ? desktop.substr(2) : desktop;
        if (name.empty()) continue;
        for (const auto& [given, shown] : kNames)
            if (name == given) return shown;
        // A name the table lacks is shown as given; the first name that is not empty decides, and
        // later ones are not looked at.
        return name;
    }
    return {};
}

}  // namespace lumora
