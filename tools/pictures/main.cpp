// lumora-pictures RESOURCE_DIR FONT: draws every generated picture into RESOURCE_DIR.
#include <cstdio>
#include <string>

#include "Artwork.h"
#include "base/Png.h"

using namespace lumora;
using namespace lumora::pictures;

namespace {

// Reports a failure on stderr with the full path and returns false, leaving it to the caller
// whether to go on.
bool save(const std::string& directory, const std::string& name, const Image& image) {
    const std::string path = directory + "/" + name + ".png";
    if (writePng(path, image)) return true;
    std::fprintf(stderr, "lumora-pictures: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lumora-pictures RESOURCE_DIR FONT\n");
        return 2;
    }
    const std::string directory = argv[1];
    Font font(argv[2]);
    // Checked before any drawing, since the pictures below need the font for their text.
    if (!font.loaded()) {
        std::fprintf(stderr, "lumora-pictures: %s\n", font.error().c_str());
        return 1;
    }
    const Image logo = finderLogo(font);
    bool ok = save(directory, "finder-logo", logo);
    // save stands on the left of && so that it runs even after an earlier failure. With the
    // operands swapped, the first failed write would skip all later pictures; this way each
    // failure is reported and ok stays false once it has become so.
    ok = save(directory, "questionMark", questionMarkIcon(font)) && ok;
    ok = save(directory, "SBAppSliderHomePageLumora", appSliderHomePage(font, logo)) && ok;
    ok = save(directory, "menubg", menuPlate(960, 640)) && ok;
    ok = save(directory, "menubg-long", menuPlate(1136, 640)) && ok;
    ok = save(directory, "yahoo", providerLogo(font, "Weather", 62)) && ok;
    ok = save(directory, "openmeteo", providerLogo(font, "Open-Meteo", 44)) && ok;
    for (const auto& [name, symbol] : weatherSymbols(font)) {
        ok = save(directory, name, symbol) && ok;
    }
    // A failed write or font gives 1, while wrong arguments give 2.
    return ok ? 0 : 1;
}
