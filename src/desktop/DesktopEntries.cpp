#include "desktop/DesktopEntries.h"

#include <gio/gdesktopappinfo.h>
#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "desktop/DesktopCategories.h"

namespace lumora {
namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

std::string keyString(GDesktopAppInfo* info, const char* key) {
    GText value(g_desktop_app_info_get_string(info, key));
    return value ? std::string(value.get()) : std::string();
}

DesktopEntry entryFrom(GDesktopAppInfo* info, const std::vector<std::string>& desktops) {
    GAppInfo* app = G_APP_INFO(info);
    DesktopEntry entry;
    entry.id = g_app_info_get_id(app);
    const char* name = g_app_info_get_name(app);
    entry.name = name ? name : entry.id;
    const char* file = g_desktop_app_info_get_filename(info);
    entry.filePath = file ? file : "";
    entry.icon = keyString(info, "Icon");
    const char* categories = g_desktop_app_info_get_categories(info);
    entry.categories = DesktopCategories::splitList(categories ? categories : "", ';');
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
    for (DesktopEntry& entry : entries) keyed.emplace_back(folded(entry.name), std::move(entry));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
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
    GList* all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next) {
        GAppInfo* app = G_APP_INFO(item->data);
        if (G_IS_DESKTOP_APP_INFO(app) && g_app_info_should_show(app) && g_app_info_get_id(app))
            entries.push_back(entryFrom(G_DESKTOP_APP_INFO(app), desktops));
    }
    g_list_free_full(all, g_object_unref);
    sortByName(entries);
    return entries;
}

}  // namespace lumora
