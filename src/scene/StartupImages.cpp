#include "scene/StartupImages.h"

#include "base/Paths.h"
#include "fonts/TextImageCache.h"
#include "items/IconOrNode.h"
#include "scene/LumoraViewController.h"
#include "tabs/TabWeather.h"

namespace lumora {

std::vector<ImagePrefetch::Request> startupImages() {
    std::vector<ImagePrefetch::Request> images;
    // The folders' names are drawn as they are stored, from their alpha; the clock's and the
    // place line's stored pictures are compared whole with the texts of the day.
    for (std::string& path : TextImageCache::imagePaths(TextImageCache::Nodes))
        images.push_back({std::move(path), readPngFile, true});
    for (const auto type : {TextImageCache::Date, TextImageCache::Location}) {
        for (std::string& path : TextImageCache::imagePaths(type))
            images.push_back({std::move(path)});
    }
    const std::string torusFace = std::string(LumoraViewController::kTorusFaceImage) + ".png";
    images.push_back({Paths::resourcePath(torusFace)});
    images.push_back({IconOrNode::defaultIconPath()});
    images.push_back({Paths::resourcePath(TabWeather::logoName() + ".png")});
    return images;
}

}  // namespace lumora
