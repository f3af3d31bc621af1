// lumora-assets --sheets RESOURCE_DIR ICON_FONT
//     writes glyphish-icons_sheet0.png .. sheet2.png into RESOURCE_DIR;
// lumora-assets --gallery OUT.png ICON_FONT LABEL_FONT
//     writes a labelled picture of every mesh table object and the three sheets.
// Both render headlessly from the mesh tables compiled into the core library.
#include <cstdio>
#include <cstring>
#include <string>

#include "Gallery.h"
#include "ShapeSheets.h"
#include "platform/GLContext.h"

namespace {

bool writeSheets(const std::string& directory, const std::vector<lumora::Image>& sheets) {
    for (size_t i = 0; i < sheets.size(); ++i) {
        std::string path = directory + "/glyphish-icons_sheet" + std::to_string(i) + ".png";
        if (!lumora::writePng(path, sheets[i])) {
            std::fprintf(stderr, "lumora-assets: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool sheetsMode = argc == 4 && std::strcmp(argv[1], "--sheets") == 0;
    bool galleryMode = argc == 5 && std::strcmp(argv[1], "--gallery") == 0;
    if (!sheetsMode && !galleryMode) {
        std::fprintf(stderr,
                     "usage: %s --sheets RESOURCE_DIR ICON_FONT\n"
                     "       %s --gallery OUT.png ICON_FONT LABEL_FONT\n",
                     argv[0], argv[0]);
        return 2;
    }
    auto context = lumora::HeadlessContext::create();
    meshgen::GlyphFont iconFont(argv[3]);
    if (!context || !iconFont.ok()) {
        std::fprintf(stderr, "lumora-assets: %s\n",
                     context ? iconFont.error().c_str() : "no GL context");
        return 1;
    }
    std::vector<lumora::Image> sheets = meshgen::renderShapeSheets(iconFont);
    if (sheetsMode) return writeSheets(argv[2], sheets) ? 0 : 1;
    lumora::Image gallery = meshgen::renderGallery(sheets, argv[4]);
    if (!lumora::writePng(argv[2], gallery)) {
        std::fprintf(stderr, "lumora-assets: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
