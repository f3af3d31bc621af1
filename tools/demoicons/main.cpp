// lumora-demoicons SOURCE_IMAGE OUTPUT_IMAGE GLYPH_FONT
// Paints the icon of every app bundle of the source device image (named by the bundle's
// CFBundleIconFile) at the same place in the output image.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AppIconPainter.h"
#include "base/FileUtil.h"
#include "base/PropertyList.h"

namespace fs = std::filesystem;

namespace {

// Bundle directories relative to the image root, sorted so that output order is stable.
std::vector<fs::path> bundlesOf(const fs::path& imageRoot) {
    std::vector<fs::path> bundles;
    for (const char* parent : {"Applications", "var/mobile/Applications"}) {
        fs::path directory = imageRoot / parent;
        // Either parent may be absent from an image; the iterator below would throw on a missing
        // directory.
        if (!fs::is_directory(directory)) continue;
        // The search is recursive because a bundle can sit deeper than directly under the parent,
        // such as inside a per-app container directory.
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            if (entry.is_directory() && entry.path().extension() == ".app")
                bundles.push_back(fs::relative(entry.path(), imageRoot));
    }
    // Directory iteration comes in no specified order.
    std::sort(bundles.begin(), bundles.end());
    return bundles;
}

// Reads the bundle's Info.plist, looks up the style, paints and then writes. Each failure prints
// its reason and returns false, and nothing is created in the output until painting has succeeded.
bool paintBundleIcon(const AppIconPainter& painter, const fs::path& source, const fs::path& output,
                     const fs::path& bundle) {
    auto info = lumora::readPlistFile((source / bundle / "Info.plist").string());
    const lumora::PlistValue* identifier = info ? info->find("CFBundleIdentifier") : nullptr;
    const lumora::PlistValue* iconFile = info ? info->find("CFBundleIconFile") : nullptr;
    // An Info.plist that could not be read ends up here too, since both pointers are then null.
    if (!identifier || !iconFile) {
        std::fprintf(stderr, "%s: no identifier or icon file\n", bundle.c_str());
        return false;
    }
    auto style = appIconStyle(identifier->asString());
    if (!style) {
        std::fprintf(stderr, "%s: no icon style for %s\n", bundle.c_str(),
                     identifier->asString().c_str());
        return false;
    }
    auto icon = painter.paint(*style);
    if (!icon) {
        std::fprintf(stderr, "%s: glyph U+%04X missing\n", bundle.c_str(),
                     static_cast<unsigned>(style->glyph));
        return false;
    }
    std::string name = iconFile->asString();
    // "Icon" becomes "Icon.png", while "Icon.png" stays as it is. The test is case-sensitive.
    if (!name.ends_with(".png")) name += ".png";
    fs::path target = output / bundle / name;
    // The directories come first because the output image need not contain the bundle yet.
    if (!lumora::createDirectories(target.parent_path().string()) ||
        !lumora::writePng(target.string(), *icon)) {
        std::fprintf(stderr, "cannot write %s\n", target.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE_IMAGE OUTPUT_IMAGE GLYPH_FONT\n", argv[0]);
        return 2;
    }
    const fs::path source = argv[1], output = argv[2];
    const AppIconPainter painter(argv[3]);
    bool ok = true;
    // The call stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round, the first bad bundle would stop all later painting.
    for (const auto& bundle : bundlesOf(source))
        ok = paintBundleIcon(painter, source, output, bundle) && ok;
    return ok ? 0 : 1;
}
