// Compares a screenshot with its golden picture (ImageDiff.h); on a mismatch a diff
// picture marks the differing pixels in red.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImageDiff.h"
#include "base/Png.h"

using namespace lumora;

// Exits with 0 for a match, 1 for a mismatch in size or pixels, and 2 for wrong usage or an
// unreadable picture.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: lumora-imgdiff ACTUAL GOLDEN [--diff OUT] [--tolerance F] [--channel N]\n");
        return 2;
    }
    std::string diffPath;
    double tolerance = kDefaultPixelTolerance;
    int channel = kDefaultChannelTolerance;
    // Options are read in pairs of name and value. A last option without a value is ignored, and
    // an unknown one is skipped together with its value.
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--diff")
            diffPath = argv[i + 1];
        else if (option == "--tolerance")
            tolerance = std::atof(argv[i + 1]);
        else if (option == "--channel")
            channel = std::atoi(argv[i + 1]);
    }
    auto actual = readPng(argv[1]);
    auto golden = readPng(argv[2]);
    if (!actual || !golden) {
        std::fprintf(stderr, "cannot read %s\n", !actual ? argv[1] : argv[2]);
        return 2;
    }
    ImageComparison comparison = compareImages(*actual, *golden, channel);
    // Pictures of different sizes have no pixel comparison, so no count is printed and no diff
    // picture is written.
    if (!comparison.sameSize) {
        std::fprintf(stderr, "size differs: %dx%d against %dx%d\n", actual->width, actual->height,
                     golden->width, golden->height);
        return 1;
    }
    std::printf("%ld pixels differ (%.4f%%)\n", comparison.differingPixels,
                comparison.differingFraction * 100);
    // The tolerance is a fraction, although the line above prints a percentage: 0.005 lets 50
    // pixels of a 100x100 picture differ, but not 51.
    if (comparison.matches(tolerance)) return 0;
    // A diff that cannot be written adds a message; the status remains that of a mismatch.
    if (!diffPath.empty() && !writePng(diffPath, comparison.marked)) {
        std::fprintf(stderr, "lumora-imgdiff: cannot write %s\n", diffPath.c_str());
    }
    return 1;
}
