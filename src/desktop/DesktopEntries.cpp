/*
 * Builds the list of applications a menu would show. The files arrive in folder order, one per ID;
 * each is parsed, dropped if GIO finds it hidden or not to be shown, and copied into a plain
 * struct that holds no GLib memory. Sorting comes last, so folder order decides which file wins an
 * ID but not where the entry stands in the result. Nothing is cached: each call reads the disk
 * again.
 */
#include "desktop/DesktopEntries.h"

#include <gio/gdesktopappinfo.h>
#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "desktop/DesktopCategories.h"
#include "desktop/DesktopEntryFiles.h"

namespace lumora {
namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// GIO returns a new string, or null for an absent key; absent and empty both come out as an empty
// string.
std::string keyString(GDesktopAppInfo* info, const char* key) {
    GText value(g_desktop_app_info_get_string(info, key));
    return value ? std::string(value.get()) : std::string();
}

std::vector<std::string> searchTermsOf(GDesktopAppInfo* info) {
    std::vector<std::string> terms;
    if (const char* generic = g_desktop_app_info_get_generic_name(info); generic && *generic) {
        terms.emplace_back(generic);
    }
    if (const char* const* keywords = g_desktop_app_info_get_keywords(info)) {
        for (; *keywords; ++keywords) {
            if (**keywords) terms.emplace_back(*keywords);
        }
    }
    if (const char* program = g_app_info_get_executable(G_APP_INFO(info)); program && *program) {
        // The generic name and keywords belong to info, but the base name is newly allocated and
        // must be freed: /usr/bin/foo gives foo.
        GText base(g_path_get_basename(program));
        terms.emplace_back(base.get());
    }
    return terms;
}

DesktopEntry entryFrom(GDesktopAppInfo* info, const DesktopEntryFile& file,
                       const std::vector<std::string>& desktops) {
    GAppInfo* app = G_APP_INFO(info);
    DesktopEntry entry;
    entry.id = file.id;
    const char* name = g_app_info_get_name(app);
    // A Name that is empty (or cut short by a NUL) would label the icon with nothing.
    entry.name = name && *name ? name : entry.id;
    entry.filePath = file.path;
    entry.icon = keyString(info, "Icon");
    const char* categories = g_desktop_app_info_get_categories(info);
    entry.categories = DesktopCategories::splitList(categories ? categories : "", ';');
    entry.searchTerms = searchTermsOf(info);
    entry.desktopOwn = DesktopCategories::isDesktopOwn(
        entry.categories, DesktopCategories::splitList(keyString(info, "OnlyShowIn"), ';'),
        desktops);
    return entry;
}

// Case-folded names compare the same in every process locale.
std::string folded(const std::string& text) {
    GText fold(g_utf8_casefold(text.c_str(), -1));
    return fold ? std::string(fold.get()) : text;
}

void sortByName(std::vector<DesktopEntry>& entries) {
    std::vector<std::pair<std::string, DesktopEntry>> keyed;
    keyed.reserve(entries.size());
    // Folds each name once, not at each comparison. The key is made before emplace_back moves the
    // entry, so the name is still whole.
    for (DesktopEntry& entry : entries) keyed.emplace_back(folded(entry.name), std::move(entry));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Folded, alpha comes before Beta; raw bytes would put B (66) before a (97).
        return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
    });
    for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

}  // namespace

std::vector<std::string> DesktopEntries::currentDesktops() {
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    return DesktopCategories::splitList(value ? value : "", ':');
}

std::vector<DesktopEntry> DesktopEntries::list() {
    std::vector<std::string> desktops = currentDesktops();
    std::vector<DesktopEntry> entries;
    // A hidden or unreadable entry still takes its ID: it masks the entries of later folders.
    for (const DesktopEntryFile& file :
         DesktopEntryFiles::list(DesktopEntryFiles::applicationFolders())) {
        GDesktopAppInfo* info = DesktopEntryFiles::appInfo(file.path);
        if (!info) continue;
        if (!g_desktop_app_info_get_is_hidden(info) && g_app_info_should_show(G_APP_INFO(info)))
            entries.push_back(entryFrom(info, file, desktops));
        // entryFrom() has copied its strings by now; the pointers GIO lent it end with info.
        g_object_unref(info);
    }
    sortByName(entries);
    return entries;
}

}  // namespace lumora
