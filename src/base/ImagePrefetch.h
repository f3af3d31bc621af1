#pragma once
// Pictures a start is about to read (PNG files, or any kind a reader is given for), decoded
// ahead on threads of their own, so that decoding overlaps what the main thread must do first
// (making the GL context, which reads no picture). readPng (readPngAlpha for a coverage mask,
// whose alpha is then taken on the decoding thread too) takes a prefetched picture, once,
// when the file is unchanged since it was decoded; otherwise it reads the file as usual. What
// is never taken goes with discard().
#include <optional>
#include <string>
#include <vector>

#include "base/Png.h"

namespace lumora {

class ImagePrefetch {
public:
    using Reader = std::optional<Image> (*)(const std::string& path);
    struct Request {
        std::string path;
        Reader read = readPngFile;
        bool alphaOnly = false;  // keep the picture's alpha alone, for takeAlpha
    };
    // Starts reading the files (duplicates and files already pending are skipped) on two
    // threads, one on a machine with fewer than three cores.
    static void start(const std::vector<Request>& requests);
    // The picture decoded from the file at path, waiting for it if its decoding is under way;
    // nullopt when the path was not prefetched, could not be decoded or has changed since.
    static std::optional<Image> take(const std::string& path);
    // The same for a picture prefetched as its alpha alone (each answers nullopt for a picture
    // prefetched as the other kind, which is then read from its file).
    static std::optional<AlphaImage> takeAlpha(const std::string& path);
    // Drops the pictures not taken, after their decoding ends.
    static void discard();
    // How many prefetched pictures are waiting to be taken.
    static size_t pending();
};

}  // namespace lumora
