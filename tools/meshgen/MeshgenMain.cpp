// lumora-meshgen OUTPUT_DIR ICON_FONT
// Builds every mesh table and writes OUTPUT_DIR/render/meshes/<Table>.cpp. The output depends
// only on the font file and this program, so every run writes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "NodeShapes.h"
#include "SmallTables.h"
#include "TableWriter.h"

using namespace meshgen;

namespace {

// Builds the tables in the order listed. The result is complete before main writes anything, so a
// builder that throws, for instance over a glyph the font lacks, leaves the existing table sources
// untouched.
std::vector<Table> buildTables(const GlyphFont& font) {
    return {
        {"", "mainMeshTable", 6, buildMainTable(font)},
        {"apps_menu", "appsMenuMeshTable", 11, buildAppsMenuTable()},
        {"dock", "dockMeshTable", 11, buildDockTable(font)},
        {"dock_menu", "dockMenuMeshTable", 11, buildDockMenuTable()},
        {"icon", "iconMeshTable", 11, buildIconTable()},
        {"info_bar", "infoBarMeshTable", 11, buildInfoBarTable(font)},
        {"tab", "tabMeshTable", 8, buildTabTable()},
        {"tab_calendar", "tabCalendarMeshTable", 11, buildTabCalendarTable()},
        {"tab_settings", "tabSettingsMeshTable", 11, buildTabSettingsTable()},
        {"time_display", "timeDisplayMeshTable", 11, buildTimeDisplayTable()},
    };
}

std::string fileName(const Table& table) {
    std::string name = table.dataName;  // e.g. dockMeshTable -> DockMeshTable.cpp
    // Upper-cases the first letter by its ASCII distance: 'd' is 100, less 97 plus 65 gives 68,
    // 'D'. The name must therefore start with a lower-case letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + ".cpp";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR ICON_FONT\n", argv[0]);
        // Wrong usage exits with 2, failures while running with 1.
        return 2;
    }
    GlyphFont font(argv[2]);
    // The font is checked before any directory is created.
    if (!font.ok()) {
        std::fprintf(stderr, "lumora-meshgen: %s\n", font.error().c_str());
        return 1;
    }
    // Catches errors from the builders and from create_directories, so they end in a message and
    // exit code 1.
    try {
        std::filesystem::path dir = std::filesystem::path(argv[1]) / "render" / "meshes";
        std::filesystem::create_directories(dir);
        for (const Table& table : buildTables(font)) {
            std::string path = (dir / fileName(table)).string();
            if (!writeIfChanged(path, tableSource(table))) {
                std::fprintf(stderr, "lumora-meshgen: cannot write %s\n", path.c_str());
                // Stops at the first failure; tables handled earlier in the loop stay written.
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumora-meshgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
