#include "scene/StartupImages.h"

#include "base/Paths.h"
#include "fonts/TextImageCache.h"
#include "items/IconOrNode.h"
#include "scene/LumoraViewController.h"
#include "tabs/TabWeather.h"

namespace lumora {

std::vector<ImagePrefetch::Request> startupImages() {
    std::vector<ImagePrefetch::Request> images;
    for (const auto type :
         {TextImageCache::Nodes, TextImageCache::Date, TextImageCache::Location}) {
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
