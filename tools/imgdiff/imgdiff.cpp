// Compares a screenshot with its golden picture: a pixel differs when any channel differs by
// more than --channel (default 24); the images match when at most --tolerance (default 0.005)
// of the pixels differ. On a mismatch a diff picture marks the differing pixels in red.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Png.h"

using namespace lumora;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lumora-imgdiff ACTUAL GOLDEN [--diff OUT] [--tolerance F] [--channel N]\n");
        return 2;
    }
    std::string diffPath;
    double tolerance = 0.005;
    int channel = 24;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--diff") diffPath = argv[i + 1];
        else if (option == "--tolerance") tolerance = std::atof(argv[i + 1]);
        else if (option == "--channel") channel = std::atoi(argv[i + 1]);
    }
    auto actual = readPng(argv[1]);
    auto golden = readPng(argv[2]);
    if (!actual || !golden) {
        std::fprintf(stderr, "cannot read %s\n", !actual ? argv[1] : argv[2]);
        return 2;
    }
    if (actual->width != golden->width || actual->height != golden->height) {
        std::fprintf(stderr, "size differs: %dx%d against %dx%d\n", actual->width, actual->height,
                     golden->width, golden->height);
        return 1;
    }
    Image diff = *golden;
    long differing = 0;
    for (int y = 0; y < actual->height; ++y) {
        for (int x = 0; x < actual->width; ++x) {
            const uint8_t* a = actual->pixel(x, y);
            const uint8_t* g = golden->pixel(x, y);
            bool differs = false;
            for (int c = 0; c < 4; ++c) differs = differs || std::abs(a[c] - g[c]) > channel;
            uint8_t* d = diff.pixel(x, y);
            if (differs) {
                ++differing;
                d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
            } else {
                d[3] = 60;
            }
        }
    }
    double fraction = double(differing) / (double(actual->width) * actual->height);
    std::printf("%ld pixels differ (%.4f%%)\n", differing, fraction * 100);
    if (fraction <= tolerance) return 0;
    if (!diffPath.empty()) writePng(diffPath, diff);
    return 1;
}
